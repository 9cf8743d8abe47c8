// The records of a folder as the disk holds them: its record file with the changes of its
// change file applied, read by host path.
#pragma once

#include <filesystem>
#include <string>

#include "platform/wps/record.h"
#include "platform/wps/recordlog.h"
#include "tests/support/host_files.h"

namespace testsupport {

inline WpsRecordStatus ReadStoredRecords(const std::filesystem::path& directory,
                                         WpsRecordFile* records, std::string* problem = nullptr) {
  std::string text = ReadHostFile(directory / kWpsRecordFileName);
  WpsRecordStatus status = WpsParseRecordFile(text, records, problem);
  if (status == WpsRecordStatus::Good)
    WpsReplayChanges(ReadHostFile(directory / kWpsChangeFileName), WpsRecordBaseOf(text),
                     records);
  return status;
}

// The same in the record file's form (WpsRecordFileText), for a look for a text in it.
inline std::string StoredRecordText(const std::filesystem::path& directory) {
  WpsRecordFile records;
  ReadStoredRecords(directory, &records);
  return WpsRecordFileText(records);
}

}  // namespace testsupport

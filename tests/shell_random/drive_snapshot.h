// What drive C: holds below the desktop, read from the host side and the record files without
// the shell, so that looking changes nothing: the generator picks its paths from it and the
// checker holds it against the shell's objects and views.
#pragma once

#include "platform/wps/record.h"

#include <string>
#include <unordered_map>
#include <vector>

struct SnapshotEntry {
  enum class Kind { Folder, File, Shadow };
  std::string dosPath;   // spelled as on the disk
  std::string hostPath;
  Kind kind = Kind::File;
  int depth = 0;         // 0 for C:\DESKTOP itself
  bool isTemplate = false;  // its record has the template style
};

// One directory of the tree with what its record file says.
struct SnapshotFolder {
  std::string dosPath;
  std::string hostPath;
  // PathTooLong when the record file's DOS path would be too long for one to be there.
  WpsRecordStatus status = WpsRecordStatus::Missing;
  std::string problem;  // what is wrong with a damaged record
  WpsRecordFile records;
  // The names of the files and links in it (the record file is none of them), sorted.
  std::vector<std::string> fileNames;
};

struct DriveSnapshot {
  // C:\DESKTOP first, every folder before what it holds, names sorted.
  std::vector<SnapshotEntry> entries;
  std::vector<SnapshotFolder> folders;

  // Look-ups by DOS path, ignoring letter case.
  const SnapshotEntry* find(const std::string& dosPath) const;
  const SnapshotFolder* folder(const std::string& dosPath) const;

  // Upper-case DOS path -> index in entries, in folders.
  std::unordered_map<std::string, std::size_t> entryIndex;
  std::unordered_map<std::string, std::size_t> folderIndex;
};

// The entry of a file name in a record file, ignoring letter case as the file system does;
// null when there is none.
const WpsObjectRecord* RecordEntry(const WpsRecordFile& records, const std::string& name);

// Reads the tree of C:\DESKTOP (empty when it is not there).
DriveSnapshot ReadDriveSnapshot();

// A folder's change file: the changes of the folder's records since its record file was last
// written whole, appended one flush at a time, so that a change costs what the changed records
// take and not what the whole folder's do.
//
// Each entry is one line: the length and the CRC-32 of its JSON in eight hex digits each, then
// the JSON. The first entry names the record file that the changes extend, by its size and the
// CRC-32 of its bytes ({"base": {"size": ..., "crc": ...}}); the others set an object's record
// ({"set": name, "record": ...}), drop it ({"drop": name}) or set the folder's own
// ({"folder": ...}). A change file that names other bytes than the record file holds (the
// record was written whole since, by this program or by an older one that knows no change file)
// is not applied. Reading stops at the first entry that is not whole or whose checksum fails:
// the torn last append of a writer that was killed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wps/record.h"

struct WpsRecordBase {
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;
  bool operator==(const WpsRecordBase&) const = default;
};
WpsRecordBase WpsRecordBaseOf(std::string_view recordText);

// The first entry of a change file that extends the record file base.
std::string WpsChangeFileStart(const WpsRecordBase& base);
// The entry of an object's record set (record) or dropped (nullopt).
std::string WpsEntryChangeText(const std::string& name,
                               const std::optional<WpsObjectRecord>& record);
// The entry of the folder's own record set.
std::string WpsFolderChangeText(const WpsObjectRecord& record);

// Applies the changes of a change file to *records when its first entry names base; gives the
// end of the last whole entry (0 when the file does not extend base and nothing was applied).
std::size_t WpsReplayChanges(std::string_view text, const WpsRecordBase& base,
                             WpsRecordFile* records);

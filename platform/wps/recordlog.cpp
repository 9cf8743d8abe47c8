// Change files: entries with their length and checksum, replayed onto the record file.
#include "platform/wps/recordlog.h"

#include <array>
#include <cstdio>

#include "platform/wps/recordjson.h"

using nlohmann::json;

namespace {

// "xxxxxxxx xxxxxxxx " before each entry's JSON, "\n" after it.
constexpr std::size_t kEntryHead = 18;

// The common CRC-32 in its reflected form, a byte at a time through a table built on the first
// call. The text "123456789" gives 0xCBF43926. Change files already on disk hold these values, so
// a different result would make their entries unreadable.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) crc = kTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string Entry(const json& change) {
  std::string body = change.dump();
  char head[kEntryHead + 1];
  // Eight digits, a space, eight digits and a space make up the 18 bytes of kEntryHead. The body
  // {"drop":"A"} has 12 bytes, so its head starts with 0000000c and the whole entry takes 18 + 12
  // + 1 = 31 bytes.
  std::snprintf(head, sizeof head, "%08zx %08x ", body.size(), Crc32(body));
  return std::string(head, kEntryHead) + body + "\n";
}

// Takes only the lowercase digits that Entry writes. The callers pass eight of them, which just
// fill 32 bits.
bool HexField(std::string_view text, std::uint32_t* value) {
  *value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    *value = *value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

// The JSON of the whole entry at the start of text, and its length in the file; nullopt when
// the entry is torn or damaged.
std::optional<json> NextEntry(std::string_view text, std::size_t* length) {
  std::uint32_t size = 0;
  std::uint32_t crc = 0;
  // The order of the tests matters: the head must be there before its bytes are read, and the size
  // must fit before the newline behind the body is looked up. The sum is made in size_t so that a
  // size of 0xFFFFFFFF does not wrap to 0.
  if (text.size() < kEntryHead || text[8] != ' ' || text[17] != ' ' ||
      !HexField(text.substr(0, 8), &size) || !HexField(text.substr(9, 8), &crc) ||
      text.size() - kEntryHead < std::size_t{size} + 1 || text[kEntryHead + size] != '\n')
    return std::nullopt;
  std::string_view body = text.substr(kEntryHead, size);
  if (Crc32(body) != crc) return std::nullopt;
  // With exceptions turned off, a parse failure gives a discarded value, which is not an object
  // and so fails the next test.
  json change = json::parse(body, nullptr, false);
  if (!change.is_object()) return std::nullopt;
  *length = kEntryHead + size + 1;
  return change;
}

// Applies one change; false when it does not have a change's shape.
bool Apply(const json& change, WpsRecordFile* records) {
  try {
    if (change.contains("set")) {
      std::string name = change["set"].get<std::string>();
      WpsObjectRecord record = WpsRecordFromJson(change.at("record"), "the record of " + name);
      // The record is parsed before the old entry goes, so a malformed change leaves the entry
      // alone. Erasing first lets the key take the new spelling; assigning to the existing entry
      // would keep the old letter case.
      records->objects.erase(name);
      records->objects.emplace(name, std::move(record));
    } else if (change.contains("drop")) {
      records->objects.erase(change["drop"].get<std::string>());
    } else if (change.contains("folder")) {
      records->folder = WpsRecordFromJson(change["folder"], "the folder record");
    } else {
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

// Size and checksum tie a change file to the exact record text that its changes were made against.
WpsRecordBase WpsRecordBaseOf(std::string_view recordText) {
  return {recordText.size(), Crc32(recordText)};
}

std::string WpsChangeFileStart(const WpsRecordBase& base) {
  return Entry(json{{"base", {{"size", base.size}, {"crc", base.checksum}}}});
}

std::string WpsEntryChangeText(const std::string& name,
                               const std::optional<WpsObjectRecord>& record) {
  if (!record) return Entry(json{{"drop", name}});
  return Entry(json{{"set", name}, {"record", WpsRecordToJson(*record)}});
}

std::string WpsFolderChangeText(const WpsObjectRecord& record) {
  return Entry(json{{"folder", WpsRecordToJson(record)}});
}

// Returns the length of the leading part that was accepted, the base entry included, or 0 when the
// file does not belong to this record text; *records is untouched then.
std::size_t WpsReplayChanges(std::string_view text, const WpsRecordBase& base,
                             WpsRecordFile* records) {
  std::size_t length = 0;
  std::optional<json> first = NextEntry(text, &length);
  if (!first || !first->contains("base")) return 0;
  const json& named = (*first)["base"];
  // A missing member reads as null, which equals no number, so an incomplete base is a mismatch
  // and not an exception.
  if (!named.is_object() || named.value("size", json()) != json(base.size) ||
      named.value("crc", json()) != json(base.checksum))
    return 0;
  std::size_t end = length;
  for (;;) {
    std::optional<json> change = NextEntry(text.substr(end), &length);
    // Replay stops at the first torn, damaged or unknown entry and keeps the changes before it.
    // Since end moves only after a change was applied, the result never covers a refused entry. At
    // the end of the text, NextEntry gets an empty view and stops the loop the same way.
    if (!change || !Apply(*change, records)) return end;
    end += length;
  }
}

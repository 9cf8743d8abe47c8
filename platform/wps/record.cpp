// Record files as JSON, written through the DOS layer's atomic replace.
#include "platform/wps/record.h"

#include "platform/dos/dos.h"
#include "platform/wps/names.h"
#include "platform/wps/recordjson.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>

#include <cstdio>

using nlohmann::json;

namespace {

// Decides whether bytes can be stored as a JSON string: the JSON library's dump throws on a string
// that is not UTF-8, so bytes that fail here are written as hex instead. The lead byte gives the
// number of continuation bytes and the first bits of the code point; each continuation byte adds
// six bits. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text, so a sequence cut
    // off at the end is refused before it is read.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static const unsigned int kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, and ED A0 80 decodes to
    // 0xD800, a surrogate; both are refused.
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

// The loop variable is unsigned so that a byte of 0x80 or more still shifts down to an index from
// 0 to 15.
std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// The inverse of ToHex, which also takes capital digits. An odd length is refused before *bytes is
// touched; a bad digit further on leaves the bytes decoded so far in it. Empty text is valid and
// gives no bytes.
bool FromHex(const std::string& hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bytes->clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]);
    int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

// Empty bytes count as UTF-8 and are written as an empty text, so hex appears only for bytes that
// JSON cannot carry as they are.
json ValueToJson(const WpsSavedValue& value) {
  if (value.isLong) return json{{"long", value.number}};
  if (IsUtf8(value.bytes)) return json{{"text", value.bytes}};
  return json{{"hex", ToHex(value.bytes)}};
}

}  // namespace

json WpsRecordToJson(const WpsObjectRecord& record) {
  json state = json::object();
  for (const auto& [className, keys] : record.state) {
    json values = json::object();
    // JSON member names are strings, so the numeric key is written in decimal; WpsRecordFromJson
    // turns it back with strtoul.
    for (const auto& [key, value] : keys) values[std::to_string(key)] = ValueToJson(value);
    state[className] = values;
  }
  json out{{"class", record.className}, {"style", record.style}, {"state", state}};
  // An unset title is left out, not written as empty, so that reading the record back gives an
  // unset title again.
  if (record.title) out["title"] = *record.title;
  return out;
}

namespace {

// Throws std::runtime_error with the reason when the JSON does not have the record's shape.
void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

WpsSavedValue ValueFromJson(const json& j, const std::string& where) {
  // Exactly one member is allowed, so a value that names both a number and a text is refused
  // instead of one form silently winning.
  Require(j.is_object() && j.size() == 1, where + " is not a saved value");
  WpsSavedValue value;
  if (j.contains("long")) {
    Require(j["long"].is_number_unsigned(), where + " is not a number");
    // The range is checked on the wide type before the cast, which would otherwise drop the high
    // bits: 4294967296 would become 0. Negative numbers and fractions have already failed the
    // unsigned test.
    Require(j["long"].get<unsigned long long>() <= 0xFFFFFFFFull, where + " is too large");
    value.isLong = true;
    value.number = static_cast<ULONG>(j["long"].get<unsigned long long>());
  } else if (j.contains("text")) {
    Require(j["text"].is_string(), where + " is not a text");
    value.bytes = j["text"].get<std::string>();
  } else {
    Require(j.contains("hex") && j["hex"].is_string(), where + " is not a saved value");
    Require(FromHex(j["hex"].get<std::string>(), &value.bytes), where + " is no hex text");
  }
  return value;
}

}  // namespace

// Only the class name is required. A missing style stays 0, a missing title stays unset and a
// missing state stays empty; members with other names are ignored.
WpsObjectRecord WpsRecordFromJson(const json& j, const std::string& where) {
  Require(j.is_object(), where + " is not a record");
  WpsObjectRecord record;
  Require(j.contains("class") && j["class"].is_string() && !j["class"].get<std::string>().empty(),
          where + " has no class name");
  record.className = j["class"].get<std::string>();
  if (j.contains("style")) {
    Require(j["style"].is_number_unsigned() &&
                j["style"].get<unsigned long long>() <= 0xFFFFFFFFull,
            where + " has a bad style");
    record.style = static_cast<ULONG>(j["style"].get<unsigned long long>());
  }
  if (j.contains("title")) {
    Require(j["title"].is_string(), where + " has a bad title");
    record.title = j["title"].get<std::string>();
  }
  if (j.contains("state")) {
    Require(j["state"].is_object(), where + " has a bad state");
    for (const auto& [className, keys] : j["state"].items()) {
      Require(keys.is_object(), where + " has a bad state of " + className);
      // The entry is made even when the class has no keys, so a class with empty state survives
      // being written and read, and the records still compare equal.
      auto& values = record.state[className];
      for (const auto& [key, value] : keys.items()) {
        char* end = nullptr;
        unsigned long number = std::strtoul(key.c_str(), &end, 10);
        // The number must use up the whole key: for "12x" end stops at the x and the key is
        // refused. The empty key needs its own test, since strtoul leaves end on the terminator
        // there too.
        Require(!key.empty() && *end == '\0' && number <= 0xFFFFFFFFul,
                where + " has a bad key " + key);
        values[static_cast<ULONG>(number)] =
            ValueFromJson(value, where + " key " + className + "/" + key);
      }
    }
  }
  return record;
}

bool WpsIsRecordFileName(const std::string& name) {
  return WpsSameName(name, kWpsRecordFileName) || WpsSameName(name, kWpsChangeFileName) ||
         WpsSameName(name, kWpsSettingsLockName);
}

// The same records give the same text each time, because both the maps and the library's JSON
// objects keep their names sorted.
std::string WpsRecordFileText(const WpsRecordFile& records) {
  json out = json::object();
  if (records.folder) out["folder"] = WpsRecordToJson(*records.folder);
  json objects = json::object();
  for (const auto& [name, record] : records.objects) objects[name] = WpsRecordToJson(record);
  out["objects"] = objects;
  return out.dump(2) + "\n";
}

// Any exception, from the parser, from a shape check or from a conversion, becomes Damaged here.
// The records are cleared again in that case, so the caller never sees a half-read file.
WpsRecordStatus WpsParseRecordFile(const std::string& text, WpsRecordFile* records,
                                   std::string* problem) {
  *records = WpsRecordFile{};
  try {
    json j = json::parse(text);
    Require(j.is_object(), "the file is not a JSON object");
    if (j.contains("folder")) records->folder = WpsRecordFromJson(j["folder"], "the folder record");
    if (j.contains("objects")) {
      Require(j["objects"].is_object(), "the objects are not a JSON object");
      // Names that differ only in letter case fall on one entry: the first spelling stays as the
      // key and the later record replaces the earlier one.
      for (const auto& [name, record] : j["objects"].items())
        records->objects[name] = WpsRecordFromJson(record, "the record of " + name);
    }
  } catch (const std::exception& e) {
    if (problem) *problem = e.what();
    *records = WpsRecordFile{};
    return WpsRecordStatus::Damaged;
  }
  return WpsRecordStatus::Good;
}

WpsRecordStatus WpsReadRecordText(const std::string& directory, std::string* text,
                                  std::string* problem) {
  text->clear();
  std::string path = WpsJoinPath(directory, kWpsRecordFileName);
  DosFile file;
  APIRET rc = file.open(path.c_str(), DosAccess::Read, DosMode::Binary);
  // A directory that does not exist counts as Missing just as an absent file does, so the caller
  // need not treat it as damage.
  if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) return WpsRecordStatus::Missing;
  if (rc == ERROR_FILENAME_EXCED_RANGE) return WpsRecordStatus::PathTooLong;
  if (rc != NO_ERROR) {
    if (problem) *problem = "the file cannot be read (error " + std::to_string(rc) + ")";
    return WpsRecordStatus::Damaged;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = file.read(buffer, sizeof buffer)) > 0) text->append(buffer, got);
  // The read loop ends on 0 bytes both at the end and on a failure, and only error() tells them
  // apart. After a failure, text may hold the part that was read.
  if (file.error()) {
    if (problem) *problem = "the file cannot be read";
    return WpsRecordStatus::Damaged;
  }
  return WpsRecordStatus::Good;
}

// Starts at the descriptor's current position and leaves it open. On false, text holds what was
// read before the error.
bool WpsReadAll(int fd, std::string* text) {
  text->clear();
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      // A signal that interrupts the call before any byte arrives is no read error, so the same
      // read is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    text->append(buffer, static_cast<std::size_t>(got));
  }
}

APIRET WpsWriteRecordFile(const std::string& directory, const WpsRecordFile& records) {
  return WpsWriteRecordText(directory, WpsRecordFileText(records));
}

APIRET WpsWriteRecordText(const std::string& directory, const std::string& text,
                          DosReplaceFile::Sync sync) {
  std::string path = WpsJoinPath(directory, kWpsRecordFileName);
  DosResolvedPath recordFile;
  APIRET rc = DosResolvePath(path.c_str(), &recordFile);
  if (rc != NO_ERROR) return rc;
  return WpsWriteRecordText(recordFile, text, sync);
}

// The new text takes the record file's place only at commit, the last step. Each earlier return
// therefore leaves the existing record file as it was.
APIRET WpsWriteRecordText(const DosResolvedPath& recordFile, const std::string& text,
                          DosReplaceFile::Sync sync) {
  DosReplaceFile replace;
  APIRET rc = replace.open(recordFile, DosMode::Binary);
  if (rc != NO_ERROR) return rc;
  // Hidden from the moment it is in place, so that views and listings never show it (a file
  // system without attributes has no hidden files to hide it among).
  rc = replace.setAttributes(FILE_HIDDEN);
  if (rc != NO_ERROR && rc != ERROR_EAS_NOT_SUPPORTED) return rc;
  // A short write counts as a failure, so a truncated text is never committed over a whole one.
  if (replace.file().write(text.data(), text.size()) != text.size()) return ERROR_WRITE_FAULT;
  return replace.commit(sync);
}

// Tries up to 100 names and renames to the first one not taken. A failed rename ends the search
// with its error code, and *keptAs, which may be null, is set only on success.
APIRET WpsKeepRecordAside(const std::string& directory, std::string* keptAs) {
  std::string from = WpsJoinPath(directory, kWpsRecordFileName);
  for (int n = 0; n < 100; ++n) {
    std::string name = n == 0 ? "FOLDER.BAD" : "FOLDER.BA" + std::to_string(n);
    // From 10 on the number takes the place of the A as well, which keeps the extension at three
    // characters: 0 gives FOLDER.BAD, 7 gives FOLDER.BA7 and 12 gives FOLDER.B12.
    if (n >= 10) name = "FOLDER.B" + std::to_string(n);
    std::string to = WpsJoinPath(directory, name);
    if (DosPathExists(to.c_str())) continue;
    APIRET rc = DosMove(from.c_str(), to.c_str());
    if (rc == NO_ERROR && keptAs) *keptAs = to;
    return rc;
  }
  // All the names are taken; the damaged file stays under its own name.
  return ERROR_CANNOT_MAKE;
}


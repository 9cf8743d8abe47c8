#include "quillery/records/pagefile.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/dos/attributes.h"

PageReader::PageReader(const std::string& path, int bufferSize) : bufferSize_(bufferSize) {
  file_.open(path.c_str(), DosAccess::Read, DosMode::Text);
}

bool PageReader::nextPart(std::string_view* part) {
  return file_.isOpen() && file_.getsView(bufferSize_, part);
}

bool PageReader::nextValue(std::string_view* value) {
  if (!nextPart(value)) return false;
  *value = DropLineEnd(*value);
  return true;
}

bool PageReader::nextFlag(LONG* flag) {
  std::string_view part;
  if (!nextPart(&part)) return false;
  *flag = ParseFlag(part);
  return true;
}

void PageReader::nextMarkedText(std::string* text, std::size_t limit) {
  text->clear();
  // Room for the line end that comes before the marker, so that a text of `limit`
  // characters arrives whole.
  std::size_t room = limit + 1;
  std::string_view part;
  while (nextPart(&part)) {
    if (!part.empty() && part[0] == '\x01') {
      if (!text->empty() && text->back() == '\n') text->pop_back();
      break;
    }
    if (text->size() < room) text->append(part.substr(0, room - text->size()));
  }
  if (text->size() > limit) text->resize(limit);
}

void PageReader::appendRest(std::string* text, std::size_t limit) {
  std::string_view part;
  while (text->size() < limit && nextPart(&part))
    text->append(part.substr(0, limit - text->size()));
}

std::string_view DropLineEnd(std::string_view part) {
  if (!part.empty() && part.back() == '\n') part.remove_suffix(1);
  return part;
}

LONG ParseFlag(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Digits past the range of a LONG no longer change the saturated result.
  constexpr long long kBeyond = 100000000000LL;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < kBeyond) value = value * 10 + (text[i] - '0');
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

APIRET SetFileAttributes(const std::string& path, ULONG attributes) {
  // Zero times are left as they are; only the attribute word changes.
  FILESTATUS3 status = {};
  status.attrFile = attributes;
  return DosSetPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status, 0);
}

bool PageWriter::open(const std::string& path) {
  // Only a read-only page needs its attributes changed to be replaced; it becomes what every
  // page file ends as, so that an old page never shows, not even when the write fails.
  FILESTATUS3 status = {};
  if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
      (status.attrFile & FILE_READONLY))
    SetFileAttributes(path, FILE_HIDDEN);
  return replace_.open(path.c_str(), DosMode::Text) == NO_ERROR;
}

void PageWriter::line(const char* text) {
  replace_.file().putLine(text ? text : "", text ? std::strlen(text) : 0);
}

void PageWriter::flag(LONG value) {
  char digits[16];
  auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value));
  replace_.file().putLine(digits, static_cast<std::size_t>(written.ptr - digits));
}

void PageWriter::text(const char* text) {
  if (text) replace_.file().puts(text);
}

void PageWriter::marker() { replace_.file().puts("\n\x01\n"); }

bool PageWriter::finish() {
  if (replace_.file().error()) {
    replace_.abandon();
    return false;
  }
  // A file system without extended attributes still takes the page, as it always has.
  replace_.setAttributes(FILE_HIDDEN);
  return replace_.commit() == NO_ERROR;
}

// Titles and names on the disk.
#include "platform/wps/names.h"

#include <cstring>

// Splits and joins DOS paths, checks titles, and turns them into names on the disk.
// WpsNameFromTitle only replaces ':' and checks nothing, so a title has to pass WpsTitleProblem
// first. WpsFreeTitle tests candidates in their disk form but returns the title form, and
// WpsSplitClashSuffix takes the disk form apart again.
std::string WpsJoinPath(const std::string& directory, const std::string& name) {
  // Three characters mean a drive root such as "C:\", which already ends in a backslash.
  if (directory.size() == 3) return directory + name;
  return directory + "\\" + name;
}

std::string WpsParentPath(const std::string& path) {
  std::size_t cut = path.rfind('\\');
  // Without the length test "C:\" would come out as its own parent, as its backslash is also at
  // index 2.
  if (cut == std::string::npos || path.size() <= 3) return std::string();
  if (cut == 2) return path.substr(0, 3);
  return path.substr(0, cut);
}

std::string WpsLastName(const std::string& path) {
  std::size_t cut = path.rfind('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WpsUpperName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool WpsSameName(const std::string& a, const std::string& b) {
  // Upper-casing works byte for byte, so names of different length can never match.
  return a.size() == b.size() && WpsUpperName(a) == WpsUpperName(b);
}

bool WpsTitleIsValid(const std::string& title) { return WpsTitleProblem(title).empty(); }

std::string WpsTitleProblem(const std::string& title) {
  if (title.empty()) return "A name cannot be empty.";
  if (title.size() > 255) return "A name cannot be longer than 255 characters.";
  if (title == "." || title == "..") return "A name cannot be \".\" or \"..\".";
  // As signed values, bytes from 0x80 up would be negative and be refused as control characters.
  for (unsigned char c : title) {
    if (c < 0x20) return "A name cannot contain control characters.";
    // strchr would also find the terminating zero, but a zero byte has already been refused above.
    if (std::strchr("<>\"|?*\\/", c) != nullptr)
      return std::string("A name cannot contain the character '") + static_cast<char>(c) + "'.";
  }
  return std::string();
}

std::string WpsNameFromTitle(const std::string& title) {
  std::string name = title;
  for (char& c : name)
    if (c == ':') c = '!';
  return name;
}

bool WpsNameLess::operator()(const std::string& a, const std::string& b) const {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    // Compared as unsigned bytes after folding, so names equal under WpsSameName are equivalent as
    // map keys.
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::string WpsFreeTitle(const std::string& title,
                         const std::function<bool(const std::string& name)>& taken,
                         int firstSuffix, int* suffix) {
  if (suffix != nullptr) *suffix = 0;
  if (!taken(WpsNameFromTitle(title))) return title;
  // Suffixes below firstSuffix are skipped untested, so the caller must know they are taken. The
  // loop ends only when taken() returns false.
  for (int n = firstSuffix < 1 ? 1 : firstSuffix;; ++n) {
    std::string candidate = title + ":" + std::to_string(n);
    if (taken(WpsNameFromTitle(candidate))) continue;
    if (suffix != nullptr) *suffix = n;
    return candidate;
  }
}

bool WpsSplitClashSuffix(const std::string& name, std::string* base, int* suffix) {
  std::size_t cut = name.rfind('!');
  // At most nine digits may follow the '!', so n stays within 999999999 and cannot overflow a
  // 32-bit int.
  if (cut == std::string::npos || cut + 1 == name.size() || name.size() - cut > 10) return false;
  int n = 0;
  for (std::size_t i = cut + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = n * 10 + (name[i] - '0');
  }
  // Clash suffixes start at 1, so "New!0" counts as an ordinary name.
  if (n < 1) return false;
  *base = name.substr(0, cut);
  *suffix = n;
  return true;
}

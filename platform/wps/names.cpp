// Titles and names on the disk.
#include "platform/wps/names.h"

#include <cstring>

std::string WpsJoinPath(const std::string& directory, const std::string& name) {
  if (directory.size() == 3) return directory + name;
  return directory + "\\" + name;
}

std::string WpsParentPath(const std::string& path) {
  std::size_t cut = path.rfind('\\');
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
  return a.size() == b.size() && WpsUpperName(a) == WpsUpperName(b);
}

bool WpsTitleIsValid(const std::string& title) {
  if (title.empty() || title.size() > 255 || title == "." || title == "..") return false;
  for (unsigned char c : title)
    if (c < 0x20 || std::strchr("<>\"|?*\\/", c) != nullptr) return false;
  return true;
}

std::string WpsNameFromTitle(const std::string& title) {
  std::string name = title;
  for (char& c : name)
    if (c == ':') c = '!';
  return name;
}

std::string WpsFreeTitle(const std::string& title, const std::vector<std::string>& names,
                         const std::string& except) {
  auto taken = [&](const std::string& candidate) {
    std::string name = WpsNameFromTitle(candidate);
    if (!except.empty() && WpsSameName(name, except)) return false;
    for (const std::string& existing : names)
      if (WpsSameName(existing, name)) return true;
    return false;
  };
  if (!taken(title)) return title;
  for (int n = 1;; ++n) {
    std::string candidate = title + ":" + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
}

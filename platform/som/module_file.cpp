// Module names and the modules directory.
#include "platform/som/module_file.h"

#include "platform/dos/installation.h"
#include "platform/som/module.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace som_modules {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lowerAscii(*a) != lowerAscii(*b)) return false;
  }
  return *a == *b;
}

// Followed: a module reached through a link is the file it leads to.
bool isRegularFile(const std::string& path, struct stat* info) {
  return ::stat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
}

}  // namespace

APIRET checkModuleName(const char* name) {
  if (name == nullptr || *name == '\0') return ERROR_INVALID_NAME;
  // lib<name>.so must fit in one file-name component.
  if (std::strlen(name) + 6 >= CCHMAXPATHCOMP) return ERROR_FILENAME_EXCED_RANGE;
  if (std::strpbrk(name, "/\\:") != nullptr || std::strstr(name, "..") != nullptr) {
    return ERROR_INVALID_NAME;
  }
  return NO_ERROR;
}

bool sameModuleName(const std::string& a, const char* b) { return sameNoCase(a.c_str(), b); }

std::string findModuleFile(const std::string& directory, const char* name, struct stat* info) {
  std::string wanted = std::string("lib") + name + ".so";
  struct stat found;
  // The name as given is the one to choose; one stat finds it.
  if (std::string exact = directory + "/" + wanted; isRegularFile(exact, &found)) {
    if (info) *info = found;
    return exact;
  }
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const char* file = entry->d_name;
    struct stat candidate;
    if (!sameNoCase(file, wanted.c_str()) || !isRegularFile(directory + "/" + file, &candidate))
      continue;
    if (best.empty() || std::strcmp(file, best.c_str()) < 0) {
      best = file;
      found = candidate;
    }
  }
  ::closedir(dir);
  if (best.empty()) return std::string();
  if (info) *info = found;
  return directory + "/" + best;
}

}  // namespace som_modules

const char* DosQueryModuleDirectory() {
  // Read once: modules loaded later must come from the same directory.
  static const std::string directory = DosQueryInstalledModuleDirectory();
  return directory.c_str();
}

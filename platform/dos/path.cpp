// Resolution of DOS paths on the text and then component by component on the host.
#include "platform/dos/path.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/nameindex.h"
#include "platform/dos/state.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The bytes a DOS name cannot hold, as a table: every component of every path is checked.
constexpr std::array<bool, 256> kInvalidNameChar = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  for (unsigned char c : std::string_view("<>:\"|?*\\/")) table[c] = true;
  return table;
}();

bool IsValidName(std::string_view name) {
  for (unsigned char c : name)
    if (kInvalidNameChar[c]) return false;
  return !name.empty();
}

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Splits text on both separators and applies "." and ".." to components, which are views
// into text.
APIRET AppendComponents(const char* text, std::vector<std::string_view>* components) {
  const char* p = text;
  while (*p) {
    while (IsSeparator(*p)) ++p;
    const char* start = p;
    while (*p && !IsSeparator(*p)) ++p;
    std::string_view name(start, static_cast<std::size_t>(p - start));
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!components->empty()) components->pop_back();
      continue;
    }
    if (name.size() > CCHMAXPATHCOMP - 1) return ERROR_FILENAME_EXCED_RANGE;
    if (!IsValidName(name)) return ERROR_INVALID_NAME;
    components->push_back(name);
  }
  return NO_ERROR;
}

// The entry of a directory that stands for component, *hostPath being the directory's path
// (its first directoryLength bytes) and the component as spelled. The exact name is looked at
// first: when it exists, its lstat fills *info, *statted is set and nothing is returned. Else
// the entry is the first case-insensitive match in byte order, returned, and *hostPath then
// ends in it. The exact name is tried first also because the index may miss a name another
// program has just made (nameindex.cpp). When neither finds it, *exactError is the errno of
// the exact name's lstat.
std::optional<std::string> LookUp(std::string* hostPath, std::size_t directoryLength,
                                  std::string_view component, struct stat* info, bool* statted,
                                  int* exactError) {
  *statted = ::lstat(hostPath->c_str(), info) == 0;
  if (*statted) return std::nullopt;
  *exactError = errno;
  std::string directory =
      directoryLength == 0 ? std::string("/") : hostPath->substr(0, directoryLength);
  std::optional<std::string> found = DosFindNameIgnoringCase(directory, std::string(component));
  if (found) {
    hostPath->resize(directoryLength + 1);
    hostPath->append(*found);
  }
  return found;
}

bool InsideRoot(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

// A symbolic link is allowed when it leads to an existing place inside the drive.
bool LinkStaysInside(const std::string& hostPath, const std::string& root) {
  char target[PATH_MAX];
  if (!::realpath(hostPath.c_str(), target)) return false;
  return InsideRoot(target, root);
}

// Appends one component to a resolution under way. *present says that everything before it
// exists and is a directory; it is cleared when this component is missing, or when it is no
// directory and more follow.
APIRET AppendComponent(DosResolvedPath* out, bool* present, std::string_view name, bool last,
                       DosFinalLink finalLink) {
  struct stat info;
  bool statted = false;
  int missingError = 0;  // set when the exact name is missing and the index has no match
  std::size_t directoryLength = out->hostPath.size();
  out->hostPath += '/';
  out->hostPath += name;
  std::optional<std::string> found;
  if (*present) {
    int exactError = 0;
    found = LookUp(&out->hostPath, directoryLength, name, &info, &statted, &exactError);
    if (found)
      name = *found;
    else if (!statted)
      missingError = exactError;
  }
  out->dosPath += '\\';
  out->dosPath += name;
  if (!*present) {
    if (last) out->parentExists = false;
    return NO_ERROR;
  }
  // The exact name's lstat stands, also when it failed; a name found in the index is
  // looked at now.
  if (!statted && missingError == 0 && ::lstat(out->hostPath.c_str(), &info) != 0)
    missingError = errno;
  if (!statted && missingError != 0) {
    if (missingError == ENAMETOOLONG) return ERROR_FILENAME_EXCED_RANGE;  // too long for the host
    *present = false;
    out->parentExists = last;
    return NO_ERROR;
  }
  bool isLink = S_ISLNK(info.st_mode);
  if (isLink && (!last || finalLink == DosFinalLink::Follow)) {
    if (!LinkStaysInside(out->hostPath, out->driveRoot)) return ERROR_ACCESS_DENIED;
    ::stat(out->hostPath.c_str(), &info);
  }
  if (last) {
    out->isDirectory = S_ISDIR(info.st_mode);
  } else if (!S_ISDIR(info.st_mode)) {
    *present = false;
  }
  return NO_ERROR;
}

}  // namespace

APIRET DosResolvePath(PCSZ path, DosResolvedPath* resolved, DosFinalLink finalLink) {
  if (!path || !resolved) return ERROR_INVALID_PARAMETER;
  std::size_t length = std::strlen(path);
  if (length == 0) return ERROR_INVALID_NAME;
  if (length > CCHMAXPATH - 1) return ERROR_FILENAME_EXCED_RANGE;

  int drive = -1;
  const char* rest = path;
  if (length >= 2 && path[1] == ':') {
    char letter = FoldCase(path[0]);
    if (letter < 'A' || letter > 'Z') return ERROR_INVALID_DRIVE;
    drive = letter - 'A';
    rest = path + 2;
  } else if (IsSeparator(path[0]) && IsSeparator(path[1])) {
    return ERROR_INVALID_NAME;  // a network name: there is no network here
  }
  std::optional<DosDriveView> view = DosViewDrive(drive);
  if (!view) return ERROR_INVALID_DRIVE;

  std::vector<std::string_view> components;
  components.reserve(16);
  if (!IsSeparator(rest[0])) {
    APIRET rc = AppendComponents(view->current.c_str(), &components);
    if (rc != NO_ERROR) return rc;
  }
  APIRET rc = AppendComponents(rest, &components);
  if (rc != NO_ERROR) return rc;

  std::size_t dosLength = 2;
  for (std::string_view component : components) dosLength += 1 + component.size();
  if (components.empty()) dosLength = 3;
  if (dosLength > CCHMAXPATH - 1) return ERROR_FILENAME_EXCED_RANGE;

  DosResolvedPath out;
  out.drive = static_cast<char>('A' + view->drive);
  out.driveRoot = view->root;
  out.hostPath.reserve(view->root.size() + dosLength + 1);
  if (view->root != "/") out.hostPath = view->root;
  out.dosPath.reserve(dosLength + 1);
  out.dosPath.push_back(out.drive);
  out.dosPath.push_back(':');
  bool present = true;   // everything so far exists and is a directory
  out.parentExists = true;
  out.isDirectory = true;
  for (std::size_t i = 0; i < components.size(); ++i) {
    rc = AppendComponent(&out, &present, components[i], i + 1 == components.size(), finalLink);
    if (rc != NO_ERROR) return rc;
  }
  if (components.empty()) out.dosPath += "\\";
  if (out.hostPath.empty()) out.hostPath.push_back('/');
  out.exists = present;
  if (!out.exists) out.isDirectory = false;
  *resolved = std::move(out);
  return NO_ERROR;
}

APIRET DosResolveChild(const DosResolvedPath& directory, PCSZ name, DosResolvedPath* resolved,
                       DosFinalLink finalLink) {
  if (!name || !resolved || !directory.exists || !directory.isDirectory)
    return ERROR_INVALID_PARAMETER;
  std::string component(name);
  if (component.size() > CCHMAXPATHCOMP - 1) return ERROR_FILENAME_EXCED_RANGE;
  if (!DosIsComponentName(component)) return ERROR_INVALID_NAME;
  std::size_t directoryLength = directory.isRoot() ? 2 : directory.dosPath.size();
  if (directoryLength + 1 + component.size() > CCHMAXPATH - 1) return ERROR_FILENAME_EXCED_RANGE;

  DosResolvedPath out = directory;
  if (out.isRoot()) out.dosPath.pop_back();       // "C:\" goes on as "C:"
  if (out.hostPath == "/") out.hostPath.clear();  // the host's root goes on as ""
  out.parentExists = true;
  bool present = true;
  APIRET rc = AppendComponent(&out, &present, component, true, finalLink);
  if (rc != NO_ERROR) return rc;
  out.exists = present;
  if (!out.exists) out.isDirectory = false;
  *resolved = std::move(out);
  return NO_ERROR;
}

bool DosIsComponentName(const std::string& name) {
  return name.size() <= CCHMAXPATHCOMP - 1 && IsValidName(name) && name != "." && name != "..";
}

APIRET DosPathToHost(PCSZ dosPath, std::string* hostPath) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(dosPath, &resolved);
  if (rc == NO_ERROR && hostPath) *hostPath = resolved.hostPath;
  return rc;
}

namespace {

// Lexical form of an absolute host path: no ".", "..", empty components or trailing slash.
std::vector<std::string> HostComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

std::string JoinHost(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

// The drive whose directory holds the path most closely, with the rest of the path.
bool MatchDrive(const std::string& path, int* drive, std::string* rest) {
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  std::size_t bestLength = 0;
  bool found = false;
  for (int letter = 0; letter < 26; ++letter) {
    if (!state.drives[letter]) continue;
    const std::string& root = state.drives[letter]->root;
    if (!InsideRoot(path, root) || (found && root.size() <= bestLength)) continue;
    found = true;
    bestLength = root.size();
    *drive = letter;
    *rest = root == "/" ? path : path.substr(root.size());
  }
  return found;
}

}  // namespace

APIRET DosPathFromHost(const std::string& hostPath, std::string* dosPath) {
  if (hostPath.empty() || hostPath[0] != '/') return ERROR_PATH_NOT_FOUND;
  std::string path = JoinHost(HostComponents(hostPath));
  int drive = 0;
  std::string rest;
  if (!MatchDrive(path, &drive, &rest)) {
    char canonical[PATH_MAX];
    if (!::realpath(path.c_str(), canonical) || !MatchDrive(canonical, &drive, &rest))
      return ERROR_PATH_NOT_FOUND;
  }
  std::string text = std::string(1, static_cast<char>('A' + drive)) + ":";
  std::vector<std::string> parts = HostComponents(rest);
  for (const std::string& part : parts) {
    if (!IsValidName(part)) return ERROR_INVALID_NAME;
    if (part.size() > CCHMAXPATHCOMP - 1) return ERROR_FILENAME_EXCED_RANGE;
    text += "\\" + part;
  }
  if (parts.empty()) text += "\\";
  if (text.size() > CCHMAXPATH - 1) return ERROR_FILENAME_EXCED_RANGE;
  if (dosPath) *dosPath = text;
  return NO_ERROR;
}

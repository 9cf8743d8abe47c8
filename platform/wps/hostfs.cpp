// Host-side work of the shell: links, names, copies of trees.
#include "platform/wps/hostfs.h"

#include "platform/dos/dos.h"
#include "platform/wps/names.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool LeadsInto(const std::string& target, const std::string& hostPath) {
  return target == hostPath || target.rfind(hostPath + "/", 0) == 0;
}

void CopyAttributes(const std::string& from, const std::string& to) {
  FILESTATUS3 info{};
  if (DosQueryPathInfo(from.c_str(), FIL_STANDARD, &info, sizeof info) != NO_ERROR) return;
  FILESTATUS3 set{};
  set.attrFile = info.attrFile & ~FILE_DIRECTORY;
  if (set.attrFile != 0) DosSetPathInfo(to.c_str(), FIL_STANDARD, &set, sizeof set, 0);
}

}  // namespace

bool WpsResolveExisting(const std::string& path, DosResolvedPath* resolved) {
  return DosResolvePath(path.c_str(), resolved, DosFinalLink::Keep) == NO_ERROR &&
         resolved->exists;
}

bool WpsIsHostLink(const std::string& hostPath) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(hostPath, error));
}

// The host names in a directory, every one of them (also those no DOS path reaches), so
// that a new name never meets an old one.
std::vector<std::string> WpsHostNames(const std::string& hostDirectory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(hostDirectory, error))
    names.push_back(entry.path().filename().string());
  return names;
}

// A relative symbolic link at linkHost that leads to targetHost.
bool WpsMakeLink(const std::string& targetHost, const std::string& linkHost) {
  std::error_code error;
  fs::path relative = fs::path(targetHost).lexically_relative(fs::path(linkHost).parent_path());
  if (relative.empty()) return false;
  fs::create_symlink(relative, linkHost, error);
  return !error;
}

// Where the link at linkHost leads (an absolute host path, not resolved further).
std::string WpsLinkTarget(const std::string& linkHost) {
  std::error_code error;
  fs::path target = fs::read_symlink(linkHost, error);
  if (error) return std::string();
  if (target.is_relative()) target = fs::path(linkHost).parent_path() / target;
  return target.lexically_normal().string();
}


// The symbolic links of a drive (searched without following links) that lead to hostPath or
// to something inside it: the shadows of an object.
std::vector<std::string> WpsLinksInto(const std::string& driveRoot, const std::string& hostPath) {
  std::vector<std::string> links;
  std::error_code error;
  fs::recursive_directory_iterator it(driveRoot, fs::directory_options::skip_permission_denied,
                                      error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink(error)) continue;
    if (LeadsInto(WpsLinkTarget(it->path().string()), hostPath)) links.push_back(it->path().string());
  }
  return links;
}

std::string WpsSetupValue(PCSZ setup, const std::string& key) {
  if (setup == nullptr) return std::string();
  std::string_view rest(setup);
  while (!rest.empty()) {
    std::size_t end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos &&
        WpsSameName(std::string(pair.substr(0, equals)), key))
      return std::string(pair.substr(equals + 1));
  }
  return std::string();
}


// Copies a file, a link or a directory with all it holds; on failure nothing of the copy is
// left.
bool WpsCopyStorage(const std::string& source, const std::string& target, WpsStorage storage) {
  DosResolvedPath from;
  if (!WpsResolveExisting(source, &from)) return false;
  std::string targetHost;
  {
    DosResolvedPath to;
    if (DosResolvePath(target.c_str(), &to, DosFinalLink::Keep) != NO_ERROR || to.exists)
      return false;
    targetHost = to.hostPath;
  }
  switch (storage) {
    case WpsStorage::Link:
      return WpsMakeLink(WpsLinkTarget(from.hostPath), targetHost);
    case WpsStorage::File:
      return DosCopy(source.c_str(), target.c_str(), 0) == NO_ERROR;
    case WpsStorage::Directory:
      break;
  }
  if (DosCreateDir(target.c_str(), nullptr) != NO_ERROR) return false;
  std::vector<DosDirEntry> entries;
  bool ok = DosListDirectory(source.c_str(), &entries) == NO_ERROR;
  for (const DosDirEntry& entry : entries) {
    if (!ok) break;
    std::string childSource = WpsJoinPath(source, entry.name);
    std::string childTarget = WpsJoinPath(target, entry.name);
    DosResolvedPath child;
    if (!WpsResolveExisting(childSource, &child)) continue;
    WpsStorage kind = WpsIsHostLink(child.hostPath) ? WpsStorage::Link
                      : child.isDirectory        ? WpsStorage::Directory
                                                 : WpsStorage::File;
    ok = WpsCopyStorage(childSource, childTarget, kind);
  }
  if (ok) CopyAttributes(source, target);
  if (!ok) {
    std::error_code error;
    fs::remove_all(targetHost, error);
  }
  return ok;
}

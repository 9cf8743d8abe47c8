// Host-side work of the shell: links, names, copies of trees.
#include "platform/wps/hostfs.h"

#include "platform/dos/dos.h"
#include "platform/dos/nameindex.h"
#include "platform/wps/names.h"
#include "platform/wps/record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Copies the attributes as far as it can; a failure is not reported, and the copy counts as made
// without them.
void CopyAttributes(const std::string& from, const std::string& to) {
  FILESTATUS3 info{};
  if (DosQueryPathInfo(from.c_str(), FIL_STANDARD, &info, sizeof info) != NO_ERROR) return;
  FILESTATUS3 set{};
  // The directory bit tells what the entry is, which its creation has settled, so it is not passed
  // on.
  set.attrFile = info.attrFile & ~FILE_DIRECTORY;
  if (set.attrFile != 0) DosSetPathInfo(to.c_str(), FIL_STANDARD, &set, sizeof set, 0);
}

}  // namespace

// The final link is kept, so hostPath names the link itself; WpsCopyStorage relies on this to tell
// a link from what it leads to.
bool WpsResolveExisting(const std::string& path, DosResolvedPath* resolved) {
  return DosResolvePath(path.c_str(), resolved, DosFinalLink::Keep) == NO_ERROR &&
         resolved->exists;
}

WpsFileIdentity WpsIdentityOf(const std::string& hostPath) {
  struct stat info;
  // lstat gives a link its own identity, not its target's. When it fails the default identity is
  // returned, without exists being set.
  if (::lstat(hostPath.c_str(), &info) != 0) return WpsFileIdentity{};
  return WpsIdentityOf(info);
}

WpsFileIdentity WpsIdentityOf(const struct stat& info) {
  WpsFileIdentity identity;
  identity.exists = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  // Seconds and nanoseconds become one number, so times compare directly: 2 s and 5 ns give
  // 2000000005.
  identity.modifiedNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  identity.changedNs = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
  return identity;
}

bool WpsIsHostLink(const std::string& hostPath) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(hostPath, error));
}

// The host names in a directory, every one of them (also those no DOS path reaches), so
// that a new name never meets an old one.
std::vector<std::string> WpsHostNames(const std::string& hostDirectory) {
  std::vector<std::string> names;
  for (WpsHostEntry& entry : WpsHostEntries(hostDirectory)) names.push_back(std::move(entry.name));
  return names;
}

std::vector<WpsHostEntry> WpsHostEntries(const std::string& hostDirectory) {
  std::vector<WpsHostEntry> entries;
  DIR* handle = ::opendir(hostDirectory.c_str());
  // A directory that cannot be opened gives the same empty list as one with nothing in it.
  if (handle == nullptr) return entries;
  while (const struct dirent* entry = ::readdir(handle)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // A link to a directory is marked as a link only, which keeps WalkInside from going through
    // it.
    bool link = entry->d_type == DT_LNK;
    bool directory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {  // a file system that does not give the type
      struct stat info;
      // The link itself is asked about, not its target. If the call fails both marks stay false,
      // and the entry is still listed.
      if (::fstatat(::dirfd(handle), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        link = S_ISLNK(info.st_mode);
        directory = S_ISDIR(info.st_mode);
      }
    }
    entries.push_back(WpsHostEntry{std::move(name), link, directory});
  }
  ::closedir(handle);
  return entries;
}

// A relative symbolic link at linkHost that leads to targetHost.
bool WpsMakeLink(const std::string& targetHost, const std::string& linkHost) {
  std::error_code error;
  // Worked out from the text of the paths alone: for target /d/a/x and link /d/b/y it is "../a/x".
  // The result is empty when no relative path can be formed, as between an absolute and a relative
  // path.
  fs::path relative = fs::path(targetHost).lexically_relative(fs::path(linkHost).parent_path());
  if (relative.empty()) return false;
  // Set up before the host directory changes, and told made() only once the link is there.
  DosNameChange creation(linkHost);
  fs::create_symlink(relative, linkHost, error);
  if (!error) creation.made();
  return !error;
}

APIRET WpsCreateNewFile(const std::string& path) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path.c_str(), &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (!resolved.parentExists) return ERROR_PATH_NOT_FOUND;
  if (resolved.exists) return ERROR_FILE_EXISTS;
  DosNameChange creation(resolved.hostPath);
  // O_EXCL covers the time since the check above: a file that another program has made meanwhile
  // gives EEXIST and is not opened.
  int fd = ::open(resolved.hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) creation.made();
  if (fd < 0) {
    switch (errno) {
      case EEXIST:
        return ERROR_FILE_EXISTS;
      case ENOENT:
        return ERROR_PATH_NOT_FOUND;
      case ENOSPC:
        return ERROR_DISK_FULL;
      case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
      default:
        return ERROR_ACCESS_DENIED;
    }
  }
  // Closing can still report a write error, so its result counts although nothing was written
  // here.
  return ::close(fd) == 0 ? NO_ERROR : ERROR_WRITE_FAULT;
}

// Where the link at linkHost leads (an absolute host path, not resolved further).
std::string WpsLinkTarget(const std::string& linkHost) {
  std::error_code error;
  // Fails for a path that is missing or no link, and the answer is then empty.
  fs::path target = fs::read_symlink(linkHost, error);
  if (error) return std::string();
  // A relative link counts from the directory that holds it: "../c" in the link /a/b/l becomes
  // /a/b/../c and then /a/c.
  if (target.is_relative()) target = fs::path(linkHost).parent_path() / target;
  // "a/b/.." normalises to "a/": the same place as "a", so the same text.
  std::string normal = target.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

bool WpsWithin(const std::string& hostPath, const std::string& root) {
  // The character after the root must be a slash, so /a/b/c is within /a/b but /a/bc is not; the
  // root counts as within itself.
  return hostPath.size() >= root.size() && hostPath.compare(0, root.size(), root) == 0 &&
         (hostPath.size() == root.size() || hostPath[root.size()] == '/');
}

namespace {

// Every entry inside a directory, each directory's entries right after it; a directory that
// cannot be read is passed over.
void WalkInside(const std::string& hostDirectory,
                const std::function<void(const std::string& path, bool isLink)>& visit) {
  // The host's root already ends in a slash, and a second one would give paths such as "//etc".
  std::string prefix = hostDirectory == "/" ? hostDirectory : hostDirectory + "/";
  // The entries are read in full and the directory is closed before the first visit, so no handle
  // stays open while the walk goes deeper.
  for (const WpsHostEntry& entry : WpsHostEntries(hostDirectory)) {
    std::string path = prefix + entry.name;
    visit(path, entry.isLink);
    if (entry.isDirectory) WalkInside(path, visit);
  }
}

}  // namespace

void WpsWalkTree(const std::string& hostDirectory,
                 const std::function<void(const std::string& path, bool isLink)>& visit) {
  // A link is an entry of its own, never a tree to walk.
  struct stat info;
  if (::lstat(hostDirectory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  WalkInside(hostDirectory, visit);
}

std::size_t WpsLongestInside(const std::string& hostDirectory) {
  // Every folder keeps its record file, the directory itself too.
  const std::size_t record = std::char_traits<char>::length(kWpsRecordFileName);
  std::size_t longest = record;
  WpsWalkTree(hostDirectory, [&](const std::string& path, bool link) {
    std::string name = path.substr(path.rfind('/') + 1);
    // Record files are already counted with their folders, and the temporary names of a
    // replacement are left out.
    if (WpsIsRecordFileName(name) || DosIsReplaceTemporary(name)) return;
    // The length is taken relative to the directory, without the slash: /d/a/x in /d counts 6 - 2
    // - 1 = 3, for "a/x".
    std::size_t length = path.size() - hostDirectory.size() - 1;
    std::error_code error;
    bool folder = !link && fs::is_directory(fs::symlink_status(path, error));
    // A folder counts as the path of the record file in it: for "sub" that is 3 + 1 + the record
    // name's length.
    longest = std::max(longest, folder ? length + 1 + record : length);
  });
  return longest;
}

// Looks for the key among pairs such as "A=1;B=2", where B gives "2". The first match wins, a part
// without "=" is passed over, and a value runs to the next semicolon, so "A=b=c" gives "b=c". A
// missing key and an empty value both give an empty string.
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
    // The target must be new, so that the removal after a failure takes away only what this call
    // has made.
    if (DosResolvePath(target.c_str(), &to, DosFinalLink::Keep) != NO_ERROR || to.exists)
      return false;
    targetHost = to.hostPath;
  }
  switch (storage) {
    case WpsStorage::Link:
      // The link is made anew for its new place, since the old relative text would lead elsewhere
      // from there.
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
    // An entry that no longer resolves, such as one removed since the listing, is passed over
    // without failing the copy.
    if (!WpsResolveExisting(childSource, &child)) continue;
    // The link test comes first, so a link is remade as a link whatever it leads to.
    WpsStorage kind = WpsIsHostLink(child.hostPath) ? WpsStorage::Link
                      : child.isDirectory        ? WpsStorage::Directory
                                                 : WpsStorage::File;
    ok = WpsCopyStorage(childSource, childTarget, kind);
  }
  if (ok) CopyAttributes(source, target);
  if (!ok) {
    std::error_code error;
    // Takes the partly filled directory away with the children already copied; remove_all removes
    // links themselves and does not follow them.
    fs::remove_all(targetHost, error);
  }
  return ok;
}

// Directory calls on top of the path resolver.
#include "platform/dos/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/attrstore.h"
#include "platform/dos/dirlock.h"
#include "platform/dos/file.h"
#include "platform/dos/fileops.h"
#include "platform/dos/hostio.h"
#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"
#include "platform/dos/state.h"

namespace {

// Compares the drive's current directory, spelled out as a full path, with the resolved path,
// taking ASCII letters of either case as equal. The answer is false for a drive whose current
// directory is the root, so DosDeleteDir has to refuse roots by a test of its own.
bool IsCurrentDirectory(const DosResolvedPath& resolved) {
  std::optional<DosDriveView> view = DosViewDrive(resolved.drive - 'A');
  if (!view || view->current.empty()) return false;
  std::string current = std::string(1, resolved.drive) + ":\\" + view->current;
  if (current.size() != resolved.dosPath.size()) return false;
  for (std::size_t i = 0; i < current.size(); ++i) {
    char a = current[i], b = resolved.dosPath[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

DosNameKind KindOf(unsigned char type) {
  switch (type) {
    case DT_DIR:
      return DosNameKind::Directory;
    case DT_LNK:
      return DosNameKind::Link;
    case DT_UNKNOWN:
      return DosNameKind::Unknown;
    default:
      return DosNameKind::File;  // regular files and the host's special files alike
  }
}

}  // namespace

APIRET DosCreateDir(PCSZ path, PVOID extendedAttributes) {
  if (extendedAttributes) return ERROR_INVALID_PARAMETER;
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  return rc == NO_ERROR ? DosCreateDir(resolved) : rc;
}

APIRET DosCreateDir(const DosResolvedPath& resolved) {
  if (resolved.exists) return ERROR_ACCESS_DENIED;
  if (!resolved.parentExists) return ERROR_PATH_NOT_FOUND;
  DosNameChange change(resolved.hostPath);
  if (::mkdir(resolved.hostPath.c_str(), 0777) != 0) return DosErrorFromErrno(errno);
  change.made();
  return NO_ERROR;
}

APIRET DosDeleteDir(PCSZ path) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists || !resolved.isDirectory) return ERROR_PATH_NOT_FOUND;
  if (resolved.isRoot()) return ERROR_ACCESS_DENIED;
  if (IsCurrentDirectory(resolved)) return ERROR_CURRENT_DIRECTORY;
  DosNameChange change(resolved.hostPath);
  if (::rmdir(resolved.hostPath.c_str()) != 0) {
    // POSIX lets rmdir report a directory that is not empty with either of these codes.
    return errno == ENOTEMPTY || errno == EEXIST ? ERROR_ACCESS_DENIED
                                                 : DosErrorFromErrno(errno);
  }
  DosForgetNameIndex(resolved.hostPath);
  change.removed();
  return NO_ERROR;
}

APIRET DosCreateTemporaryDir(PCSZ directory, std::string* path, DosDirectoryLock* lock) {
  std::string parent = directory;
  if (parent.empty() || parent.back() != '\\') parent += '\\';
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = parent + DosHostTemporaryName();
    APIRET rc = DosCreateDir(candidate.c_str(), nullptr);
    if (rc == ERROR_ACCESS_DENIED && DosPathExists(candidate.c_str())) continue;  // drawn before
    if (rc != NO_ERROR) return rc;
    // A start that removes what killed makers left may take the lock between the creation and
    // the acquire below, and remove the directory: another name is drawn then.
    // Where the file system keeps no locks, no remover can take one either: the directory is
    // safe without it.
    rc = lock->acquire(candidate.c_str(), 5000);
    if (rc == ERROR_NOT_SUPPORTED) rc = NO_ERROR;
    if (rc == NO_ERROR && !DosPathExists(candidate.c_str())) rc = ERROR_PATH_NOT_FOUND;
    if (rc == ERROR_PATH_NOT_FOUND) {
      lock->release();
      continue;
    }
    if (rc != NO_ERROR) {
      DosDeleteDir(candidate.c_str());
      return rc;
    }
    *path = candidate;
    return NO_ERROR;
  }
  return ERROR_ACCESS_DENIED;
}

APIRET DosListNames(const DosResolvedPath& directory, std::vector<DosDirName>* names) {
  if (!names) return ERROR_INVALID_PARAMETER;
  if (!directory.exists || !directory.isDirectory) return ERROR_PATH_NOT_FOUND;
  DIR* handle = ::opendir(directory.hostPath.c_str());
  if (!handle) return DosErrorFromErrno(errno);
  std::vector<DosDirName> listed;
  while (struct dirent* entry = ::readdir(handle)) {
    std::string name = entry->d_name;
    // A replace's work is never a file; a name that no DOS path holds is not reached.
    if (!DosIsComponentName(name) || DosIsReplaceTemporary(name)) continue;
    listed.push_back(DosDirName{std::move(name), KindOf(entry->d_type)});
  }
  ::closedir(handle);
  *names = std::move(listed);
  return NO_ERROR;
}

APIRET DosListDirectory(PCSZ path, std::vector<DosDirEntry>* entries) {
  if (!entries) return ERROR_INVALID_PARAMETER;
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc != NO_ERROR) return rc;
  std::vector<DosDirName> names;
  rc = DosListNames(resolved, &names);
  if (rc != NO_ERROR) return rc;
  std::sort(names.begin(), names.end(),
            [](const DosDirName& a, const DosDirName& b) { return a.name < b.name; });

  std::vector<DosDirEntry> listed;
  listed.reserve(names.size());
  std::string prefix = resolved.hostPath == "/" ? "/" : resolved.hostPath + "/";
  std::size_t dosLength = resolved.isRoot() ? 2 : resolved.dosPath.size();
  std::string hostPath;
  for (const DosDirName& entry : names) {
    // Exactly what a DOS path can reach is listed: a name the path would not take is left out,
    // and a link goes through the resolver, which refuses one that leaves the drive. A file or
    // directory is looked at once, its attributes read once.
    if (dosLength + 1 + entry.name.size() > CCHMAXPATH - 1) continue;
    hostPath.assign(prefix).append(entry.name);
    struct stat info;
    if (::lstat(hostPath.c_str(), &info) != 0) continue;
    DosDirEntry out{entry.name, 0, 0, S_ISLNK(info.st_mode)};
    if (!out.isLink) {
      DosHostEntryStatus(hostPath, info, &out.attrFile, &out.cbFile);
    } else {
      DosResolvedPath child;
      if (DosResolveChild(resolved, entry.name.c_str(), &child) != NO_ERROR || !child.exists ||
          child.hostPath != hostPath)
        continue;
      FILESTATUS3 status;
      if (DosHostQueryStatus(child.hostPath, &status) != NO_ERROR) continue;
      out.attrFile = status.attrFile;
      out.cbFile = status.cbFile;
    }
    listed.push_back(std::move(out));
  }
  *entries = std::move(listed);
  return NO_ERROR;
}

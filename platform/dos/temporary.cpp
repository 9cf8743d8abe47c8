// Replace temporaries: their names, their locks, and the removal of the ones nobody writes.
#include "platform/dos/temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/hostio.h"
#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"

namespace {

constexpr char kPrefix[] = ".cw-";
constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kHexDigits = 16;
static_assert(sizeof kPrefix - 1 + kHexDigits + sizeof kSuffix - 1 == kDosReplaceTemporaryLength);

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Takes the lock, waiting out a remover that holds it for a moment.
bool LockExclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

bool DosIsReplaceTemporary(const std::string& name) {
  constexpr std::size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  if (name.size() != prefix + kHexDigits + suffix) return false;
  if (name.compare(0, prefix, kPrefix) != 0) return false;
  if (name.compare(prefix + kHexDigits, suffix, kSuffix) != 0) return false;
  for (std::size_t i = prefix; i < prefix + kHexDigits; ++i)
    if (!IsLowerHex(name[i])) return false;
  return true;
}

std::string DosHostTemporaryName() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, "%s%016llx%s", kPrefix,
                static_cast<unsigned long long>(generator()), kSuffix);
  return name;
}

int DosHostCreateTemporary(const std::string& targetHostPath, std::string* temporaryPath) {
  std::string directory = targetHostPath.substr(0, targetHostPath.rfind('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = directory + DosHostTemporaryName();
    DosNameChange creation(path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    creation.made();
    // A remover may take the lock between the creation and this call: it then removes the
    // file, and this one, finding it gone, takes another name. Where the file system keeps no
    // locks, no remover can take one either, so the file is safe without it.
    bool locked = LockExclusive(fd);
    struct stat info;
    if (locked && (::fstat(fd, &info) != 0 || info.st_nlink == 0)) {
      ::close(fd);
      continue;
    }
    *temporaryPath = path;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

DosHostTemporary::~DosHostTemporary() { remove(); }

APIRET DosHostTemporary::create(const std::string& targetHostPath, int* fd) {
  remove();
  std::string path;
  int writing = DosHostCreateTemporary(targetHostPath, &path);
  if (writing < 0) return DosErrorFromErrno(errno);
  int lock = ::fcntl(writing, F_DUPFD_CLOEXEC, 0);
  if (lock < 0) {
    int error = errno;
    ::unlink(path.c_str());
    ::close(writing);
    return DosErrorFromErrno(error);
  }
  target_ = targetHostPath;
  path_ = path;
  lockFd_ = lock;
  *fd = writing;
  return NO_ERROR;
}

APIRET DosHostTemporary::moveOverTarget(bool syncDirectory) {
  if (path_.empty()) return ERROR_INVALID_HANDLE;
  DosNameChange leaving(path_);
  DosNameChange arriving(target_);
  if (::rename(path_.c_str(), target_.c_str()) != 0) return DosErrorFromErrno(errno);
  leaving.movedTo(arriving);
  path_.clear();
  unlock();
  if (syncDirectory) DosHostSyncDirectoryOf(target_);
  return NO_ERROR;
}

void DosHostTemporary::remove() {
  if (!path_.empty()) {
    DosNameChange removal(path_);
    if (::unlink(path_.c_str()) == 0) removal.removed();
  }
  path_.clear();
  unlock();
}

void DosHostTemporary::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

APIRET DosRemoveStaleReplaceFiles(PCSZ dosDirectory) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(dosDirectory, &resolved);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists || !resolved.isDirectory) return ERROR_PATH_NOT_FOUND;
  int directory = ::open(resolved.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return DosErrorFromErrno(errno);
  int listing = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
  DIR* handle = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!handle) {
    int error = errno;
    if (listing >= 0) ::close(listing);
    ::close(directory);
    return DosErrorFromErrno(error);
  }
  std::vector<std::string> candidates;
  while (struct dirent* entry = ::readdir(handle))
    if (DosIsReplaceTemporary(entry->d_name)) candidates.emplace_back(entry->d_name);
  ::closedir(handle);

  APIRET first = NO_ERROR;
  bool removed = false;
  for (const std::string& name : candidates) {
    int fd = ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;  // gone meanwhile, or nothing this process may look at
    struct stat opened, named;
    // Live while its writer holds the lock; the name must still be the file that was locked.
    bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                 ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                 ::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                 named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (stale) {
      if (::unlinkat(directory, name.c_str(), 0) == 0)
        removed = true;
      else if (errno != ENOENT && first == NO_ERROR)
        first = DosErrorFromErrno(errno);
    }
    // Closed after the removal: a writer that created the name just now and waits for the
    // lock then finds its file gone and takes another name.
    ::close(fd);
  }
  ::close(directory);
  if (removed) DosForgetNameIndex(resolved.hostPath);
  return first;
}

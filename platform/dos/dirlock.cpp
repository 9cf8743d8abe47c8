// Directory locks: one flock per directory and process, counted for nested holders.
#include "platform/dos/dirlock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/dos/hostio.h"
#include "platform/dos/path.h"

namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(10);

// The directories this process holds locked.
class DirectoryLocks {
 public:
  using Key = std::pair<dev_t, ino_t>;

  // An entry is in the table just as long as the process holds the flock, with a depth of at least
  // 1.
  struct Holder {
    int fd;                 // carries the flock
    std::thread::id owner;  // the thread whose acquires nest
    int depth;
  };

  static DirectoryLocks& Get() {
    static DirectoryLocks locks;
    return locks;
  }

  // Guards holders. It is held for each attempt in acquire but not while that sleeps, so that the
  // owner can get in to release.
  std::mutex mutex;
  std::map<Key, Holder> holders;

 private:
  DirectoryLocks() { ::pthread_atfork(&Prepare, &Parent, &Child); }

  // A forked child shares its parent's lock descriptors; it closes its copies, which leaves the
  // parent's locks in place, and holds nothing. The table is locked across fork so that the
  // child gets it whole.
  static void Prepare() { Get().mutex.lock(); }
  static void Parent() { Get().mutex.unlock(); }
  static void Child() {
    DirectoryLocks& locks = Get();
    for (auto& [key, holder] : locks.holders) ::close(holder.fd);
    locks.holders.clear();
    locks.mutex.unlock();
  }
};

}  // namespace

DosDirectoryLock::~DosDirectoryLock() { release(); }

APIRET DosDirectoryLock::acquire(PCSZ dosDirectory, ULONG timeoutMilliseconds) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(dosDirectory, &resolved);
  if (rc == NO_ERROR) return acquire(resolved, timeoutMilliseconds);
  release();
  return rc;
}

APIRET DosDirectoryLock::acquire(const DosResolvedPath& resolved, ULONG timeoutMilliseconds) {
  release();
  if (!resolved.exists || !resolved.isDirectory) return ERROR_PATH_NOT_FOUND;
  int fd = ::open(resolved.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Gone since it was resolved.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return ERROR_PATH_NOT_FOUND;
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    return DosErrorFromErrno(error);
  }
  DirectoryLocks::Key key{info.st_dev, info.st_ino};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  DirectoryLocks& locks = DirectoryLocks::Get();
  for (;;) {
    {
      std::lock_guard guard(locks.mutex);
      auto found = locks.holders.find(key);
      if (found != locks.holders.end()) {
        if (found->second.owner == std::this_thread::get_id()) {
          ++found->second.depth;
          ::close(fd);
          held_ = true;
          device_ = key.first;
          inode_ = key.second;
          return NO_ERROR;
        }
      } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        locks.holders.emplace(key, DirectoryLocks::Holder{fd, std::this_thread::get_id(), 1});
        held_ = true;
        device_ = key.first;
        inode_ = key.second;
        return NO_ERROR;
      } else if (errno != EWOULDBLOCK && errno != EINTR) {
        int error = errno;
        ::close(fd);
        return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? ERROR_NOT_SUPPORTED
                                                                         : DosErrorFromErrno(error);
      }
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      ::close(fd);
      return ERROR_LOCK_VIOLATION;
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
  }
}

void DosDirectoryLock::release() {
  if (!held_) return;
  held_ = false;
  DirectoryLocks& locks = DirectoryLocks::Get();
  std::lock_guard guard(locks.mutex);
  auto found = locks.holders.find({device_, inode_});
  if (found == locks.holders.end()) return;  // dropped by a fork into this child
  // An inner release only counts down. The last one closes the descriptor, which drops the flock,
  // and erases the entry under the same mutex, so no other thread sees one without the other.
  if (--found->second.depth > 0) return;
  ::close(found->second.fd);
  locks.holders.erase(found);
}

// An advisory lock on a directory, for a read-modify-write of a file inside it (a folder's
// record) that another process may do at the same time.
//
// The lock is flock(LOCK_EX) on the directory itself, so every process that takes it on one
// directory, by whatever DOS or host path, waits for the others. Within one process the lock
// is counted per directory: a nested acquire by the thread that holds it succeeds at once, and
// the directory is unlocked when the last holder releases it (flock on a second descriptor
// would wait for the first one for ever). Another thread of the process waits as another
// process does. A child made with fork holds none of its parent's directory locks.
#pragma once

#include <sys/types.h>

#include "platform/dos/os2def.h"
#include "platform/dos/path.h"

class DosDirectoryLock {
 public:
  DosDirectoryLock() = default;
  ~DosDirectoryLock();  // releases
  DosDirectoryLock(const DosDirectoryLock&) = delete;
  DosDirectoryLock& operator=(const DosDirectoryLock&) = delete;

  // Takes the lock of a directory, retrying with short sleeps for up to timeoutMilliseconds
  // (0: one attempt). A lock this object held before is released first.
  // ERROR_LOCK_VIOLATION when another holder keeps it that long; ERROR_PATH_NOT_FOUND when the
  // path is no existing directory; ERROR_NOT_SUPPORTED where the file system keeps no locks;
  // the path errors of DosResolvePath.
  APIRET acquire(PCSZ dosDirectory, ULONG timeoutMilliseconds);
  // The same for a directory the caller has just resolved.
  APIRET acquire(const DosResolvedPath& directory, ULONG timeoutMilliseconds);

  // Gives the lock back (nothing when none is held).
  void release();

  bool held() const { return held_; }

 private:
  bool held_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

/*
 * Resolves the folder's directory and the lock file in it, opens or makes that file and tries a
 * write lock on it without waiting. The open descriptor is the lock: claim() first gives up a
 * former one, and release() closes it.
 */
#include "platform/wps/settingslock.h"

#include "platform/dos/dos.h"
#include "platform/wps/record.h"
#include "platform/wps/wpobject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

WpsSettingsLock::Claim WpsSettingsLock::claim(WPObject* folder) {
  release();
  DosResolvedPath directory;
  if (DosResolvePath(folder->realPath().c_str(), &directory) != NO_ERROR || !directory.isDirectory)
    return Claim::Unguarded;
  DosResolvedPath file;
  if (DosResolveChild(directory, kWpsSettingsLockName, &file, DosFinalLink::Keep) != NO_ERROR)
    return Claim::Unguarded;
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
  // O_EXCL tells a file made here from one already there, so that the hidden attribute is set
  // once, by its maker.
  int fd = ::open(file.hostPath.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  bool made = fd >= 0;
  if (!made && errno == EEXIST) fd = ::open(file.hostPath.c_str(), kFlags);
  if (fd < 0) return Claim::Unguarded;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Claim::Unguarded;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // EAGAIN and EACCES mean that another open file description holds the lock; other errors leave
  // the folder unguarded.
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    bool elsewhere = errno == EAGAIN || errno == EACCES;
    ::close(fd);
    return elsewhere ? Claim::Elsewhere : Claim::Unguarded;
  }
  if (made) {
    FILESTATUS3 hidden{};
    hidden.attrFile = FILE_HIDDEN;
    DosSetPathInfo(file.dosPath.c_str(), FIL_STANDARD, &hidden, sizeof hidden, 0);
  }
  fd_ = fd;
  return Claim::Held;
}

void WpsSettingsLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

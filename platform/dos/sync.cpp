// Syncs of a whole file system and of one directory.
#include "platform/dos/sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/hostio.h"
#include "platform/dos/path.h"

APIRET DosSyncFileSystem(PCSZ path) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists) return ERROR_PATH_NOT_FOUND;
  // The descriptor only tells syncfs which file system is meant, so read access is enough, and a
  // directory opens as well as a file.
  int fd = ::open(resolved.hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return DosErrorFromErrno(errno);
  rc = ::syncfs(fd) == 0 ? NO_ERROR : ERROR_WRITE_FAULT;
  ::close(fd);
  return rc;
}

// Unlike DosSyncFileSystem this does not test resolved.exists: the sync concerns the directory
// that holds the name.
APIRET DosSyncDirectoryOf(PCSZ path) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  DosHostSyncDirectoryOf(resolved.hostPath);
  return NO_ERROR;
}

// Synced appends through the write primitive that a simulated full disk covers.
#include "platform/dos/appendfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/dos/attrstore.h"
#include "platform/dos/hostio.h"
#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"

APIRET DosAppendSynced(PCSZ path, std::uint64_t end, std::string_view bytes, ULONG attrFile,
                       std::uint64_t* newEnd) {
  DosResolvedPath resolved;
  // Keep leaves a link at the end of the path unfollowed, and O_NOFOLLOW in the opens below then
  // refuses it.
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (resolved.isDirectory || resolved.isRoot()) return ERROR_ACCESS_DENIED;
  const std::string& host = resolved.hostPath;
  std::optional<DosNameChange> creation;
  if (!resolved.exists) creation.emplace(host);
  // O_EXCL tells whether this call made the file, which later decides on the attributes, the kind
  // of sync and whether a failure removes the file or cuts it back.
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  bool made = fd >= 0;
  if (made) {
    if (creation) creation->made();
  } else if (errno == EEXIST) {
    // Reached for a file that was there already and for one that another process made after the
    // path was resolved.
    fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat info;
  // In a file shorter than end, the write would leave a gap of zero bytes before the new entry.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) < end) {
    ::close(fd);
    return ERROR_ACCESS_DENIED;
  }
  if (made) {
    rc = DosHostSetAttributesOf(fd, std::string(), attrFile);
    if (rc == ERROR_EAS_NOT_SUPPORTED) rc = NO_ERROR;
  }
  // With end 100 and a size of 130, the 30 torn bytes go first; otherwise a new entry of 20 bytes
  // would be followed by 10 old ones. *newEnd is then 120.
  if (rc == NO_ERROR && static_cast<std::uint64_t>(info.st_size) != end &&
      ::ftruncate(fd, static_cast<off_t>(end)) != 0)
    rc = DosErrorFromErrno(errno);
  if (rc == NO_ERROR && ::lseek(fd, static_cast<off_t>(end), SEEK_SET) < 0)
    rc = DosErrorFromErrno(errno);
  if (rc == NO_ERROR) rc = DosHostWriteAll(fd, bytes.data(), bytes.size());
  // A new file's size and attributes are its metadata, which fdatasync may leave behind.
  if (rc == NO_ERROR && (made ? ::fsync(fd) : ::fdatasync(fd)) != 0)
    rc = errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
  // The undo steps leave rc alone, so the caller learns of the first failure.
  if (rc != NO_ERROR) {
    if (made) {
      DosNameChange removal(host);
      if (::unlink(host.c_str()) == 0) removal.removed();
    } else if (::ftruncate(fd, static_cast<off_t>(end)) == 0) {
      ::fdatasync(fd);
    }
    ::close(fd);
    return rc;
  }
  ::close(fd);
  // Syncing a file does not cover its name, which lives in the directory.
  if (made) DosHostSyncDirectoryOf(host);
  if (newEnd != nullptr) *newEnd = end + bytes.size();
  return NO_ERROR;
}

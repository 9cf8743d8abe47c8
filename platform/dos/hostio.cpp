// Error mapping, the write primitive with the simulated full disk, and directory syncs.
#include "platform/dos/hostio.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/dos/file.h"

namespace {

// Bytes the simulated disk still takes; negative when no simulation is on.
std::atomic<long long> simulatedFreeBytes{-1};

}  // namespace

// Zero makes the next non-empty write fail at once, and a negative value ends the simulation. The
// budget is shared by all writes of the process that go through DosHostWriteAll.
void DosSimulateDiskFull(long long freeBytes) { simulatedFreeBytes = freeBytes; }

// Several host errors fold into one code, so callers that need the exact cause must test errno
// before converting it. Values not listed become ERROR_GEN_FAILURE.
APIRET DosErrorFromErrno(int error) {
  switch (error) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case EBUSY:
    case EINVAL:
    case ELOOP: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOTSUP: return ERROR_EAS_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
  }
}

// A failure can leave part of the data written: with 10 bytes to write and 4 simulated bytes free,
// the first pass writes 4 and the second returns ERROR_DISK_FULL. A size of 0 succeeds even on a
// full disk.
APIRET DosHostWriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    std::size_t chunk = size;
    long long freeBytes = simulatedFreeBytes.load();
    if (freeBytes >= 0) {
      if (freeBytes == 0) return ERROR_DISK_FULL;
      if (static_cast<unsigned long long>(freeBytes) < chunk)
        chunk = static_cast<std::size_t>(freeBytes);
    }
    ssize_t written = ::write(fd, data, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return (errno == ENOSPC || errno == EDQUOT) ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
    }
    if (freeBytes >= 0) simulatedFreeBytes -= written;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return NO_ERROR;
}

void DosHostSyncDirectoryOf(const std::string& hostPath) {
  // For /a/b this gives /a; for /b it gives an empty string, which stands for the root and is
  // replaced by a slash.
  std::string directory = hostPath.substr(0, hostPath.rfind('/'));
  if (directory.empty()) directory.push_back('/');
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

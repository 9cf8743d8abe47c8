// Error mapping, the write primitive with the simulated full disk, and temporary files.
#include "platform/dos/hostio.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/dos/file.h"

namespace {

// Bytes the simulated disk still takes; negative when no simulation is on.
std::atomic<long long> simulatedFreeBytes{-1};

}  // namespace

void DosSimulateDiskFull(long long freeBytes) { simulatedFreeBytes = freeBytes; }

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

int DosHostCreateTemporary(const std::string& targetHostPath, std::string* temporaryPath) {
  std::string directory = targetHostPath.substr(0, targetHostPath.rfind('/') + 1);
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, ".cw-%016llx.tmp",
                  static_cast<unsigned long long>(generator()));
    std::string path = directory + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *temporaryPath = path;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

void DosHostSyncDirectoryOf(const std::string& hostPath) {
  std::string directory = hostPath.substr(0, hostPath.rfind('/'));
  if (directory.empty()) directory.push_back('/');
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

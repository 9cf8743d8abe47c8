#include "platform/dos/cmd/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/dos/directory.h"
#include "platform/dos/hostio.h"
#include "platform/dos/path.h"
#include "platform/dos/temporary.h"

namespace {

bool ReadAll(const std::string& hostPath, std::string* bytes) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Whether the installed copy is the program's: a copy is stamped with the program's
// modification time, so that size, time and the execute bit tell it without reading either.
bool IsInstalledCopy(const struct stat& program, const std::string& hostCopy) {
  struct stat copy {};
  return ::stat(hostCopy.c_str(), &copy) == 0 && S_ISREG(copy.st_mode) &&
         copy.st_size == program.st_size && copy.st_mtim.tv_sec == program.st_mtim.tv_sec &&
         copy.st_mtim.tv_nsec == program.st_mtim.tv_nsec &&
         ::access(hostCopy.c_str(), X_OK) == 0;
}

}  // namespace

APIRET DosInstallCommandProcessor(const std::string& hostProgram) {
  struct stat programStatus {};
  if (::stat(hostProgram.c_str(), &programStatus) != 0 || !S_ISREG(programStatus.st_mode))
    return ERROR_FILE_NOT_FOUND;

  DosResolvedPath directory;
  APIRET rc = DosResolvePath("C:\\OS2", &directory);
  if (rc != NO_ERROR) return rc;
  if (!directory.exists && DosCreateDir("C:\\OS2", nullptr) != NO_ERROR)
    return ERROR_PATH_NOT_FOUND;
  if (directory.exists && !directory.isDirectory) return ERROR_PATH_NOT_FOUND;

  DosResolvedPath target;
  rc = DosResolvePath(COMMAND_PROCESSOR_PATH, &target);
  if (rc != NO_ERROR) return rc;
  if (target.exists && !target.isDirectory && IsInstalledCopy(programStatus, target.hostPath))
    return NO_ERROR;
  std::string program;
  if (!ReadAll(hostProgram, &program)) return ERROR_FILE_NOT_FOUND;

  // Through a locked replace temporary, so that a sweep of stale temporaries never takes it.
  DosHostTemporary temporary;
  int fd = -1;
  rc = temporary.create(target.hostPath, &fd);
  if (rc != NO_ERROR) return rc;
  rc = DosHostWriteAll(fd, program.data(), program.size());
  const struct timespec times[2] = {programStatus.st_atim, programStatus.st_mtim};
  if (rc == NO_ERROR &&
      (::fchmod(fd, 0755) != 0 || ::futimens(fd, times) != 0 || ::fsync(fd) != 0))
    rc = DosErrorFromErrno(errno);
  if (::close(fd) != 0 && rc == NO_ERROR) rc = ERROR_WRITE_FAULT;
  if (rc == NO_ERROR) rc = temporary.moveOverTarget();
  if (rc != NO_ERROR) return rc;  // the temporary goes with its owner
  return NO_ERROR;
}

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

}  // namespace

APIRET DosInstallCommandProcessor(const std::string& hostProgram) {
  std::string program;
  if (!ReadAll(hostProgram, &program)) return ERROR_FILE_NOT_FOUND;

  DosResolvedPath directory;
  APIRET rc = DosResolvePath("C:\\OS2", &directory);
  if (rc != NO_ERROR) return rc;
  if (!directory.exists && DosCreateDir("C:\\OS2", nullptr) != NO_ERROR)
    return ERROR_PATH_NOT_FOUND;
  if (directory.exists && !directory.isDirectory) return ERROR_PATH_NOT_FOUND;

  DosResolvedPath target;
  rc = DosResolvePath(COMMAND_PROCESSOR_PATH, &target);
  if (rc != NO_ERROR) return rc;
  std::string installed;
  if (target.exists && !target.isDirectory && ReadAll(target.hostPath, &installed) &&
      installed == program && ::access(target.hostPath.c_str(), X_OK) == 0)
    return NO_ERROR;

  // Through a locked replace temporary, so that a sweep of stale temporaries never takes it.
  DosHostTemporary temporary;
  int fd = -1;
  rc = temporary.create(target.hostPath, &fd);
  if (rc != NO_ERROR) return rc;
  rc = DosHostWriteAll(fd, program.data(), program.size());
  if (rc == NO_ERROR && (::fchmod(fd, 0755) != 0 || ::fsync(fd) != 0))
    rc = DosErrorFromErrno(errno);
  if (::close(fd) != 0 && rc == NO_ERROR) rc = ERROR_WRITE_FAULT;
  if (rc == NO_ERROR) rc = temporary.moveOverTarget();
  if (rc != NO_ERROR) return rc;  // the temporary goes with its owner
  return NO_ERROR;
}

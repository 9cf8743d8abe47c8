// Finds the program that a command names. A name with a drive or a directory is taken as
// given; a bare name is looked for in the current directory and then along the PATH list.
// A name without an extension is tried with .EXE, .COM and .CMD, in this order, in each
// directory before the next one.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

namespace cmd {

struct Program {
  std::string dosPath;   // full DOS path as spelled on the disk
  std::string hostPath;  // the host file it stands for
};

// ERROR_FILE_NOT_FOUND when no such file exists, the path errors of DosResolvePath for a name
// that is no valid path.
APIRET FindProgram(const std::string& name, const std::string& pathList, Program* program);

}  // namespace cmd

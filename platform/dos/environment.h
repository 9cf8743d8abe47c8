// The DOS environment of the process. It comes from the "SET NAME=VALUE" lines of
// C:\CONFIG.SYS, never from the host environment; names ignore letter case, a later SET of a
// name replaces its value and "SET NAME=" removes it.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/os2def.h"

#define SEARCH_PATH 0x0000
#define SEARCH_CUR_DIRECTORY 0x0002
#define SEARCH_ENVIRONMENT 0x0004
#define SEARCH_IGNORENETERRS 0x0001

// Reads the environment anew from C:\CONFIG.SYS; a missing file gives an empty environment.
// Values that DosScanEnv handed out before stay valid only until this call.
APIRET DosLoadEnvironment();

// The value of a variable; ERROR_ENVVAR_NOT_FOUND when it is not set.
APIRET DosScanEnv(PCSZ name, PCSZ* value);

// The environment as "NAME=VALUE" entries, for a child process.
std::vector<std::string> DosEnvironmentList();

// Looks a file up along a list of directories separated by ';': pathOrName is the list itself,
// or with SEARCH_ENVIRONMENT the name of the variable that holds it. With SEARCH_CUR_DIRECTORY
// the current directory comes first. The first directory that holds the file wins; the
// result is its full DOS path. ERROR_FILE_NOT_FOUND when no directory holds it (entries that
// are no valid path are passed over), ERROR_ENVVAR_NOT_FOUND for an unset variable,
// ERROR_BUFFER_OVERFLOW when the result does not fit into bufferSize bytes.
APIRET DosSearchPath(ULONG control, PCSZ pathOrName, PCSZ fileName, PBYTE buffer,
                     ULONG bufferSize);

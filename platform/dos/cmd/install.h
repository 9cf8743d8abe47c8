// Puts the command processor where the system starts it: a copy of the host program (a copy,
// since no link may lead out of a drive) at C:\OS2\CMD.EXE, made executable. The copy is
// replaced atomically, and only when its bytes differ, so a session that runs it meanwhile
// keeps its file.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

#define COMMAND_PROCESSOR_PATH "C:\\OS2\\CMD.EXE"

// ERROR_FILE_NOT_FOUND when hostProgram cannot be read, ERROR_PATH_NOT_FOUND when C:\OS2 is
// no directory and cannot be made, the write errors of the copy otherwise.
APIRET DosInstallCommandProcessor(const std::string& hostProgram);

// The compile of a class notebook: the OIDL file, then the SOM compiler started on it in a
// session of its own. The notebook's CompileNotebook method calls this.
#pragma once

#include "platform/dos/os2def.h"

class WPObject;

// Writes the OIDL file (makeoidl) and, when that succeeds, starts \os2\cmd.exe with the
// compiler command in a new session and returns without waiting. The compiler option records
// are taken like makeoidl's: from their slots, or loaded for the call and released again.
// 0 when the compiler was not started (makeoidl failed, SC.EXE is missing, a text would
// change the command line, or the session did not start; each has been shown in a message
// box), 1 once the session started.
ULONG compileNotebook(WPObject* somSelf);

// The steps that each class library takes to build its folder class and metaclass on WPFolder,
// and to find its own module.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/som/som.h"

// Prints "<function>: Error, bad version numbers." and raises the run time's bad-version error.
void ReportBadVersion(const char* function);
// WPFolder, or M_WPFolder for a metaclass, made if need be and found in version 1.1, with the
// class manager made first; null after the run time's error for a missing class manager or
// parent.
SOMClass* FolderParent(bool metaclass);
// A class's metaclass by name, version 0.0 (its creation function has run); null after the
// run time's error for a missing metaclass.
SOMClass* FindMetaclass(const char* name);
// The handle of the module that holds the named class in that version; NULLHANDLE when the
// system knows none.
HMODULE ModuleHandleOfClass(PCSZ className, LONG majorVersion, LONG minorVersion);

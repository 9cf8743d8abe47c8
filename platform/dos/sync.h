// Waits for what was written to reach the disk, for work that writes many files without syncs
// of their own (DosReplaceFile::Sync::Deferred) and then shows them all at once.
#pragma once

#include "platform/dos/os2def.h"

// Everything written to the file system that holds path (a DOS path of an existing file or
// directory), all at once (syncfs). ERROR_WRITE_FAULT when the disk did not take it.
APIRET DosSyncFileSystem(PCSZ path);

// The entries of the directory that holds path, so that a name just made or renamed there is
// on the disk.
APIRET DosSyncDirectoryOf(PCSZ path);

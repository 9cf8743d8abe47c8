// The current drive and the current directory of each drive, with the control program's calls.
// A process starts on drive C: with every current directory at its drive's root.
#pragma once

#include "platform/dos/os2def.h"

// Makes an existing directory the current directory of its drive (the current drive stays as
// it is, as on OS/2). ERROR_PATH_NOT_FOUND when it is not an existing directory; the path
// errors of DosResolvePath otherwise.
APIRET DosSetCurrentDir(PCSZ directory);

// The current directory of drive diskNumber (0 the current drive, 1 A:, 2 B: ...) without the
// drive and the leading backslash: "" at the root, "SOM\BIN" below it. *length holds the size
// of buffer; when it is too small the call fails with ERROR_BUFFER_OVERFLOW and sets *length to
// the size needed. ERROR_INVALID_DRIVE for a drive that is not mapped.
APIRET DosQueryCurrentDir(ULONG diskNumber, PBYTE buffer, PULONG length);

// The current drive (1 is A:) and a bit map of the mapped drives (bit 0 is A:).
APIRET DosQueryCurrentDisk(PULONG diskNumber, PULONG logicalDrives);

// Makes drive diskNumber (1 is A:) the current drive; ERROR_INVALID_DRIVE when not mapped.
APIRET DosSetDefaultDisk(ULONG diskNumber);

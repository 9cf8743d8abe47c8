// Whole-file operations of the control program: copy, delete, move, and a test for existence.
#pragma once

#include "platform/dos/os2def.h"

#define DCPY_EXISTING 0x0001  // replace a target that exists
#define DCPY_APPEND 0x0002    // append the source to the target
#define DCPY_FAILEAS 0x0004   // fail when the attributes cannot be carried over

// Copies a file byte for byte, with its permission bits and user.DOSATTRIB. The target is put
// in place atomically: on any failure it keeps what it held. ERROR_ACCESS_DENIED when the
// target exists and DCPY_EXISTING is not given, when either side is a directory (only files
// are copied), when the target is read-only, or when both name the same file;
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND for a missing source or target directory.
APIRET DosCopy(PCSZ source, PCSZ target, ULONG options);

// Deletes a file. ERROR_ACCESS_DENIED for a directory or a read-only file.
APIRET DosDelete(PCSZ path);

// Renames or moves a file or a directory within one drive (ERROR_NOT_SAME_DEVICE across
// drives). ERROR_ACCESS_DENIED when the target exists (a change of letter case alone renames),
// for a drive's root, and for a directory moved into itself.
APIRET DosMove(PCSZ source, PCSZ target);

// Whether the path names an existing file or directory.
bool DosPathExists(PCSZ path);

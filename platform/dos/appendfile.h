// Appends that reach the disk one by one, for files that grow by whole entries (a folder's
// change file beside its record): each append is synced before it returns, so what it wrote
// survives a kill or a crash, and a failed append leaves the file as it was before it.
#pragma once

#include "platform/dos/os2def.h"

#include <cstdint>
#include <string_view>

// Writes bytes at `end` of the file at path (a DOS path; a link at its end is refused) and
// syncs them (fdatasync). `end` is where the caller's whole entries end: what lies past it (a
// torn append of a writer that was killed) is cut first; 0 starts the file anew. A file that
// does not exist is made with the attributes attrFile (as DosSetPathInfo takes them; a file
// system without extended attributes makes it without), synced with its directory. On a
// failure (ERROR_DISK_FULL, ERROR_WRITE_FAULT, ...) the file is cut back to `end`, or removed
// when this call made it. *newEnd gets the end after the bytes written.
APIRET DosAppendSynced(PCSZ path, std::uint64_t end, std::string_view bytes, ULONG attrFile,
                       std::uint64_t* newEnd);

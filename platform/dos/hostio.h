// Host-side helpers shared by the DOS calls: errno to OS/2 error codes, and the one write
// primitive that every DOS file write goes through (so a simulated full disk covers them all).
// Internal to platform/dos.
#pragma once

#include <cstddef>
#include <string>

#include "platform/dos/os2def.h"

APIRET DosErrorFromErrno(int error);

// Writes all of data to fd, retrying short writes; fails with ERROR_DISK_FULL when the disk
// (real or simulated) is full, ERROR_WRITE_FAULT on any other failure.
APIRET DosHostWriteAll(int fd, const char* data, std::size_t size);

// A new name of the replace temporaries' form (DosIsReplaceTemporary), drawn at random: 64 bits,
// so that two writers in one directory practically never draw the same (temporary.cpp).
std::string DosHostTemporaryName();

// Opens a new file for writing beside the target's host path, named as a replace temporary
// (DosIsReplaceTemporary) and locked with flock(LOCK_EX) on the returned descriptor, so that
// DosRemoveStaleReplaceFiles leaves it while the descriptor (or a duplicate) is open; returns
// the fd or -1 (errno set) and the temporary's host path (temporary.cpp).
int DosHostCreateTemporary(const std::string& targetHostPath, std::string* temporaryPath);

// Flushes the directory entry of a renamed file to disk; failures are not reported.
void DosHostSyncDirectoryOf(const std::string& hostPath);

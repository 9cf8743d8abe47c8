// Host side of the attributes for the other DOS calls (open, copy, replace, listing).
// Internal to platform/dos.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/dos/attributes.h"

// The standard information of an existing host file (links followed).
APIRET DosHostQueryStatus(const std::string& hostPath, FILESTATUS3* status);

// The attributes and size of an existing host file that is no link, from the lstat just made
// of it: one read of its stored attributes; read-only by its owner's write bit when the
// process is its owner.
APIRET DosHostEntryStatus(const std::string& hostPath, const struct stat& info, ULONG* attrFile,
                          ULONG* cbFile);

// Whether the DOS view of the host file is read-only.
bool DosHostIsReadOnly(const std::string& hostPath);

// Gives the file open on toFd the permission bits and the user.DOSATTRIB of fromHostPath.
// ERROR_EAS_NOT_SUPPORTED when the attribute exists but the target cannot keep it.
APIRET DosHostCopyAttributes(const std::string& fromHostPath, int toFd);

// Gives the new file open on fd the attributes attrFile (the bits DosSetPathInfo takes) in
// user.DOSATTRIB and its permission bits, as they would be set on modelHostPath: the model's
// permission bits and, when its value is of the binary form, every field of it but the
// attributes. Without a model (no such regular file) the text form and fd's own bits.
// ERROR_INVALID_PARAMETER for other bits, ERROR_EAS_NOT_SUPPORTED where the file system keeps no
// user extended attributes.
APIRET DosHostSetAttributesOf(int fd, const std::string& modelHostPath, ULONG attrFile);

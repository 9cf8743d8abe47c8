// Host side of the attributes for the other DOS calls (open, copy, replace, listing).
// Internal to platform/dos.
#pragma once

#include <string>

#include "platform/dos/attributes.h"

// The standard information of an existing host file (links followed).
APIRET DosHostQueryStatus(const std::string& hostPath, FILESTATUS3* status);

// Whether the DOS view of the host file is read-only.
bool DosHostIsReadOnly(const std::string& hostPath);

// Gives the file open on toFd the permission bits and the user.DOSATTRIB of fromHostPath.
// ERROR_EAS_NOT_SUPPORTED when the attribute exists but the target cannot keep it.
APIRET DosHostCopyAttributes(const std::string& fromHostPath, int toFd);

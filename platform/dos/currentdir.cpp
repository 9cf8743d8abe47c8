// Current drive and directories, kept in the DOS state as text below each drive's root.
#include "platform/dos/currentdir.h"

#include <cstring>

#include "platform/dos/path.h"
#include "platform/dos/state.h"

APIRET DosSetCurrentDir(PCSZ directory) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(directory, &resolved);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists || !resolved.isDirectory) return ERROR_PATH_NOT_FOUND;
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  auto& drive = state.drives[resolved.drive - 'A'];
  if (!drive) return ERROR_INVALID_DRIVE;  // unmapped meanwhile
  // The text after the drive, colon and backslash: "C:\SOM\BIN" is kept as "SOM\BIN", and the root
  // "C:\" as "".
  drive->current = resolved.dosPath.substr(3);
  return NO_ERROR;
}

APIRET DosQueryCurrentDir(ULONG diskNumber, PBYTE buffer, PULONG length) {
  // A null buffer is accepted with a length of 0, to ask for the size. At least one byte is always
  // needed, so such a call ends in the overflow branch and never reaches the memcpy.
  if (!length || (!buffer && *length > 0)) return ERROR_INVALID_PARAMETER;
  if (diskNumber > 26) return ERROR_INVALID_DRIVE;
  std::optional<DosDriveView> view = DosViewDrive(static_cast<int>(diskNumber) - 1);
  if (!view) return ERROR_INVALID_DRIVE;
  // Counts the closing NUL: "SOM\BIN" needs 8 bytes, the root 1.
  ULONG needed = static_cast<ULONG>(view->current.size() + 1);
  if (*length < needed) {
    *length = needed;
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memcpy(buffer, view->current.c_str(), needed);
  *length = needed;
  return NO_ERROR;
}

APIRET DosQueryCurrentDisk(PULONG diskNumber, PULONG logicalDrives) {
  if (!diskNumber || !logicalDrives) return ERROR_INVALID_PARAMETER;
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  *diskNumber = static_cast<ULONG>(state.currentDrive + 1);
  ULONG map = 0;
  // With only C: and D: mapped, bits 2 and 3 are set and the map is 12.
  for (int drive = 0; drive < 26; ++drive)
    if (state.drives[drive]) map |= 1u << drive;
  *logicalDrives = map;
  return NO_ERROR;
}

APIRET DosSetDefaultDisk(ULONG diskNumber) {
  // 0 is refused here, though DosQueryCurrentDir takes it for the current drive.
  if (diskNumber < 1 || diskNumber > 26) return ERROR_INVALID_DRIVE;
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  if (!state.drives[diskNumber - 1]) return ERROR_INVALID_DRIVE;
  state.currentDrive = static_cast<int>(diskNumber - 1);
  return NO_ERROR;
}

// The drive map: each letter A to Z is either mapped to a host directory or does not exist.
// The program configures it once at start from CLASSWRIGHT_DRIVES and its --drive options;
// tests map temporary directories and reset the whole DOS state between cases.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/os2def.h"

// Configures the drives for a program run. Each spec is "L=DIR" (letter in either case, DIR a
// directory); the specs of CLASSWRIGHT_DRIVES ("C=/a;D=/b") come first and the command
// line's then override them letter by letter; a letter given twice within one of them is an
// error that names both specs. The variable names existing directories; a command line's
// directory that does not exist yet is created when every spec is good (its parent must
// exist). When neither maps C:, C: is the default directory (DosDefaultDriveC), created when
// missing. Afterwards the current drive is C:, every current directory is the root of its
// drive, and the environment is loaded from C:\CONFIG.SYS. On a bad spec the drives do not
// change, false is returned and *error says why in one line.
bool DosConfigureDrives(const std::vector<std::string>& commandLineSpecs, std::string* error);

// Maps one letter to an existing host directory (kept in canonical form); the drive's current
// directory becomes its root. ERROR_INVALID_DRIVE for a letter outside A-Z,
// ERROR_PATH_NOT_FOUND when the directory does not exist, ERROR_INVALID_NAME when it contains
// ';' (it could not be passed on in CLASSWRIGHT_DRIVES).
APIRET DosMapDrive(char letter, const std::string& hostDirectory);

// Unmaps every drive, makes C: the current drive, empties the environment and ends a
// simulated full disk: the state of a process that has configured nothing.
void DosResetState();

// The drive map as a CLASSWRIGHT_DRIVES value ("C=/a;D=/b", letters in order), for a child.
std::string DosDriveMapText();

// The host directory of a mapped drive; empty when the letter is not mapped.
std::string DosDriveRoot(char letter);

// $XDG_DATA_HOME/classwright/drive_c, or ~/.local/share/classwright/drive_c when the variable
// is unset, empty or not absolute. Empty when no home directory is known either.
std::string DosDefaultDriveC();

// DOS paths: parsing, resolution against the drive map and conversions to and from host paths.
//
// A path is absolute ("C:\a\b"), drive-relative ("\a\b") or relative to the current directory
// of its drive ("a\b", "D:x"); '/' separates as '\' does. "." and ".." are resolved on the text
// and ".." at a drive's root stays there. Each component is looked up ignoring ASCII letter case:
// an exact match wins, else the first case-insensitive match in byte order; a component that
// does not exist keeps its spelling, so new names are created as spelled. Case-insensitive
// look-ups use an index of each directory's names that is checked against the directory every
// time (nameindex.h). A symbolic link on the way must lead to a place inside its drive's
// directory, so no DOS path reaches the host outside the mapped directories.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

// Whether the last component, when it is a symbolic link, is followed (open, query) or taken
// as the link itself (delete, move).
enum class DosFinalLink { Follow, Keep };

struct DosResolvedPath {
  char drive = 0;            // 'A'..'Z'
  std::string dosPath;       // "C:\SOM\WPOBJECT.MTH": existing parts spelled as on the disk
  std::string hostPath;      // the absolute host path it stands for
  std::string driveRoot;     // host directory of the drive
  bool exists = false;       // the whole path exists on the host
  bool parentExists = false; // the directory that holds (or would hold) it exists
  bool isDirectory = false;  // it exists and is a directory
  bool isRoot() const { return dosPath.size() == 3; }
};

// Resolves a DOS path. Errors: ERROR_INVALID_NAME (empty text, a character that a DOS name
// cannot hold, a leading "\\"), ERROR_FILENAME_EXCED_RANGE (the text or the full path longer
// than CCHMAXPATH - 1 characters, a component longer than CCHMAXPATHCOMP - 1, a host path
// longer than the host takes),
// ERROR_INVALID_DRIVE (no letter before ':' or an unmapped drive), ERROR_ACCESS_DENIED (a
// symbolic link that leads outside its drive or nowhere).
APIRET DosResolvePath(PCSZ path, DosResolvedPath* resolved,
                      DosFinalLink finalLink = DosFinalLink::Follow);

// Resolves one name inside a directory that DosResolvePath found existing, by the same rules
// and with the same result as resolving the joined path, without looking at the directory's
// own components again. ERROR_INVALID_PARAMETER when the directory does not exist or is no
// directory; ERROR_INVALID_NAME for a name that is no single valid component.
APIRET DosResolveChild(const DosResolvedPath& directory, PCSZ name, DosResolvedPath* resolved,
                       DosFinalLink finalLink = DosFinalLink::Follow);

// Whether a name can be one component of a DOS path: not empty, "." or "..", no character
// that a DOS name cannot hold, at most CCHMAXPATHCOMP - 1 characters.
bool DosIsComponentName(const std::string& name);

// The host path of a DOS path (the same rules and errors as DosResolvePath).
APIRET DosPathToHost(PCSZ dosPath, std::string* hostPath);

// The DOS path of an absolute host path inside a mapped drive (the drive with the longest
// matching directory). ERROR_PATH_NOT_FOUND when it lies outside every drive,
// ERROR_INVALID_NAME when a component is no valid DOS name, ERROR_FILENAME_EXCED_RANGE when
// the DOS path would be too long.
APIRET DosPathFromHost(const std::string& hostPath, std::string* dosPath);

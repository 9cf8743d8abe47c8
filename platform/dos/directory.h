// Directories: make, remove and list them.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/os2def.h"

class DosDirectoryLock;
struct DosResolvedPath;

// Makes a directory, named as spelled. extendedAttributes must be null (no EAs are given on
// creation here). ERROR_ACCESS_DENIED when the name exists, ERROR_PATH_NOT_FOUND when the
// directory that would hold it does not.
APIRET DosCreateDir(PCSZ path, PVOID extendedAttributes);
// The same for a path the caller has just resolved (DosFinalLink::Keep).
APIRET DosCreateDir(const DosResolvedPath& resolved);

// Removes an empty directory. ERROR_PATH_NOT_FOUND when it is no existing directory,
// ERROR_ACCESS_DENIED when it is not empty or is a drive's root, ERROR_CURRENT_DIRECTORY when
// it is the current directory of its drive.
APIRET DosDeleteDir(PCSZ path);

// Makes a new directory inside `directory` under a replace temporary's name
// (DosIsReplaceTemporary), which no listing shows, and holds it with `lock` (a DosDirectoryLock
// on it) from before it returns: what must appear whole is made in it and then renamed into
// place in one step (DosMove), and a directory whose lock is free was left by a maker that is
// gone (where the file system keeps no locks, `lock` stays unheld). *path gets its DOS path.
// The errors of DosCreateDir and DosDirectoryLock::acquire.
APIRET DosCreateTemporaryDir(PCSZ directory, std::string* path, DosDirectoryLock* lock);

struct DosDirEntry {
  std::string name;  // as spelled on the disk
  ULONG attrFile;    // FILE_* bits, FILE_DIRECTORY for a directory
  ULONG cbFile;
  bool isLink;       // a symbolic link (inside the drive), attributes of what it leads to
};

// Lists the entries of a directory (without "." and ".."), sorted by name in byte order.
// Names that no DOS path can reach are left out: host names with characters that a DOS name
// cannot hold, and links that lead outside the drive or nowhere; so are replace temporaries
// (DosIsReplaceTemporary).
APIRET DosListDirectory(PCSZ path, std::vector<DosDirEntry>* entries);

// What a name is, as its directory entry tells (d_type), without looking at the name itself.
enum class DosNameKind { File, Directory, Link, Unknown };

struct DosDirName {
  std::string name;  // as spelled on the disk
  DosNameKind kind;
};

// The names of a directory that DosResolvePath found existing, in the directory's own order,
// each with the kind its entry gives: the call reads the directory and nothing per name, so it
// costs the same whatever the names are. Left out as DosListDirectory leaves them out: names
// that no DOS path component can hold and replace temporaries. What a link leads to, or what a
// name of kind Unknown (a file system that does not tell) is, the caller learns by resolving
// the names it uses (DosResolveChild), which refuses a link that leaves the drive.
// ERROR_PATH_NOT_FOUND when the directory does not exist or is no directory.
APIRET DosListNames(const DosResolvedPath& directory, std::vector<DosDirName>* names);

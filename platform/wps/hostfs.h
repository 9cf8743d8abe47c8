// Host-side work of the shell on the files behind DOS paths: what a file is on the disk now,
// new files that never replace another program's, symbolic links (shadows), the names in a
// directory, walks and copies of whole trees. Internal to platform/wps.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/dos/path.h"
#include "platform/wps/wpobject.h"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

// What a host file or directory is on the disk now: another inode (a file replaced), another
// size or another modification or change time shows that it changed. A missing file's
// identity is that of none (exists false).
struct WpsFileIdentity {
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;
  bool operator==(const WpsFileIdentity&) const = default;
};
// The identity of the entry itself (a link is not followed).
WpsFileIdentity WpsIdentityOf(const std::string& hostPath);
// The identity of what a stat of it gave.
WpsFileIdentity WpsIdentityOf(const struct stat& info);

// Resolves a DOS path without following a link at its end; true when it exists.
bool WpsResolveExisting(const std::string& path, DosResolvedPath* resolved);
bool WpsIsHostLink(const std::string& hostPath);
// Every name in a host directory (also those no DOS path reaches), so that a new name never
// meets an old one.
std::vector<std::string> WpsHostNames(const std::string& hostDirectory);
// The entries of a host directory in the order the disk gives them, each with whether it is
// a symbolic link or a directory (a link is no directory, whatever it leads to).
struct WpsHostEntry {
  std::string name;
  bool isLink = false;
  bool isDirectory = false;
};
std::vector<WpsHostEntry> WpsHostEntries(const std::string& hostDirectory);
// Makes a new empty file at the DOS path, never opening one that is there (another program
// may have just made it): ERROR_FILE_EXISTS then.
APIRET WpsCreateNewFile(const std::string& path);
// A relative symbolic link at linkHost that leads to targetHost; false when it cannot be made
// (also when something is at linkHost).
bool WpsMakeLink(const std::string& targetHost, const std::string& linkHost);
// Where the link at linkHost leads (an absolute host path, not resolved further).
std::string WpsLinkTarget(const std::string& linkHost);
// Whether the host path is `root` or lies inside it.
bool WpsWithin(const std::string& hostPath, const std::string& root);
// The length of the longest path inside a host directory, relative to it ("a/b" is 3), of
// its objects and of the record files that it and every folder inside keep (replace
// temporaries do not count).
std::size_t WpsLongestInside(const std::string& hostDirectory);
// Walks a host directory tree without following links: `visit` gets every entry's host path
// and whether it is a symbolic link.
void WpsWalkTree(const std::string& hostDirectory,
                 const std::function<void(const std::string& path, bool isLink)>& visit);
// The value of KEY in a setup string "KEY=VALUE;...", empty when it is not there.
std::string WpsSetupValue(PCSZ setup, const std::string& key);
// Copies a file, a link or a directory with all it holds; on failure nothing of the copy is
// left.
bool WpsCopyStorage(const std::string& source, const std::string& target, WpsStorage storage);

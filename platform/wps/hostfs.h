// Host-side work of the shell on the files behind DOS paths: symbolic links (shadows), the
// names in a directory, copies of whole trees. Internal to platform/wps.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/dos/path.h"
#include "platform/wps/wpobject.h"

#include <string>
#include <vector>

// Resolves a DOS path without following a link at its end; true when it exists.
bool WpsResolveExisting(const std::string& path, DosResolvedPath* resolved);
bool WpsIsHostLink(const std::string& hostPath);
// Every name in a host directory (also those no DOS path reaches), so that a new name never
// meets an old one.
std::vector<std::string> WpsHostNames(const std::string& hostDirectory);
// A relative symbolic link at linkHost that leads to targetHost.
bool WpsMakeLink(const std::string& targetHost, const std::string& linkHost);
// Where the link at linkHost leads (an absolute host path, not resolved further).
std::string WpsLinkTarget(const std::string& linkHost);
// The symbolic links of a drive (searched without following links) that lead to hostPath or
// to something inside it: the shadows of an object.
std::vector<std::string> WpsLinksInto(const std::string& driveRoot, const std::string& hostPath);
// The value of KEY in a setup string "KEY=VALUE;...", empty when it is not there.
std::string WpsSetupValue(PCSZ setup, const std::string& key);
// Copies a file, a link or a directory with all it holds; on failure nothing of the copy is
// left.
bool WpsCopyStorage(const std::string& source, const std::string& target, WpsStorage storage);

// What a host child of the platform gets from its parent: the DOS environment, the drive map
// in CLASSWRIGHT_DRIVES, and CLASSWRIGHT_DOS_ENVIRONMENT=1, the mark that tells a command
// processor that its process environment is a DOS environment (and not a host one, as when a
// person starts it from a host shell). It starts in the host directory of the current DOS
// directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cmd {

inline constexpr const char* kDriveMapVariable = "CLASSWRIGHT_DRIVES";
inline constexpr const char* kDosEnvironmentMark = "CLASSWRIGHT_DOS_ENVIRONMENT";

// The child's environment: the DOS entries (any drive map or mark among them replaced, any
// status report request left out) and the platform's two entries.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& dosEnvironment);

// The DOS environment that a parent of the platform passed in a process environment (the
// platform's entries and a status report request taken out); nullopt when the environment
// does not carry the mark.
std::optional<std::vector<std::string>> InheritedDosEnvironment(char** processEnvironment);

// The host directory of the current directory of the current drive; empty when none.
std::string CurrentHostDirectory();

// Makes the DOS directory of a host directory the current drive and directory, when the host
// directory lies inside a mapped drive; false otherwise (nothing changes then).
bool EnterHostDirectory(const std::string& hostDirectory);

}  // namespace cmd

// Case-insensitive look-up of names in host directories without reading a directory again for
// every look-up. Internal to platform/dos.
//
// A directory's names are read once into an index (the name with ASCII letters upper-cased ->
// the smallest spelling by strcmp among the names that differ only in case). The index stays
// valid while the directory is unchanged: every look-up checks the directory's device, inode
// and modification time in nanoseconds, so a change by any process shows at once. An index
// read while the directory's modification time is too recent to trust (a change within the
// same tick of the file system's clock would leave the time as it is) serves that one look-up
// only. The indexes of the most recently used directories are kept.
#pragma once

#include <optional>
#include <string>

// The name in directory (an absolute host path) that equals name when ASCII letter case is
// ignored; nullopt when there is none or the directory cannot be read.
std::optional<std::string> DosFindNameIgnoringCase(const std::string& directory,
                                                   const std::string& name);

// Drops the index of the directory that holds hostPath, after this process changed it.
void DosForgetNameIndexOf(const std::string& hostPath);

// Drops the index of directory itself.
void DosForgetNameIndex(const std::string& directory);

// Where a module's shared object lies: module names and the modules directory.
#pragma once

#include "platform/dos/os2def.h"

#include <sys/stat.h>

#include <string>

namespace som_modules {

// NO_ERROR for a plain module name; ERROR_INVALID_NAME for an empty name or one that would
// name a path ("/", "\", ":" or ".."), ERROR_FILENAME_EXCED_RANGE for an over-long one.
APIRET checkModuleName(const char* name);

// Compares ASCII letters without regard to case, as module names are compared.
bool sameModuleName(const std::string& a, const char* b);

// The host path of lib<name>.so in the modules directory: an exact match of the file name,
// else the first match without regard to letter case in byte order; empty when none. *info,
// when given, gets the file's stat (links followed).
std::string findModuleFile(const std::string& directory, const char* name,
                           struct stat* info = nullptr);

}  // namespace som_modules

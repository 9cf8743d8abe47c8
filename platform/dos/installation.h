// Where the running program is installed. An installed program keeps its files in one layout
// relative to its own file, so the installed tree works wherever it is put:
//   <prefix>/bin                   the program and the command processor
//   <prefix>/lib/classwright       the modules
//   <prefix>/share/classwright     the data (SOM\ method lists, help\ libraries)
// The build tree has the same layout except for the modules, which sit beside the programs in
// <build>/bin. Nothing is ever looked up through the build or source tree by its path.
#pragma once

#include <string>

// The directory of the running program (/proc/self/exe); empty when it cannot be read.
std::string DosQueryProgramDirectory();

// The modules directory: CLASSWRIGHT_MODULES when set; else <program dir>/../lib/classwright
// when that is a directory (an installed program), else the program's own directory.
std::string DosQueryInstalledModuleDirectory();

// The data directory: CLASSWRIGHT_DATA when set, else <program dir>/../share/classwright;
// empty when the program's directory is not known.
std::string DosQueryInstalledDataDirectory();

// The host path of a program installed beside this one (classwright-cmd); empty when the
// program's directory is not known.
std::string DosQueryInstalledProgram(const std::string& name);

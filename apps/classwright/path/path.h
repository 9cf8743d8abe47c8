// `classwright path PATH` and `classwright path --dos PATH`: the host path that a DOS path
// stands for, and the DOS path of a host path, on the drives of --drive and
// CLASSWRIGHT_DRIVES. A host program that a DOS program's place serves (a compiler bridge at
// C:\SOM\BIN\SC.EXE) is given DOS paths and turns them into host paths with it.
//
// A DOS path is resolved as every command resolves it (platform/dos/path.h): a path without a
// drive is on C:, and a relative one starts at its drive's root, since the program's current
// directories are the drives' roots ("D:" is D:'s root). The names that exist are spelled as on
// the disk, the first one that does not and all after it as given, so the host path of a file
// still to be made lies in the directory that will hold it. A relative host path is taken
// from the current directory.
#pragma once

#include <string>

namespace pathcommand {

enum class Direction { ToHost, ToDos };

// Prints the converted path on standard output. 0 when it was printed; 1 after one line on
// standard error when the path is no valid path, is too long, names a drive that is not mapped
// or (a host path) lies outside every drive; 2 when no path is named.
int run(const std::string& path, Direction direction);

}  // namespace pathcommand

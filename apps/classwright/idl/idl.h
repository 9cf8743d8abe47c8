// `classwright idl PATH... [--all FOLDER] [--output DIR]`: the SOM IDL file of each class
// notebook (quillery/generate/makeidl.h), `<stem>.idl` in page 1's output directory or in
// DIR, or printed on standard output for "-". What IDL cannot carry, and what is missing, goes
// to standard error as "DOS PATH: warning: what" and "DOS PATH: error: what".
#pragma once

#include <string>
#include <vector>

namespace idl {

// Exports the notebooks at the paths, then those of each folder tree, each once. Returns 0
// when every file was written whole with nothing mandatory missing; 1 when one was not; 2
// when nothing is named, a path names no notebook or a tree none, the output directory is
// no valid path, or the shell does not start.
int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        const std::string& output);

}  // namespace idl

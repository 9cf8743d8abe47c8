// `classwright check PATH... [--all FOLDER] [--against FILE.csc]`: what a compile of each
// class notebook would write, checked without writing anything or starting a compiler
// (quillery/check/notebookcheck.h). One line per problem on standard output,
// "DOS PATH: Page title: what is wrong, and how to mend it".
#pragma once

#include <string>
#include <vector>

namespace check {

// Checks the notebooks at the paths, then those of each folder tree, each once. The release
// order is compared with the class in the OIDL file `against` (a host or DOS path) when it is
// given, else with each notebook's own OIDL file as a compile would find it. Returns 0 when
// no problem was found; 1 when one was, or when `against` is no valid class definition (the
// reader's lines on standard error); 2 when nothing is named, a path names no notebook or a
// tree none, or the shell does not start.
int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        const std::string& against);

}  // namespace check

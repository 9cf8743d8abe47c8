// `classwright compile`: class notebooks compiled without a display, each as its "Com~pile"
// menu item compiles it. The shell starts headless on the terminal driver; the notebook's
// CompileNotebook writes the OIDL file and starts the compiler's session with the compile's
// own command line, which runs in the foreground with its output on standard output. Message
// boxes go to standard error as one line each, and so does one line for every notebook that
// did not compile.
#pragma once

#include <string>
#include <vector>

namespace compile {

// Compiles the class notebooks at the DOS paths, then every class notebook in each folder
// tree (as apps/classwright/notebooks/notebooks.h finds them). Each notebook is compiled
// once, where it comes first. With check, each is checked first (quillery/check), the lines
// on standard error, and a notebook with an error is not compiled. Returns 0 when every
// notebook compiled and its compiler succeeded, 1 when one did not (or a path names nothing,
// or no class notebook, or a tree holds none), 2 when nothing is named or the shell does not
// start.
int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        bool check);

}  // namespace compile

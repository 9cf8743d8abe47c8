// `classwright oidl PATH`: the OIDL file that a compile of a class notebook would write,
// printed byte for byte (CR LF kept) on standard output, so that a person can diff or review
// it before compiling; nothing is written. The OIDL writer's message boxes go to standard
// error, one line each.
#pragma once

#include <string>

namespace oidl {

// 0 when the file was printed whole; 1 when the writer reported a failure (a message said
// why) or standard output could not take it; 2 when the path names no class notebook or the
// shell does not start.
int run(const std::string& notebook);

}  // namespace oidl

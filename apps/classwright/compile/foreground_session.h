// A session run in the foreground of a terminal, as `classwright compile` runs the compiler's:
// the program runs as a host process with standard input empty and standard output and error
// on the caller's descriptor, and is waited for without a time limit. The command processor
// is asked for its status report (platform/dos/cmd/statusreport.h), since the processor's own
// exit status is that of the line's last command.
#pragma once

#include <optional>
#include <string>

namespace compile {

struct ForegroundRun {
  bool ran = false;             // the program ran to its end
  std::string problem;          // why it did not run
  int status = 0;               // its exit status, or 128 + the signal that ended it
  std::optional<int> reported;  // the processor's status report; none when it wrote none

  // Whether every command of the session succeeded.
  bool succeeded() const { return ran && reported == 0; }
};

// Runs program (a DOS path) with argv = { program, inputs }, in the DOS environment with the
// drive map, in the current DOS directory, as DosRunSession does, but with its output on
// outputFd as it comes.
ForegroundRun RunForegroundSession(const std::string& program, const std::string& inputs,
                                   int outputFd);

}  // namespace compile

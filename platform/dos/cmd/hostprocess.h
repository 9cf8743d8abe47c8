// Host processes started with an argument vector and an environment of their own, never
// through a shell: the command processor's programs and the programs of sessions.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace cmd {

struct HostCommand {
  std::string program;                   // absolute host path
  std::vector<std::string> arguments;    // the argument vector, argv[0] first
  std::vector<std::string> environment;  // "NAME=VALUE" entries, the whole environment
  std::string directory;                 // working directory; empty keeps the caller's
};

struct HostOutcome {
  int startError = 0;     // errno of a start that failed (ENOEXEC: not a host executable)
  int status = 0;         // exit status, or 128 + the signal that ended it
  bool timedOut = false;  // killed at the time limit
  std::string output;     // standard output and error, in the order written (captured runs)
};

// Runs the program with the caller's standard input, output and error and waits for it.
HostOutcome RunHostProcess(const HostCommand& command);

// Runs the program with standard input empty and standard output and error both on outputFd
// (as written, in one stream) and waits for it.
HostOutcome RunHostProcessTo(const HostCommand& command, int outputFd);

// Runs the program in a process group of its own with standard input empty and standard
// output and error collected; at the time limit the whole group is killed.
HostOutcome RunHostProcessCaptured(const HostCommand& command,
                                   std::chrono::milliseconds timeLimit);

}  // namespace cmd

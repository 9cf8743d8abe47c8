// Runs the classwright program as a person would from a shell, on a fresh drive C: of its
// own, and captures what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/host_files.h"

namespace testsupport {

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output and standard error
};

// Runs a command line made of fixed paths of the build and the test's own temporary paths,
// to its end; what it prints on standard output is captured.
inline ProgramRun RunCommandLine(const std::string& command) {
  ProgramRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// program and arguments come from fixed paths of the build only; prefix goes before the
// program (an `env ...` that changes its environment).
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                             const std::string& prefix = {}) {
  char drive[] = "/tmp/classwright-run-XXXXXX";
  if (::mkdtemp(drive) == nullptr) return {};
  ProgramRun run = RunCommandLine(prefix + "'" + program + "' --drive C=" + drive + " " +
                                  arguments + " 2>&1");
  std::filesystem::remove_all(drive);
  return run;
}

}  // namespace testsupport

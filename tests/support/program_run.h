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

// program and arguments come from fixed paths of the build only; prefix goes before the
// program (an `env ...` that changes its environment).
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                             const std::string& prefix = {}) {
  char drive[] = "/tmp/classwright-run-XXXXXX";
  if (::mkdtemp(drive) == nullptr) return {};
  std::string command =
      prefix + "'" + program + "' --drive C=" + drive + " " + arguments + " 2>&1";
  ProgramRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove_all(drive);
  return run;
}

}  // namespace testsupport

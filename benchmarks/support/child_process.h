// A program run to its end as a new process, the way a person's shell starts it: an argument
// vector, no shell between, its output thrown away. The benchmarks of whole program runs time
// this.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

// Runs the program to its end; its exit status, or -1 when it did not start or end.
inline int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A benchmark whose iteration is one run of the program; a first run outside the timing must
// succeed.
inline void TimeProgram(benchmark::State& state, const std::vector<std::string>& arguments) {
  if (RunProgram(arguments) != 0) state.SkipWithError("the program failed");
  for (auto _ : state) benchmark::DoNotOptimize(RunProgram(arguments));
}

}  // namespace benchsupport

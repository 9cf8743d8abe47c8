// The start of the program's headless commands, each a new process, beside /bin/echo: the
// command processor on "/c echo hi", and an empty script run on a drive that is laid out
// already (the start of the shell). Real time: the waiting parent uses almost no CPU. The
// reporter prints how many times slower each is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A drive laid out by a first run, and an empty script; removed at the end.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/classwright-startup-bench-XXXXXX";
    base_ = ::mkdtemp(pattern);
    std::ofstream(script()) << "";
    fs::create_directories(base_ / "c");
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }
  std::string drive() const { return "C=" + (base_ / "c").string(); }
  std::string script() const { return (base_ / "empty.script").string(); }

 private:
  fs::path base_;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// Runs a program to its end with its output thrown away; its exit status, or -1.
int RunProgram(const std::vector<std::string>& arguments) {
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

void Run(benchmark::State& state, const std::vector<std::string>& arguments) {
  if (RunProgram(arguments) != 0) state.SkipWithError("the program failed");
  for (auto _ : state) benchmark::DoNotOptimize(RunProgram(arguments));
}

void BM_Echo(benchmark::State& state) { Run(state, {"/bin/echo", "hi"}); }
void BM_CommandProcessor(benchmark::State& state) {
  Run(state, {CLASSWRIGHT_PROGRAM, "--drive", TheScratch().drive(), "cmd", "/c echo hi"});
}
void BM_EmptyScript(benchmark::State& state) {
  Run(state, {CLASSWRIGHT_PROGRAM, "--drive", TheScratch().drive(), "run", TheScratch().script()});
}
BENCHMARK(BM_Echo)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandProcessor)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyScript)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_CommandProcessor", "BM_Echo", "at most 3 wanted",
                      "classwright cmd \"/c echo hi\" / /bin/echo hi");
  reporter.printRatio("BM_EmptyScript", "BM_Echo", "at most 3 wanted",
                      "classwright run of an empty script / /bin/echo hi");
  benchmark::Shutdown();
  return 0;
}

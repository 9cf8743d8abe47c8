// The start of the program's headless commands, each a new process, beside /bin/echo: the
// command processor on "/c echo hi", and an empty script run on a drive that is laid out
// already (the start of the shell). Real time: the waiting parent uses almost no CPU. The
// reporter prints how many times slower each is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/support/child_process.h"
#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::TimeProgram;

// A drive laid out by a first run, and an empty script; removed at the end.
class Scratch {
 public:
  Scratch() {
    std::ofstream(script()) << "";
    fs::create_directories(dir_.path() / "c");
  }
  std::string drive() const { return "C=" + (dir_.path() / "c").string(); }
  std::string script() const { return (dir_.path() / "empty.script").string(); }

 private:
  benchsupport::ScratchDirectory dir_{"/tmp/classwright-startup-bench-XXXXXX"};
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void BM_Echo(benchmark::State& state) { TimeProgram(state, {"/bin/echo", "hi"}); }
void BM_CommandProcessor(benchmark::State& state) {
  TimeProgram(state, {CLASSWRIGHT_PROGRAM, "--drive", TheScratch().drive(), "cmd", "/c echo hi"});
}
void BM_EmptyScript(benchmark::State& state) {
  TimeProgram(state,
              {CLASSWRIGHT_PROGRAM, "--drive", TheScratch().drive(), "run", TheScratch().script()});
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

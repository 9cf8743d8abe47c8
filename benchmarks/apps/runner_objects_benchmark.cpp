// Objects made and unmade through the script runner, as a person's scripts do: for a folder
// of N objects, one `classwright run` each of N creates of data files in a folder, N moves of
// them to a second folder, N shadows of them in a third, and N deletes (each confirmed), one
// command per object and a whole program start per script. Each repetition starts from empty
// folders; the time of every script is kept per object as a counter, and the reporter prints
// how the time per object at the largest size compares with that at 100. The largest size
// is 10,000, or CLASSWRIGHT_BENCHMARK_TOP for quicker runs. Real time: the waiting parent
// uses almost no CPU.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
using Clock = std::chrono::steady_clock;

constexpr int kSmall = 100;
const char* const kPhases[] = {"create", "move", "shadow", "delete"};

int TopSize() {
  const char* top = std::getenv("CLASSWRIGHT_BENCHMARK_TOP");
  int n = top != nullptr ? std::atoi(top) : 0;
  return n > kSmall ? n : 10000;
}

// "Object 7" in a folder of the desktop, as a script's quoted DOS path.
std::string InFolder(const char* folder, int i = -1) {
  std::string path = std::string("\"C:\\\\DESKTOP\\\\") + folder;
  if (i >= 0) path += "\\\\Object " + std::to_string(i);
  return path + "\"";
}

// A drive laid out by a first run and the four scripts of one size; removed at the end.
class Drive {
 public:
  explicit Drive(int n) {
    fs::create_directories(dir_.path() / "c");
    std::ofstream(script("empty")) << "";
    std::ofstream create(script("create")), move(script("move")), shadow(script("shadow")),
        remove(script("delete"));
    for (int i = 0; i < n; ++i) {
      create << "create WPDataFile \"Object " << i << "\" in " << InFolder("From") << "\n";
      move << "move " << InFolder("From", i) << " to " << InFolder("To") << "\n";
      shadow << "shadow " << InFolder("To", i) << " in " << InFolder("Links") << "\n";
      remove << "answer yes\ndelete " << InFolder("To", i) << "\n";
    }
  }
  std::string script(const std::string& name) const {
    return (dir_.path() / (name + ".script")).string();
  }
  // The three folders empty again, and the disk's writeback of the run before done.
  void emptyFolders() const {
    for (const char* folder : {"From", "To", "Links"}) {
      fs::path dir = dir_.path() / "c" / "DESKTOP" / folder;
      fs::remove_all(dir);
      fs::create_directories(dir);
    }
    ::sync();
  }
  int run(const std::string& name) const {
    return benchsupport::RunProgram(
        {CLASSWRIGHT_PROGRAM, "--drive", "C=" + (dir_.path() / "c").string(), "run", script(name)});
  }

 private:
  benchsupport::ScratchDirectory dir_{"/tmp/classwright-runner-bench-XXXXXX"};
};

void BM_Objects(benchmark::State& state, int n) {
  Drive drive(n);
  if (drive.run("empty") != 0) state.SkipWithError("the program failed");
  double seconds[std::size(kPhases)] = {};
  for (auto _ : state) {
    drive.emptyFolders();
    double total = 0;
    for (size_t p = 0; p < std::size(kPhases); ++p) {
      auto start = Clock::now();
      if (drive.run(kPhases[p]) != 0) state.SkipWithError(kPhases[p]);
      double s = std::chrono::duration<double>(Clock::now() - start).count();
      seconds[p] += s;
      total += s;
    }
    state.SetIterationTime(total / n);
  }
  for (size_t p = 0; p < std::size(kPhases); ++p)
    state.counters[kPhases[p]] = benchmark::Counter(
        seconds[p] / n, benchmark::Counter::kAvgIterations);
}

std::string Name(int n) { return "Objects/" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
  const int top = TopSize();
  for (int n : {kSmall, top})
    benchmark::RegisterBenchmark(Name(n).c_str(), BM_Objects, n)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::string at = " at " + std::to_string(top) + " / at " + std::to_string(kSmall);
  for (const char* phase : kPhases)
    reporter.printRatio(Name(top) + ":" + phase, Name(kSmall) + ":" + phase, "at most 2 wanted",
                        std::string("classwright run, time per ") + phase + at);
  reporter.printRatio(Name(top), Name(kSmall), "at most 2 wanted",
                      "classwright run, time per object of the four scripts" + at);
  benchmark::Shutdown();
  return 0;
}

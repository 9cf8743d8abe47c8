// The listing of a folder of 10,000 plain files through the script runner, as a person's
// script lists it: `classwright run` of one `ls` command, less an empty script run on the same
// drive (the program's start), beside `ls -l` of the same directory. Real time: the waiting
// parent uses almost no CPU. The reporter prints how many times slower the listing is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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

constexpr int kFiles = 10000;

// A drive with a folder of plain files on its desktop, laid out by a first run, and the two
// scripts; removed at the end.
class Drive {
 public:
  Drive() {
    fs::create_directories(folder());
    for (int i = 0; i < kFiles; ++i) {
      std::string name = folder() + "/file" + std::to_string(i) + ".txt";
      int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd >= 0) ::close(fd);
    }
    std::ofstream(script("empty")) << "";
    std::ofstream(script("ls")) << "ls \"C:\\\\DESKTOP\\\\Files\"\n";
  }
  std::string folder() const { return (dir_.path() / "c" / "DESKTOP" / "Files").string(); }
  std::vector<std::string> run(const std::string& name) const {
    return {CLASSWRIGHT_PROGRAM, "--drive", "C=" + (dir_.path() / "c").string(), "run",
            script(name)};
  }

 private:
  std::string script(const std::string& name) const {
    return (dir_.path() / (name + ".script")).string();
  }
  benchsupport::ScratchDirectory dir_{"/tmp/classwright-listing-bench-XXXXXX"};
};

Drive& TheDrive() {
  static Drive drive;
  return drive;
}

void BM_LsLong(benchmark::State& state) {
  TimeProgram(state, {"/bin/ls", "-l", TheDrive().folder()});
}
void BM_EmptyScript(benchmark::State& state) { TimeProgram(state, TheDrive().run("empty")); }
void BM_ListScript(benchmark::State& state) { TimeProgram(state, TheDrive().run("ls")); }
BENCHMARK(BM_LsLong)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyScript)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScript)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double list = reporter.value("BM_ListScript");
  double empty = reporter.value("BM_EmptyScript");
  double plain = reporter.value("BM_LsLong");
  if (list > 0 && empty > 0 && plain > 0)
    std::printf("classwright run of \"ls\" less an empty run / ls -l, %d files: %.2f (at most 1.5 "
                "wanted)\n",
                kFiles, (list - empty) / plain);
  benchmark::Shutdown();
  return 0;
}

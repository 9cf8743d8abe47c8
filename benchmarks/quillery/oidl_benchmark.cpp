// Writing the OIDL file of a notebook with full tables (10240 new methods, 10240 overrides,
// 10240 variables, 20480 release order entries, all held in their slots as open pages hold
// them) beside plain buffered host I/O of the same bytes: written with stdio and synced like
// the OIDL writer's atomic replace; and the IDL file of the same notebook beside its OIDL file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/file.h"
#include "quillery/generate/makeidl.h"
#include "quillery/generate/makeoidl.h"
#include "benchmarks/quillery/full_notebook.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook& Scratch() {
  static ScratchNotebook scratch;
  return scratch;
}

void OidlFile(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  for (auto _ : state)
    if (!makeoidl(notebook)) state.SkipWithError("makeoidl failed");
  state.counters["bytes"] =
      static_cast<double>(testsupport::ReadHostFile(Scratch().hostD() + "/full.csc").size());
}

void IdlFile(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  std::size_t problems = 0;
  for (auto _ : state) {
    IdlExport result = makeidl(notebook);
    if (!result.written) state.SkipWithError("makeidl failed");
    problems = result.problems.size();
  }
  state.counters["warnings"] = static_cast<double>(problems);
}

void OidlPlain(benchmark::State& state) {
  std::string bytes = testsupport::ReadHostFile(Scratch().hostD() + "/full.csc");
  std::string path = Scratch().hostD() + "/plain.csc";
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
    ::fsync(::fileno(out));
    std::fclose(out);
  }
}

// The same bytes through the atomic replace alone, in binary mode: what the replace costs
// beside the plain write, apart from gathering the sections.
void OidlReplace(benchmark::State& state) {
  std::string bytes = testsupport::ReadHostFile(Scratch().hostD() + "/full.csc");
  for (auto _ : state) {
    DosReplaceFile replace;
    replace.open("D:\\replace.csc", DosMode::Binary);
    replace.file().write(bytes.data(), bytes.size());
    if (replace.commit() != NO_ERROR) state.SkipWithError("the replace failed");
  }
}

BENCHMARK(OidlFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OidlPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(OidlReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(IdlFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (!Scratch().ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    return 1;
  }
  FillSlots(Scratch().notebook());
  // The plain run writes the bytes of the OIDL file, so the file is made once beforehand.
  if (!makeoidl(Scratch().notebook())) {
    std::fprintf(stderr, "the OIDL file could not be written\n");
    return 1;
  }
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("OidlFile", "OidlPlain");
  reporter.printRatio("OidlReplace", "OidlPlain", "the atomic replace alone");
  reporter.printRatio("IdlFile", "OidlFile");
  benchmark::Shutdown();
  return 0;
}

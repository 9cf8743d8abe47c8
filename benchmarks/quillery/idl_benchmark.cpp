// Writing the IDL file of a notebook with full tables (10240 new methods, 10240 overrides,
// 10240 variables, 20480 release order entries, all held in their slots as open pages hold
// them) beside the OIDL writer on the same notebook, both through the atomic replace.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchmarks/quillery/full_notebook.h"
#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "quillery/generate/makeidl.h"
#include "quillery/generate/makeoidl.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook& Scratch() {
  static ScratchNotebook scratch;
  return scratch;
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

void OidlFile(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  for (auto _ : state)
    if (!makeoidl(notebook)) state.SkipWithError("makeoidl failed");
}

BENCHMARK(IdlFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OidlFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (!Scratch().ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    return 1;
  }
  FillSlots(Scratch().notebook());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("IdlFile", "OidlFile");
  benchmark::Shutdown();
  return 0;
}

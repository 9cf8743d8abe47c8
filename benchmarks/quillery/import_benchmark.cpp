// Importing the OIDL file of a full notebook (10,240 new methods, 10,240 overridden methods,
// 10,240 variables, 20,480 release order entries, as the OIDL writer writes them) into page
// records: read, parsed, the pages' records made in the notebook's memory and released, beside
// reading the same bytes line by line with plain buffered stdio. The page files that an import
// then writes are the writers' (quillery_records_benchmark measures them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "quillery/generate/makeoidl.h"
#include "quillery/import/importrecords.h"
#include "quillery/import/oidlparser.h"
#include "quillery/import/oidlsource.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/release.h"
#include "benchmarks/quillery/full_notebook.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook& Scratch() {
  static ScratchNotebook scratch;
  return scratch;
}

void ReleaseSlots(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  DeleteRecord(m, s.compilerSetup);
  ReleaseRecords(m, &s);
}

void ImportFile(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  NotebookMemory memory(notebook);
  for (auto _ : state) {
    std::string text, why;
    if (!ReadOidlFile("D:\\full.csc", &text, &why)) state.SkipWithError(why.c_str());
    ClassDefinition definition;
    ImportProblems problems;
    ParseOidl(text, &definition, &problems);
    if (!problems.all().empty()) state.SkipWithError("the file was not read cleanly");
    RecordSlots records{};
    if (!BuildRecords(memory, definition, &records)) state.SkipWithError("no records");
    // What the import made is the caller's to write and release.
    state.PauseTiming();
    ReleaseRecords(memory, &records);
    state.ResumeTiming();
  }
}

void ImportPlain(benchmark::State& state) {
  std::string path = Scratch().hostD() + "/full.csc";
  std::vector<char> line(4096);
  for (auto _ : state) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::size_t total = 0;
    while (std::fgets(line.data(), static_cast<int>(line.size()), in))
      total += std::strlen(line.data());
    std::fclose(in);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(ImportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportPlain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (!Scratch().ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    return 1;
  }
  FillSlots(Scratch().notebook());
  bool written = makeoidl(Scratch().notebook());
  ReleaseSlots(Scratch().notebook());
  if (!written) {
    std::fprintf(stderr, "the OIDL file could not be written\n");
    return 1;
  }
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("ImportFile", "ImportPlain", "at most 3 wanted");
  benchmark::Shutdown();
  return 0;
}

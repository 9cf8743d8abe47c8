// Importing the OIDL file of a full notebook (10,240 new methods, 10,240 overridden methods,
// 10,240 variables, 20,480 release order entries, as the OIDL writer writes them) into page
// records: read, parsed, the pages' records made in the notebook's memory and released, beside
// reading the same bytes line by line with plain buffered stdio; and importing the IDL file of
// the same notebook beside that OIDL import. The IDL file is made here in the IDL writer's form
// (the methods with their "//# OIDL: public" notes and their modifiers, the private variables
// in a private region, a description after each element). The page files that an import then
// writes are the writers' (quillery_records_benchmark measures them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "quillery/generate/makeoidl.h"
#include "quillery/import/idlparser.h"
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
#include "tests/support/host_files.h"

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

// The IDL file of the full notebook (full_notebook.cpp), as the IDL writer lays it out.
std::string FullIdl() {
  std::string idl =
      "#ifndef fullcls_idl\n#define fullcls_idl\n\n#include <somobj.idl>\n\n"
      "interface FullClass : SOMObject\n{\n";
  for (ULONG i = 0; i < kTableSlots; ++i) {
    std::string n = std::to_string(i);
    std::string line = "    ULONG method" + n + "(in ULONG first, in PSZ second);";
    line.append(line.size() + 2 <= 43 ? 43 - line.size() : 2, ' ');
    idl += line + "//# OIDL: public\n    // Does the work of method " + n + ".\n";
  }
  idl += "\n#ifdef __SOMIDL__\n    implementation\n    {\n        releaseorder: ";
  std::size_t lineStart = idl.size() - 22;
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i) {
    std::string name = (i % 2 ? "variable" : "method") + std::to_string(i / 2);
    if (i > 0) {
      idl += ",";
      if (idl.size() - lineStart + 1 + name.size() + 1 > 100) {
        idl += "\n";
        lineStart = idl.size();
        idl.append(22, ' ');
      } else {
        idl += " ";
      }
    }
    idl += name;
  }
  idl +=
      ";\n\n        filestem       = fullcls;\n        local;\n"
      "        callstyle      = oidl;\n"
      "        dllname        = \"fullcls.dll\";     //# from the file stem; the notebook names "
      "no DLL\n\n#ifdef __PRIVATE__\n";
  for (ULONG i = 0; i < kTableSlots; ++i) {
    std::string n = std::to_string(i);
    idl += "        ULONG variable" + n + ";\n        // The value number " + n + ".\n";
  }
  idl += "#endif\n\n";
  for (ULONG i = 0; i < kTableSlots; ++i)
    idl += "        method" + std::to_string(i) + ": method, offset;\n";
  for (ULONG i = 0; i < kTableSlots; ++i) {
    std::string n = std::to_string(i);
    idl += "        wpParentMethod" + n + ": override;\n        // Overrides " + n + ".\n";
  }
  idl += "    };\n#endif /* __SOMIDL__ */\n};\n#endif /* fullcls_idl */\n";
  return idl;
}

using Reader = void (*)(std::string_view, ClassDefinition*, ImportProblems*);

void Import(benchmark::State& state, const char* file, Reader read) {
  TestNotebook* notebook = Scratch().notebook();
  NotebookMemory memory(notebook);
  for (auto _ : state) {
    std::string text, why;
    if (!ReadOidlFile(file, &text, &why)) state.SkipWithError(why.c_str());
    ClassDefinition definition;
    ImportProblems problems;
    read(text, &definition, &problems);
    if (!problems.all().empty()) state.SkipWithError("the file was not read cleanly");
    RecordSlots records{};
    if (!BuildRecords(memory, definition, &records)) state.SkipWithError("no records");
    // What the import made is the caller's to write and release.
    state.PauseTiming();
    ReleaseRecords(memory, &records);
    state.ResumeTiming();
  }
}

void ImportFile(benchmark::State& state) { Import(state, "D:\\full.csc", ParseOidl); }
void ImportIdl(benchmark::State& state) { Import(state, "D:\\full.idl", ParseIdl); }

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
BENCHMARK(ImportIdl)->Unit(benchmark::kMillisecond);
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
  testsupport::WriteHostFile(Scratch().hostD() + "/full.idl", FullIdl());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("ImportFile", "ImportPlain", "at most 3 wanted");
  reporter.printRatio("ImportIdl", "ImportFile", "at most 2 wanted");
  benchmark::Shutdown();
  return 0;
}

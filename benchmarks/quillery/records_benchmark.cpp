// Writing and loading a full new-methods page (10240 methods with 4095-character parameter
// and description texts) and a full release order list (20480 entries), each beside plain
// buffered host I/O of the same bytes: written with stdio, synced like the page writer's
// replace, and read back line by line; the new-methods page also with the class's own
// method-list file, which it writes as well. Then getmeths over ancestor chains of growing length.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "quillery/records/methods.h"
#include "quillery/records/release.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook& Scratch() {
  static ScratchNotebook scratch;
  return scratch;
}

NewMethodsRecord* FullNewMethods(NotebookMemory& memory) {
  NewMethodsRecord* record = NewRecord<NewMethodsRecord>(memory);
  std::string parameters(4095, 'p'), description(4095, 'd');
  for (ULONG i = 0; i < kTableSlots; ++i) {
    SetColumnText(memory, record->typeNames, i, "ULONG method" + std::to_string(i));
    SetColumnText(memory, record->parameters, i, parameters);
    SetColumnText(memory, record->descriptions, i, description);
    for (TableFlagColumn& column : record->flags) SetColumnFlag(memory, column, i, i % 2);
  }
  return record;
}

ReleaseOrderList* FullReleaseOrder(NotebookMemory& memory) {
  ReleaseOrderList* list = NewRecord<ReleaseOrderList>(memory);
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i)
    SetColumnText(memory, list->entries, i, "(Method) methodWithAName" + std::to_string(i));
  return list;
}

// The same bytes written with stdio and synced.
void PlainWrite(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fflush(out);
  ::fsync(::fileno(out));
  std::fclose(out);
}

// The same bytes written and read back with stdio: a file of the page's size, line by line.
void PlainWriteAndRead(const std::string& path, const std::string& bytes) {
  PlainWrite(path, bytes);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::vector<char> line(4096);
  std::size_t total = 0;
  while (std::fgets(line.data(), static_cast<int>(line.size()), in))
    total += std::strlen(line.data());
  std::fclose(in);
  benchmark::DoNotOptimize(total);
}

// Writes a full record with its writer and loads it back with its loader, once per iteration.
template <class Record>
void WriteAndLoad(benchmark::State& state, Record* (*full)(NotebookMemory&),
                  BOOL (*write)(WPObject*, Record*), BOOL (*load)(WPObject*, Record*)) {
  TestNotebook* notebook = Scratch().notebook();
  NotebookMemory memory(notebook);
  Record* record = full(memory);
  for (auto _ : state) {
    write(notebook, record);
    Record* loaded = NewRecord<Record>(memory);
    load(notebook, loaded);
    DeleteRecord(memory, loaded);
  }
  DeleteRecord(memory, record);
}

void NewMethodsPage(benchmark::State& state) {
  WriteAndLoad(state, FullNewMethods, putmeth1, getmeth1);
}

// The bytes that the writer gives for a full record.
template <class Record>
std::string WrittenBytes(Record* (*full)(NotebookMemory&), BOOL (*write)(WPObject*, Record*),
                         int page) {
  TestNotebook* notebook = Scratch().notebook();
  NotebookMemory memory(notebook);
  Record* record = full(memory);
  write(notebook, record);
  DeleteRecord(memory, record);
  return testsupport::ReadHostFile(Scratch().pageHost(page));
}

void NewMethodsPlain(benchmark::State& state) {
  std::string bytes = WrittenBytes(FullNewMethods, putmeth1, 19);
  for (auto _ : state) PlainWriteAndRead(Scratch().hostD() + "/plain19", bytes);
}

// With an own method-list file the page is written twice: the page file and, from the same
// bytes, the class's method-list file in D:\.
void NewMethodsOwnListPage(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  SetDataText(notebook->data.ownMethodListFile, "FULLCLS.MTH");
  WriteAndLoad(state, FullNewMethods, putmeth1, getmeth1);
  SetDataText(notebook->data.ownMethodListFile, "");
}

void NewMethodsOwnListPlain(benchmark::State& state) {
  std::string bytes = WrittenBytes(FullNewMethods, putmeth1, 19);
  for (auto _ : state) {
    PlainWrite(Scratch().hostD() + "/plainlist", bytes);
    PlainWriteAndRead(Scratch().hostD() + "/plain19", bytes);
  }
}

void ReleaseOrderPage(benchmark::State& state) {
  WriteAndLoad(state, FullReleaseOrder, putrels1, getrels1);
}

void ReleaseOrderPlain(benchmark::State& state) {
  std::string bytes = WrittenBytes(FullReleaseOrder, putrels1, 8);
  for (auto _ : state) PlainWriteAndRead(Scratch().hostD() + "/plain08", bytes);
}

// A chain of state.range(0) method-list files of 40 methods each.
void ParentMethods(benchmark::State& state) {
  TestNotebook* notebook = Scratch().notebook();
  int files = static_cast<int>(state.range(0));
  std::string list;
  for (int i = 0; i < 40; ++i) list += "method" + std::to_string(i) + "\r\n";
  list += "\r\n";
  for (int column = 0; column < 7; ++column)
    for (int i = 0; i < 40; ++i) list += "1\r\n";
  for (int text = 0; text < 80; ++text) list += std::string(200, 't') + "\r\n\x01\r\n";
  for (int i = 0; i < files; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "C%d.MTH", i);
    testsupport::WriteHostFile(Scratch().hostD() + "/" + name, list);
    SetDataText(notebook->data.ancestorChain[i], name);
  }
  SetDataText(notebook->data.ancestorChain[files], "");
  NotebookMemory memory(notebook);
  for (auto _ : state) {
    ParentMethodList* parents = NewRecord<ParentMethodList>(memory);
    getmeths(notebook, parents);
    DeleteRecord(memory, parents);
  }
  state.SetComplexityN(files);
}

BENCHMARK(NewMethodsPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewMethodsPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewMethodsOwnListPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewMethodsOwnListPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReleaseOrderPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ReleaseOrderPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(ParentMethods)->RangeMultiplier(4)->Range(4, 255)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (!Scratch().ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    return 1;
  }
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("NewMethodsPage", "NewMethodsPlain");
  reporter.printRatio("NewMethodsOwnListPage", "NewMethodsOwnListPlain");
  reporter.printRatio("ReleaseOrderPage", "ReleaseOrderPlain");
  benchmark::Shutdown();
  return 0;
}

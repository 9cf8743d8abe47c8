// The Overridden Methods page refreshing its known parent methods with full tables: 10,240
// parent methods (the method-list file of a user class, whose names hold the return type) and
// 10,240 overridden methods, none of which overrides one of them, so that every parent method
// is tested against the table and listed. Beside it, in the same run, one plain pass over the
// same items: the same list box emptied and filled with every parent method, and the
// overridden names walked once. The reporter prints how many times slower the refresh is.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_shell.h"
#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/methods.h"
#include "tests/support/host_files.h"

namespace {

constexpr int kEntries = 10240;
constexpr int kOverridesPage = 20;
constexpr USHORT kKnownList = 855;

// A table of entries in the layout of the page files: the names, an empty line unless the
// table is full, each flag column, then each text column, every text ended by 0x01.
std::string TableText(const std::string& prefix, int flagColumns, int textColumns) {
  std::string text;
  for (int i = 0; i < kEntries; ++i) text += prefix + std::to_string(i) + "\r\n";
  for (int column = 0; column < flagColumns; ++column)
    for (int i = 0; i < kEntries; ++i) text += "1\r\n";
  for (int column = 0; column < textColumns; ++column)
    for (int i = 0; i < kEntries; ++i) text += "Text of an entry.\r\n\x01\r\n";
  return text;
}

// A shell on a fresh drive, a class notebook filed in SOMObject / BenchBase, the method-list
// file of BenchBase and the notebook's overridden-methods page file, full; the notebook's
// settings open on the Overridden Methods page.
class KnownMethodsBench {
 public:
  KnownMethodsBench() {
    if (!scratch_.ready()) return;
    M_WPObject* folderClass = benchsupport::ScratchShell::Class("WPFolder");
    M_WPObject* notebookClass = benchsupport::ScratchShell::Class("ClassNotebook");
    if (folderClass == nullptr || notebookClass == nullptr) return;
    WPFolder* folder = scratch_.shell().desktop();
    for (const char* name : {"SOMObject", "BenchBase"}) {
      std::string title = name;
      folder = dynamic_cast<WPFolder*>(folderClass->wpclsNew(title.data(), nullptr, folder, FALSE));
      if (folder == nullptr) return;
    }
    char title[] = "Counter";
    WPObject* notebook = notebookClass->wpclsNew(title, nullptr, folder, FALSE);
    if (notebook == nullptr || (data_ = Data(notebook)) == nullptr) return;
    // The stem of BenchBase, in the method-list directory beside the system classes' files.
    testsupport::WriteHostFile(scratch_.base() / "SOM" / "BENCBASE.MTH",
                               TableText("ULONG method", 7, 2));
    testsupport::WriteHostFile(
        scratch_.base() / (std::string(DataText(data_->notebookId)) + "P20.NBK"),
        TableText("override", 3, 1));
    frame_ = notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    if (frame_ == NULLHANDLE) return;
    HWND book = FindNotebook(frame_);
    if (book == NULLHANDLE ||
        pm::input::turnPage(book, kOverridesPage - 1) != pm::input::Result::Done)
      return;
    auto* state = pm::Core::get().window(book)->stateAs<pm::NotebookState>();
    page_ = state->find(state->current)->window;
  }
  ~KnownMethodsBench() {
    if (frame_ != NULLHANDLE) pm::input::close(frame_);
  }

  // Whether the page shows what the benchmark measures: every parent method known, none
  // overridden.
  bool ready() const {
    return page_ != NULLHANDLE && data_->parentMethodList != nullptr && known() == kEntries &&
           ColumnEntries(data_->parentMethodList->names) == kEntries &&
           ColumnEntries(data_->slots.overriddenMethods->names) == kEntries;
  }
  HWND page() const { return page_; }
  HWND knownList() const { return WinWindowFromID(page_, kKnownList); }
  LONG known() const {
    return LONGFROMMR(WinSendMsg(knownList(), LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  }
  const ParentMethodList& parents() const { return *data_->parentMethodList; }
  const OverriddenMethodsRecord& overrides() const { return *data_->slots.overriddenMethods; }

 private:
  static ClassNotebookData* Data(WPObject* notebook) {
    HMODULE module = NULLHANDLE;
    PVOID classData = nullptr;
    if (DosQueryModuleHandle("Quillery", &module) != NO_ERROR ||
        DosQueryProcAddr(module, 1, nullptr, &classData) != NO_ERROR)
      return nullptr;
    auto* cClassData = static_cast<ClassNotebookCClassDataStructure*>(classData);
    return static_cast<ClassNotebookData*>(
        somDataResolve(notebook, cClassData->instanceDataToken));
  }

  static HWND FindNotebook(HWND root) {
    pm::Core& core = pm::Core::get();
    std::vector<HWND> queue{root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      pm::Window* w = core.window(queue[i]);
      if (w == nullptr) continue;
      if (w->kind == pm::WindowKind::Notebook) return queue[i];
      queue.insert(queue.end(), w->children.begin(), w->children.end());
    }
    return NULLHANDLE;
  }

  benchsupport::ScratchShell scratch_{"/tmp/quillery-known-methods-bench-XXXXXX"};
  ClassNotebookData* data_ = nullptr;
  HWND frame_ = NULLHANDLE;
  HWND page_ = NULLHANDLE;
};

// One bench for both benchmarks, ended in main before the program's statics go.
std::unique_ptr<KnownMethodsBench>& Bench() {
  static std::unique_ptr<KnownMethodsBench> bench;
  return bench;
}

void BM_RefreshKnownMethods(benchmark::State& state) {
  KnownMethodsBench& bench = *Bench();
  for (auto _ : state)
    WinSendMsg(bench.page(), WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(bench.page()));
  if (bench.known() != kEntries) state.SkipWithError("the refresh did not list every method");
}
BENCHMARK(BM_RefreshKnownMethods)->Unit(benchmark::kMillisecond);

void BM_PlainPass(benchmark::State& state) {
  KnownMethodsBench& bench = *Bench();
  HWND list = bench.knownList();
  const ParentMethodList& parents = bench.parents();
  const OverriddenMethodsRecord& overrides = bench.overrides();
  for (auto _ : state) {
    auto top = static_cast<SHORT>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
    WinEnableWindowUpdate(list, FALSE);
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    std::size_t length = 0;
    for (int i = 0; i < kEntries; ++i) length += std::strlen(overrides.names.slots[i]);
    for (int i = 0; i < kEntries; ++i)
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(parents.names.slots[i]));
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(top), MPVOID);
    WinEnableWindowUpdate(list, TRUE);
    benchmark::DoNotOptimize(length);
  }
  if (bench.known() != kEntries) state.SkipWithError("the plain pass did not list every method");
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  Bench() = std::make_unique<KnownMethodsBench>();
  if (!Bench()->ready()) {
    std::fprintf(stderr, "the Overridden Methods page could not be set up with full tables\n");
    return 1;
  }
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_RefreshKnownMethods", "BM_PlainPass", "at most 5 wanted",
                      "known parent methods refresh / plain pass");
  Bench().reset();
  benchmark::Shutdown();
  return 0;
}

// Opening a class notebook's settings notebook on its first page (the page is created and
// loads its record) against loading and showing the first page's dialog bare (its template, no procedure, no
// notebook), measured in the same run; the reporter prints how many times
// slower the notebook is. The other pages are created only when they are first shown.
#include <benchmark/benchmark.h>

#include <chrono>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_shell.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"

namespace {

constexpr ULONG kPageOneDialog = 1;

// Each side times only its opening (closing writes the page file, destroying is not
// opening); a steady clock read twice costs far less than pausing the benchmark's timer.
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A shell on a fresh drive with a class notebook filed in a WPObject folder.
class NotebookBench {
 public:
  NotebookBench() {
    M_WPObject* folderClass = benchsupport::ScratchShell::Class("WPFolder");
    M_WPObject* notebookClass = benchsupport::ScratchShell::Class("ClassNotebook");
    if (!scratch_.ready() || folderClass == nullptr || notebookClass == nullptr) return;
    char folderTitle[] = "WPObject";
    auto* folder = dynamic_cast<WPFolder*>(
        folderClass->wpclsNew(folderTitle, nullptr, scratch_.shell().desktop(), FALSE));
    char title[] = "Counter";
    if (folder != nullptr) notebook_ = notebookClass->wpclsNew(title, nullptr, folder, FALSE);
  }
  WPObject* notebook() const { return notebook_; }

 private:
  benchsupport::ScratchShell scratch_{"/tmp/quillery-settings-bench-XXXXXX"};
  WPObject* notebook_ = nullptr;
};

void BM_OpenNotebookSettings(benchmark::State& state) {
  NotebookBench bench;
  if (bench.notebook() == nullptr) state.SkipWithError("no class notebook");
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    HWND frame = bench.notebook()->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    state.SetIterationTime(SecondsSince(start));
    if (frame == NULLHANDLE) state.SkipWithError("the settings notebook did not open");
    // Closing writes the page file: not part of the opening.
    pm::input::close(frame);
  }
}
BENCHMARK(BM_OpenNotebookSettings)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenBareDialog(benchmark::State& state) {
  NotebookBench bench;
  HMODULE module = NULLHANDLE;
  DosQueryModuleHandle("Quillery", &module);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, kPageOneDialog, nullptr);
    WinShowWindow(dialog, TRUE);
    state.SetIterationTime(SecondsSince(start));
    if (dialog == NULLHANDLE) state.SkipWithError("the bare dialog did not load");
    WinDestroyWindow(dialog);
  }
}
BENCHMARK(BM_OpenBareDialog)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_OpenNotebookSettings", "BM_OpenBareDialog", "at most 2 wanted",
                      "settings notebook on page 1 / bare dialog");
  benchmark::Shutdown();
  return 0;
}

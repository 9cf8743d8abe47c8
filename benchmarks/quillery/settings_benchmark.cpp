// Opening a class notebook's settings notebook on its first page (the page is created and
// loads its record) against loading and showing the first page's dialog bare (its template, no procedure, no
// notebook), measured in the same run; the reporter prints how many times
// slower the notebook is. The other pages are created only when they are first shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"
#include "platform/wps/shell.h"

namespace {

namespace fs = std::filesystem;

constexpr ULONG kPageOneDialog = 1;

// A shell on a fresh drive with a class notebook filed in a WPObject folder.
class NotebookBench {
 public:
  NotebookBench() {
    pm::Core::get().reset();
    pm::Core::get().setDriver(&driver_);
    DosResetState();
    char pattern[] = "/tmp/quillery-settings-bench-XXXXXX";
    base_ = ::mkdtemp(pattern);
    DosMapDrive('C', base_.string());
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
    shell_->startup();
    auto* folderClass = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString("WPFolder"), 0, 0));
    auto* notebookClass = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
    char folderTitle[] = "WPObject";
    auto* folder = dynamic_cast<WPFolder*>(
        folderClass->wpclsNew(folderTitle, nullptr, shell_->desktop(), FALSE));
    char title[] = "Counter";
    notebook_ = notebookClass->wpclsNew(title, nullptr, folder, FALSE);
  }
  ~NotebookBench() {
    shell_.reset();
    pm::Core::get().setDriver(nullptr);
    pm::Core::get().reset();
    SOMClassMgrObject->somClearClassModules();
    DosResetState();
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }
  WPObject* notebook() const { return notebook_; }

 private:
  pm::NullDriver driver_{nullptr, false};
  fs::path base_;
  std::unique_ptr<WpsShell> shell_;
  WPObject* notebook_ = nullptr;
};

void BM_OpenNotebookSettings(benchmark::State& state) {
  NotebookBench bench;
  for (auto _ : state) {
    HWND frame = bench.notebook()->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    if (frame == NULLHANDLE) state.SkipWithError("the settings notebook did not open");
    // Closing writes the page file: not part of the opening.
    state.PauseTiming();
    pm::input::close(frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenNotebookSettings)->Unit(benchmark::kMicrosecond);

void BM_OpenBareDialog(benchmark::State& state) {
  NotebookBench bench;
  HMODULE module = NULLHANDLE;
  DosQueryModuleHandle("Quillery", &module);
  for (auto _ : state) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, kPageOneDialog, nullptr);
    if (dialog == NULLHANDLE) state.SkipWithError("the bare dialog did not load");
    WinShowWindow(dialog, TRUE);
    state.PauseTiming();
    WinDestroyWindow(dialog);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBareDialog)->Unit(benchmark::kMicrosecond);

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

// Opening a class notebook's settings notebook on its first page (the page is created and
// loads its record), measured in the same run against two baselines:
// - the file-system calls the opening must make, in a plain loop (the lstat of each
//   component of page 1's file below the drive, the method-list search along the current
//   directory and PATH, the reads of page 1's file), with page 1's dialog loaded and shown
//   bare (its template, no procedure, no notebook);
// - the first opening of the notebook after a start (found by its path while dormant, so
//   awakened, then opened) on a bare drive, against the same with 2,000 more files in C:\,
//   the directory that holds the page files of every notebook by default.
// The reporter prints how many times slower each side is. The other pages are created only
// when they are first shown.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_shell.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"

namespace {

constexpr ULONG kPageOneDialog = 1;
constexpr int kExtraFiles = 2000;

// Each side times only its opening (closing writes the page file, destroying is not
// opening); a steady clock read twice costs far less than pausing the benchmark's timer.
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A shell on a fresh drive with a class notebook filed in a WPObject folder, opened and
// closed once so that its page 1 is on the disk; with extraFiles, that many more files in C:\.
class NotebookBench {
 public:
  explicit NotebookBench(int extraFiles = 0) {
    M_WPObject* folderClass = benchsupport::ScratchShell::Class("WPFolder");
    M_WPObject* notebookClass = benchsupport::ScratchShell::Class("ClassNotebook");
    if (!scratch_.ready() || folderClass == nullptr || notebookClass == nullptr) return;
    char folderTitle[] = "WPObject";
    auto* folder = dynamic_cast<WPFolder*>(
        folderClass->wpclsNew(folderTitle, nullptr, scratch_.shell().desktop(), FALSE));
    char title[] = "Counter";
    if (folder != nullptr) notebook_ = notebookClass->wpclsNew(title, nullptr, folder, FALSE);
    if (notebook_ == nullptr) return;
    path_ = notebook_->realPath();
    HWND frame = notebook_->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    if (frame == NULLHANDLE) {
      notebook_ = nullptr;
      return;
    }
    pm::input::close(frame);
    for (int i = 0; i < extraFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "FILE%04d.DAT", i);
      ::close(::open((scratch_.base() / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
  }
  WPObject* notebook() const { return notebook_; }
  const std::filesystem::path& drive() const { return scratch_.base(); }

  // Makes the notebook dormant (its save runs, its views close), as after the end of a run.
  bool sleep() {
    if (!scratch_.shell().makeDormant(notebook_, true)) return false;
    notebook_ = nullptr;
    return true;
  }
  // The notebook found by its path, awakened when dormant.
  WPObject* find() {
    notebook_ = scratch_.shell().objectFromPath(path_);
    return notebook_;
  }

 private:
  benchsupport::ScratchShell scratch_{"/tmp/quillery-settings-bench-XXXXXX"};
  WPObject* notebook_ = nullptr;
  std::string path_;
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

// The host file of page 1, the one "?????P01.NBK" in the drive's root.
std::filesystem::path PageOneFile(const std::filesystem::path& drive) {
  for (const auto& entry : std::filesystem::directory_iterator(drive)) {
    std::string name = entry.path().filename().string();
    if (name.size() == 12 && name.compare(5, 7, "P01.NBK") == 0) return entry.path();
  }
  return {};
}

bool Lstat(const std::filesystem::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

void BM_PlainOpening(benchmark::State& state) {
  NotebookBench bench;
  std::filesystem::path page = PageOneFile(bench.drive());
  if (page.empty()) state.SkipWithError("no page 1");
  std::filesystem::path som = bench.drive() / "SOM";
  HMODULE module = NULLHANDLE;
  DosQueryModuleHandle("Quillery", &module);
  std::vector<char> buffer(65536);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    // The method-list search: the current directory (the root), then PATH's C:\SOM.
    bool found = !Lstat(bench.drive() / "WPOBJECT.MTH") && Lstat(som) &&
                 Lstat(som / "WPOBJECT.MTH");
    // Page 1's file: its one component below the drive, then its bytes.
    found = Lstat(page) && found;
    int fd = ::open(page.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    found = fd >= 0 && ::fstat(fd, &info) == 0 && found;
    while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, kPageOneDialog, nullptr);
    WinShowWindow(dialog, TRUE);
    state.SetIterationTime(SecondsSince(start));
    if (!found || dialog == NULLHANDLE) state.SkipWithError("the plain opening failed");
    WinDestroyWindow(dialog);
  }
}
BENCHMARK(BM_PlainOpening)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first opening after a start: the notebook dormant, found by its path and opened.
void FirstOpening(benchmark::State& state, int extraFiles) {
  NotebookBench bench(extraFiles);
  if (bench.notebook() == nullptr) state.SkipWithError("no class notebook");
  for (auto _ : state) {
    if (!bench.sleep()) state.SkipWithError("the notebook stayed awake");
    Clock::time_point start = Clock::now();
    WPObject* notebook = bench.find();
    HWND frame = notebook != nullptr ? notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0) : 0;
    state.SetIterationTime(SecondsSince(start));
    if (frame == NULLHANDLE) state.SkipWithError("the settings notebook did not open");
    pm::input::close(frame);
  }
}

void BM_FirstOpening(benchmark::State& state) { FirstOpening(state, 0); }
BENCHMARK(BM_FirstOpening)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FirstOpeningCrowded(benchmark::State& state) { FirstOpening(state, kExtraFiles); }
BENCHMARK(BM_FirstOpeningCrowded)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_OpenNotebookSettings", "BM_PlainOpening", "at most 2 wanted",
                      "settings notebook on page 1 / its file-system calls and the bare dialog");
  reporter.printRatio("BM_FirstOpeningCrowded", "BM_FirstOpening", "at most 1.2 wanted",
                      "first opening with 2,000 more files in C:\\ / on a bare drive");
  benchmark::Shutdown();
  return 0;
}

// The shell's work on a folder of 100, 1,000 and 10,000 objects, headless: listing it
// (contents), opening its icon view, creating, moving and deleting that many objects. Each
// runs beside a plain baseline of the same size (the host calls alone: a listing with lstat,
// creates, renames, rmdirs), and every time is given per object, so that the ratio of the time
// per object at 10,000 to that at 100 shows whether the work grows with the folder's size.
// Creates and moves are one input's work, written with one flush at its end.
//
// Built with FOLDER_BENCHMARK_QT it runs on the Qt driver offscreen instead of the null driver:
// the opened view is shown by Qt, and a view of each folder that is changed stays open while
// it changes, so that every create, move and delete also reaches a Qt view; the Qt events of
// the input are part of its time.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/dos.h"
#include "platform/pm/pmdef.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/shell.h"

#ifdef FOLDER_BENCHMARK_QT
#include <QApplication>

#include "platform/pm/core.h"
#include "platform/qt/qt_driver.h"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {100, 1000, 10000};

class SilentUi : public WpsShellUi {
 public:
  ULONG messageBox(const std::string&, const std::string&, ULONG style) override {
    return (style & 0xF) == MB_YESNO ? MBID_YES : MBID_OK;
  }
  void helpPanel(ULONG, const std::string&, const std::string&, const std::string&) override {}
};

// Drive C: on a fresh temporary directory with a shell on it; host folders for the plain
// baselines beside the drive.
class Bench {
 public:
  Bench() {
    char pattern[] = "/tmp/wps-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    base_ = pattern;
    fs::create_directories(base_ + "/c/OS2");
    fs::create_directories(base_ + "/plain");
    std::FILE* list = std::fopen((base_ + "/c/OS2/CLASSES.LST").c_str(), "w");
    if (list != nullptr) std::fclose(list);
    DosResetState();
    if (DosMapDrive('C', base_ + "/c") != NO_ERROR) std::abort();
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{&ui_, {}});
    if (!shell_->startup()) std::abort();
  }
  ~Bench() {
    shell_.reset();
    DosResetState();
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  WpsShell& shell() { return *shell_; }
  std::string hostOf(const std::string& desktopName) const {
    return base_ + "/c/DESKTOP/" + desktopName;
  }
  std::string plain(const std::string& name) const { return base_ + "/plain/" + name; }
  // A folder on the desktop made on the host with `count` plain files (or directories), as
  // another program leaves them: no records.
  WPFolder* hostFolder(const std::string& name, int count, bool directories) {
    std::string host = hostOf(name);
    fs::create_directories(host);
    for (int i = 0; i < count; ++i) {
      std::string path = host + "/object " + std::to_string(i);
      if (directories) {
        ::mkdir(path.c_str(), 0777);
      } else {
        ::close(::open(path.c_str(), O_WRONLY | O_CREAT, 0666));
      }
    }
    return dynamic_cast<WPFolder*>(shell_->objectFromPath("C:\\DESKTOP\\" + name));
  }
  M_WPObject* dataFileClass() {
    return dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString("WPDataFile"), 0, 0));
  }
  // Takes a folder made for a run away again, behind the shell's back.
  void remove(WPFolder* folder, const std::string& name) {
    shell_->makeDormant(folder, true);
    std::error_code ignored;
    fs::remove_all(hostOf(name), ignored);
  }

 private:
  std::string base_;
  SilentUi ui_;
  std::unique_ptr<WpsShell> shell_;
};

// The one bench of the program, ended before the driver it shows its windows on.
std::unique_ptr<Bench>& BenchHolder() {
  static std::unique_ptr<Bench> bench;
  return bench;
}

Bench& TheBench() {
  if (!BenchHolder()) BenchHolder() = std::make_unique<Bench>();
  return *BenchHolder();
}

// A view of the folder while it changes (on the Qt driver only), and the end of an input.
HWND Watch(WPFolder* folder) {
#ifdef FOLDER_BENCHMARK_QT
  HWND frame = folder->wpOpen(0, OPEN_CONTENTS, 0);
  QApplication::processEvents();
  return frame;
#else
  (void)folder;
  return 0;
#endif
}

void Settle() {
#ifdef FOLDER_BENCHMARK_QT
  QApplication::processEvents();
#endif
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The plain listing: names and the kind of each entry.
std::size_t PlainList(const std::string& host) {
  std::size_t count = 0;
  DIR* directory = ::opendir(host.c_str());
  if (directory == nullptr) return 0;
  while (dirent* entry = ::readdir(directory)) {
    struct stat info;
    std::string path = host + "/" + entry->d_name;
    if (::lstat(path.c_str(), &info) == 0) ++count;
  }
  ::closedir(directory);
  return count;
}

void List(benchmark::State& state, int size) {
  Bench& bench = TheBench();
  WPFolder* folder = bench.hostFolder("List " + std::to_string(size), size, false);
  for (auto _ : state) {
    auto start = Clock::now();
    std::size_t count = bench.shell().contents(folder, false).size();
    state.SetIterationTime(Seconds(start) / size);
    if (count != static_cast<std::size_t>(size)) state.SkipWithError("the listing is short");
    // The next listing awakens them again.
    for (const auto& [name, object] : std::map<std::string, WPObject*>(folder->awakeObjects()))
      bench.shell().makeDormant(object);
  }
  bench.remove(folder, "List " + std::to_string(size));
}

void ListPlain(benchmark::State& state, int size) {
  std::string host = TheBench().plain("list " + std::to_string(size));
  fs::create_directories(host);
  for (int i = 0; i < size; ++i)
    ::close(::open((host + "/object " + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0666));
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(PlainList(host));
    state.SetIterationTime(Seconds(start) / size);
  }
  fs::remove_all(host);
}

void Open(benchmark::State& state, int size) {
  Bench& bench = TheBench();
  WPFolder* folder = bench.hostFolder("Open " + std::to_string(size), size, false);
  for (auto _ : state) {
    auto start = Clock::now();
    HWND frame = folder->wpOpen(0, OPEN_CONTENTS, 0);
    Settle();
    state.SetIterationTime(Seconds(start) / size);
    if (frame == 0) state.SkipWithError("no view");
    WinDestroyWindow(frame);
    for (const auto& [name, object] : std::map<std::string, WPObject*>(folder->awakeObjects()))
      bench.shell().makeDormant(object);
  }
  bench.remove(folder, "Open " + std::to_string(size));
}

void Create(benchmark::State& state, int size) {
  Bench& bench = TheBench();
  M_WPObject* cls = bench.dataFileClass();
  int round = 0;
  for (auto _ : state) {
    std::string name = "Create " + std::to_string(size) + " " + std::to_string(round++);
    WPFolder* folder = bench.hostFolder(name, 0, false);
    Watch(folder);
    char title[] = "Object";
    auto start = Clock::now();
    for (int i = 0; i < size; ++i)
      if (cls->wpclsNew(title, nullptr, folder, FALSE) == nullptr)
        state.SkipWithError("no object");
    if (!bench.shell().flushRecords()) state.SkipWithError("the records were not written");
    Settle();
    state.SetIterationTime(Seconds(start) / size);
    bench.remove(folder, name);
  }
}

void CreatePlain(benchmark::State& state, int size) {
  int round = 0;
  for (auto _ : state) {
    std::string host = TheBench().plain("create " + std::to_string(round++));
    fs::create_directories(host);
    auto start = Clock::now();
    for (int i = 0; i < size; ++i)
      ::close(::open((host + "/object " + std::to_string(i)).c_str(),
                     O_WRONLY | O_CREAT | O_EXCL, 0666));
    state.SetIterationTime(Seconds(start) / size);
    fs::remove_all(host);
  }
}

void Move(benchmark::State& state, int size) {
  Bench& bench = TheBench();
  int round = 0;
  for (auto _ : state) {
    std::string from = "From " + std::to_string(size) + " " + std::to_string(round);
    std::string to = "To " + std::to_string(size) + " " + std::to_string(round++);
    WPFolder* source = bench.hostFolder(from, size, false);
    WPFolder* target = bench.hostFolder(to, 0, false);
    std::vector<WPObject*> objects = bench.shell().contents(source, false);
    Watch(source);
    Watch(target);
    auto start = Clock::now();
    for (WPObject* object : objects)
      if (!object->wpMoveObject(target)) state.SkipWithError("not moved");
    if (!bench.shell().flushRecords()) state.SkipWithError("the records were not written");
    Settle();
    state.SetIterationTime(Seconds(start) / size);
    bench.remove(source, from);
    bench.remove(target, to);
  }
}

void MovePlain(benchmark::State& state, int size) {
  int round = 0;
  for (auto _ : state) {
    std::string from = TheBench().plain("from " + std::to_string(round));
    std::string to = TheBench().plain("to " + std::to_string(round++));
    fs::create_directories(from);
    fs::create_directories(to);
    for (int i = 0; i < size; ++i)
      ::close(::open((from + "/object " + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0666));
    auto start = Clock::now();
    for (int i = 0; i < size; ++i) {
      std::string name = "/object " + std::to_string(i);
      ::rename((from + name).c_str(), (to + name).c_str());
    }
    state.SetIterationTime(Seconds(start) / size);
    fs::remove_all(from);
    fs::remove_all(to);
  }
}

// Deleting a folder that holds `size` folders: each is awakened and deleted, with its shadows.
void Delete(benchmark::State& state, int size) {
  Bench& bench = TheBench();
  int round = 0;
  for (auto _ : state) {
    std::string name = "Delete " + std::to_string(size) + " " + std::to_string(round++);
    WPFolder* folder = bench.hostFolder(name, size, true);
    Watch(folder);
    auto start = Clock::now();
    if (folder->wpDelete(0) != OK_DELETE) state.SkipWithError("not deleted");
    if (!bench.shell().flushRecords()) state.SkipWithError("the records were not written");
    Settle();
    state.SetIterationTime(Seconds(start) / size);
  }
}

void DeletePlain(benchmark::State& state, int size) {
  int round = 0;
  for (auto _ : state) {
    std::string host = TheBench().plain("delete " + std::to_string(round++));
    fs::create_directories(host);
    for (int i = 0; i < size; ++i) ::mkdir((host + "/object " + std::to_string(i)).c_str(), 0777);
    auto start = Clock::now();
    for (int i = 0; i < size; ++i) ::rmdir((host + "/object " + std::to_string(i)).c_str());
    ::rmdir(host.c_str());
    state.SetIterationTime(Seconds(start) / size);
  }
}

struct Work {
  const char* name;
  void (*measured)(benchmark::State&, int);
  void (*baseline)(benchmark::State&, int);
};

const Work kWork[] = {{"List", List, ListPlain},       {"Open", Open, ListPlain},
                      {"Create", Create, CreatePlain}, {"Move", Move, MovePlain},
                      {"Delete", Delete, DeletePlain}};

std::string Name(const char* work, int size, bool plain = false) {
  return std::string(work) + (plain ? "Plain/" : "/") + std::to_string(size);
}

}  // namespace

int main(int argc, char** argv) {
  // Repetitions interleaved with the baselines unless the command line says otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=3";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
#ifdef FOLDER_BENCHMARK_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  pm::Core::get().reset();
  auto driver = std::make_unique<qtdriver::QtDriver>();
#endif
  // The time reported is per object, so the number of runs is fixed: about 2,000 objects a
  // repetition (a run at least).
  for (const Work& work : kWork) {
    for (int size : kSizes) {
      int runs = size < 2000 ? 2000 / size : 1;
      benchmark::RegisterBenchmark(Name(work.name, size).c_str(), work.measured, size)
          ->UseManualTime()
          ->Iterations(runs)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(Name(work.name, size, true).c_str(), work.baseline, size)
          ->UseManualTime()
          ->Iterations(runs)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Work& work : kWork) {
    for (int size : kSizes)
      reporter.printRatio(Name(work.name, size), Name(work.name, size, true),
                          "time per object against the plain host calls");
    reporter.printRatio(Name(work.name, 10000), Name(work.name, 100),
                        "time per object at 10,000 against 100; at most 2 wanted");
  }
  BenchHolder().reset();
#ifdef FOLDER_BENCHMARK_QT
  driver.reset();
  pm::Core::get().reset();
#endif
  benchmark::Shutdown();
  return 0;
}

// The Qt driver on the offscreen platform, a core container of 100, 1,000 and 10,000 records
// in its icon view, sorted by title, as time per record:
//   Show:       a window made, shown, its records inserted one message each, events processed;
//   InsertOne:  one record inserted into a shown container of that size, events processed;
//   RemoveOne:  one record removed from it, events processed.
// Beside each, the same on a plain QListWidget with the same view settings in the same run
// (filled in order at its end, the least it can do).
// The reporter prints how the time per record at 10,000 compares with that at 100 (goal:
// within 2) and how the container compares with the plain list at 10,000.
#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QListWidget>
#include <QStyle>

#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {100, 1000, 10000};

// Distinct titles in a shuffled order, the same in every run.
std::vector<std::string> titles(int n) {
  std::vector<std::string> all;
  all.reserve(n);
  for (int i = 0; i < n; ++i) all.push_back("Folder " + std::to_string(100000 + i * 7919 % 100003));
  std::shuffle(all.begin(), all.end(), std::mt19937(n));
  return all;
}

// A title that sorts in the middle of titles(n), new in each iteration.
std::string middleTitle(int iteration) { return "Folder 15" + std::to_string(iteration); }

SHORT EXPENTRY byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(strcasecmp(a->pszIcon, b->pszIcon));
}

// Events until the change is on the screen: the delayed layout, then the paint it asks for.
void settle() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A folder window with a container in its icon view, shown.
class FolderWindow {
public:
  FolderWindow() {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, "Folder", CCS_EXTENDSEL, 0,
                                0, &cnr_);
    WinSetWindowPos(frame_, HWND_TOP, 0, 100, 640, 480, SWP_MOVE | SWP_SIZE);
    CNRINFO info{};
    info.cb = sizeof info;
    info.flWindowAttr = CV_ICON;
    info.pSortRecord = reinterpret_cast<PVOID>(&byTitle);
    WinSendMsg(cnr_, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PSORTRECORD));
    WinShowWindow(frame_, TRUE);
  }
  ~FolderWindow() {
    WinDestroyWindow(frame_);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  FolderWindow(const FolderWindow&) = delete;
  FolderWindow& operator=(const FolderWindow&) = delete;

  PRECORDCORE insert(const std::string& title) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr_, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = const_cast<PSZ>(title.c_str());
    RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 1};
    WinSendMsg(cnr_, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
    return r;
  }
  void remove(PRECORDCORE record) {
    WinSendMsg(cnr_, CM_REMOVERECORD, MPFROMP(&record), MPFROM2SHORT(1, CMA_FREE));
  }

private:
  HWND frame_ = 0;
  HWND cnr_ = 0;
};

// A QListWidget as the driver sets up the icon view, shown.
class PlainList {
public:
  PlainList() : icon_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)) {
    list_.setViewMode(QListView::IconMode);
    list_.setResizeMode(QListView::Adjust);
    list_.setMovement(QListView::Static);
    list_.setWordWrap(true);
    list_.setUniformItemSizes(true);
    list_.setGridSize(QSize(96, 72));
    list_.setIconSize(QSize(32, 32));
    list_.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_.resize(640, 480);
    list_.show();
  }
  // Inserts at the sorted place, as the container's order has it.
  void insert(const std::string& title) {
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), title);
    int row = static_cast<int>(at - sorted_.begin());
    sorted_.insert(at, title);
    list_.insertItem(row, new QListWidgetItem(icon_, QString::fromStdString(title)));
  }
  // Adds at the end: the titles come in their order.
  void append(const std::string& title) {
    sorted_.push_back(title);
    list_.addItem(new QListWidgetItem(icon_, QString::fromStdString(title)));
  }
  void remove(const std::string& title) {
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), title);
    delete list_.takeItem(static_cast<int>(at - sorted_.begin()));
    sorted_.erase(at);
  }

private:
  QListWidget list_;
  QIcon icon_;
  std::vector<std::string> sorted_;
};

void ContainerShow(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  for (auto _ : state) {
    auto start = Clock::now();
    {
      FolderWindow window;
      for (const std::string& t : texts) window.insert(t);
      settle();
      state.SetIterationTime(since(start) / n);
    }
  }
}

void PlainShow(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  std::sort(texts.begin(), texts.end());
  for (auto _ : state) {
    auto start = Clock::now();
    {
      PlainList list;
      for (const std::string& t : texts) list.append(t);
      settle();
      state.SetIterationTime(since(start) / n);
    }
    settle();
  }
}

void ContainerInsertOne(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  FolderWindow window;
  for (const std::string& t : texts) window.insert(t);
  settle();
  int iteration = 0;
  for (auto _ : state) {
    std::string title = middleTitle(iteration++);
    auto start = Clock::now();
    PRECORDCORE record = window.insert(title);
    settle();
    state.SetIterationTime(since(start));
    window.remove(record);
    settle();
  }
}

void PlainInsertOne(benchmark::State& state, int n) {
  PlainList list;
  for (const std::string& t : titles(n)) list.insert(t);
  settle();
  int iteration = 0;
  for (auto _ : state) {
    std::string title = middleTitle(iteration++);
    auto start = Clock::now();
    list.insert(title);
    settle();
    state.SetIterationTime(since(start));
    list.remove(title);
    settle();
  }
}

void ContainerRemoveOne(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  FolderWindow window;
  for (const std::string& t : texts) window.insert(t);
  settle();
  int iteration = 0;
  for (auto _ : state) {
    std::string title = middleTitle(iteration++);
    PRECORDCORE record = window.insert(title);
    settle();
    auto start = Clock::now();
    window.remove(record);
    settle();
    state.SetIterationTime(since(start));
  }
}

void PlainRemoveOne(benchmark::State& state, int n) {
  PlainList list;
  for (const std::string& t : titles(n)) list.insert(t);
  settle();
  int iteration = 0;
  for (auto _ : state) {
    std::string title = middleTitle(iteration++);
    list.insert(title);
    settle();
    auto start = Clock::now();
    list.remove(title);
    settle();
    state.SetIterationTime(since(start));
  }
}

void registerFamily(const std::string& name, void (*run)(benchmark::State&, int),
                    int (*iterations)(int)) {
  for (int n : kSizes)
    benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(), run, n)
        ->UseManualTime()
        ->Iterations(iterations(n))
        ->Unit(benchmark::kMicrosecond);
}

int showIterations(int n) { return std::max(2, 20000 / n); }
int singleIterations(int) { return 200; }

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* measured;
    const char* baseline;
    const char* what;
    void (*run)(benchmark::State&, int);
    void (*plain)(benchmark::State&, int);
    int (*iterations)(int);
  } families[] = {
      {"ContainerShow", "PlainShow", "window shown with its records", ContainerShow, PlainShow,
       showIterations},
      {"ContainerInsertOne", "PlainInsertOne", "one insertion into a shown view",
       ContainerInsertOne, PlainInsertOne, singleIterations},
      {"ContainerRemoveOne", "PlainRemoveOne", "one removal from a shown view",
       ContainerRemoveOne, PlainRemoveOne, singleIterations},
  };
  for (const auto& f : families) {
    registerFamily(f.measured, f.run, f.iterations);
    registerFamily(f.baseline, f.plain, f.iterations);
  }
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication app(qtArgc, runs.argv());
  pm::Core::get().reset();
  auto driver = std::make_unique<qtdriver::QtDriver>();
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& f : families) {
    std::string large = std::string(f.measured) + "/10000";
    reporter.printRatio(large, std::string(f.measured) + "/100", "goal: within 2",
                        std::string("container ") + f.what +
                            ", time per record at 10,000 / at 100");
    reporter.printRatio(large, std::string(f.baseline) + "/10000", "the driver's cost",
                        std::string("container / plain QListWidget, ") + f.what + " at 10,000");
  }
  driver.reset();
  pm::Core::get().reset();
  benchmark::Shutdown();
  return 0;
}

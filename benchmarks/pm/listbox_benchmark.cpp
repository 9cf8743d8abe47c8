// Filling and refilling a list box of 20,480 items (the largest list a settings page keeps)
// against filling a plain std::vector<std::string> twice, measured in the same run; the
// reporter prints how many times slower the list box is. Then lists of 100 to 20,480 items,
// the time per item of sorted insertion (LIT_SORTASCENDING) and of deleting at the front,
// beside a std::multiset of the texts: the reporter prints how the time per item at 10,000
// compares with that at 100 (within 2.5 for steps that grow no more than the logarithm) and
// with the baseline.
#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Also the upper limit for the sizes below, since shuffled and the front deletion benchmarks take
// their first n items from a list of this length.
constexpr int kItems = 20480;

// Built on the first call and shared from then on, so pointers into the strings stay valid for the
// rest of the run.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    v.reserve(kItems);
    // The number makes each text distinct. It is not padded, so the list is not in text order: the
    // item ending in 10 sorts before the one ending in 2.
    for (int i = 0; i < kItems; ++i) v.push_back("(Method) someMethodName" + std::to_string(i));
    return v;
  }();
  return all;
}

// Only appends; a caller that wants exactly these items must empty the list first.
void fillList(HWND list) {
  for (const std::string& t : texts())
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t.c_str()));
}

// Fill, then empty and refill with updates switched off, as the pages refresh their lists.
void BM_ListBoxFillAndRefill(benchmark::State& state) {
  pm::Core::get().reset();
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "bench", WS_VISIBLE, 0, 0, 100, 100, 0,
                               HWND_TOP, 1, nullptr, nullptr);
  HWND list = WinCreateWindow(frame, WC_LISTBOX, nullptr, WS_VISIBLE, 0, 0, 100, 100, frame,
                              HWND_TOP, 2, nullptr, nullptr);
  for (auto _ : state) {
    // The last iteration left the list full, so it is emptied here; in the first one there is
    // nothing to delete.
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    fillList(list);
    // Covers the second round only: one iteration makes 20,480 insertions with updates on and as
    // many with them off.
    WinEnableWindowUpdate(list, FALSE);
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    fillList(list);
    // Must be switched on again before the iteration ends, or the next one would make its first
    // fill with updates off.
    WinEnableWindowUpdate(list, TRUE);
    benchmark::DoNotOptimize(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  }
  pm::Core::get().reset();
}
// Registered before main runs, under the function's name, which main uses to find the result.
BENCHMARK(BM_ListBoxFillAndRefill)->Unit(benchmark::kMillisecond);

void BM_VectorFillAndRefill(benchmark::State& state) {
  std::vector<std::string> list;
  for (auto _ : state) {
    // Clearing destroys the strings but keeps the vector's capacity, so later fills copy the texts
    // without growing the array again.
    list.clear();
    for (const std::string& t : texts()) list.push_back(t);
    list.clear();
    for (const std::string& t : texts()) list.push_back(t);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_VectorFillAndRefill)->Unit(benchmark::kMillisecond);

// main reads the results at 100, 10,000 and kItems by name, so these three must stay.
constexpr int kSizes[] = {100, 1000, 10000, kItems};

// The texts in a shuffled order, the same in every run.
std::vector<std::string> shuffled(int n) {
  // n must not exceed kItems, or the end of the range would lie beyond the texts.
  std::vector<std::string> v(texts().begin(), texts().begin() + n);
  // Seeded with n, so the list box and the multiset receive the same order at each size.
  std::shuffle(v.begin(), v.end(), std::mt19937(n));
  return v;
}

// Ignores case and gives false for equal texts, as the ordering of a multiset must.
struct Caseless {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

// Resets the core first, so a handle from an earlier call must not be used after this one.
HWND makeList() {
  pm::Core::get().reset();
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "bench", WS_VISIBLE, 0, 0, 100, 100, 0,
                               HWND_TOP, 1, nullptr, nullptr);
  return WinCreateWindow(frame, WC_LISTBOX, nullptr, WS_VISIBLE, 0, 0, 100, 100, frame, HWND_TOP,
                         2, nullptr, nullptr);
}

// Stores seconds per item rather than per iteration: 100 items in 0.001 s count as 10
// microseconds. It reads the clock itself and so belongs right after the timed loop.
void perItem(benchmark::State& state, Clock::time_point start, int n) {
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / n);
}

void ListBoxSortedInsert(benchmark::State& state, int n) {
  std::vector<std::string> order = shuffled(n);
  HWND list = makeList();
  for (auto _ : state) {
    auto start = Clock::now();
    for (const std::string& t : order)
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(t.c_str()));
    perItem(state, start, n);
    // Empties the list after the time is taken, so that each iteration sorts into an empty list.
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  }
  pm::Core::get().reset();
}

void MultisetSortedInsert(benchmark::State& state, int n) {
  std::vector<std::string> order = shuffled(n);
  for (auto _ : state) {
    // A new set for each iteration, the counterpart of emptying the list box; the insertions copy
    // the texts.
    std::multiset<std::string, Caseless> set;
    auto start = Clock::now();
    for (const std::string& t : order) set.insert(t);
    perItem(state, start, n);
    benchmark::DoNotOptimize(set.size());
  }
}

void ListBoxFrontDelete(benchmark::State& state, int n) {
  HWND list = makeList();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(texts()[i].c_str()));
    auto start = Clock::now();
    // Index 0 names the front item every time because the rest move up after a deletion. After n
    // deletions the list is empty again, ready for the next fill.
    for (int i = 0; i < n; ++i) WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), MPVOID);
    perItem(state, start, n);
  }
  pm::Core::get().reset();
}

void MultisetFrontDelete(benchmark::State& state, int n) {
  for (auto _ : state) {
    // Built from the first n texts before the clock starts. The set orders them, so its front is
    // the smallest text, while the list box keeps them as they were appended.
    std::multiset<std::string, Caseless> set(texts().begin(), texts().begin() + n);
    auto start = Clock::now();
    while (!set.empty()) set.erase(set.begin());
    perItem(state, start, n);
  }
}

// The iterations are 2000, 200, 20 and, for 20,480 items, 200000 / 20480 = 9; the lower limit of 3
// would matter only for much longer lists. Without UseManualTime the times set by perItem would
// not be used.
void registerFamily(const std::string& name, void (*run)(benchmark::State&, int)) {
  for (int n : kSizes)
    benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(), run, n)
        ->UseManualTime()
        ->Iterations(std::max(3, 200000 / n));
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* measured;
    const char* baseline;
    const char* what;
    void (*run)(benchmark::State&, int);
    void (*plain)(benchmark::State&, int);
  } families[] = {
      {"ListBoxSortedInsert", "MultisetSortedInsert", "sorted insert", ListBoxSortedInsert,
       MultisetSortedInsert},
      {"ListBoxFrontDelete", "MultisetFrontDelete", "delete at the front", ListBoxFrontDelete,
       MultisetFrontDelete},
  };
  // Adds the families to the two fill and refill benchmarks, which the BENCHMARK macros have
  // already registered.
  for (const auto& f : families) {
    registerFamily(f.measured, f.run);
    registerFamily(f.baseline, f.plain);
  }
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  // Arguments still left after Initialize has taken its own are unknown, and the program stops
  // before measuring anything.
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_ListBoxFillAndRefill", "BM_VectorFillAndRefill", "the list box's cost",
                      "list box / std::vector<std::string> fill and refill of " +
                          std::to_string(kItems) + " items");
  for (const auto& f : families) {
    // The name must match the one registerFamily made, for example "ListBoxFrontDelete/10000".
    std::string large = std::string(f.measured) + "/10000";
    reporter.printRatio(large, std::string(f.measured) + "/100", "at most 2.5 wanted",
                        std::string("list box ") + f.what + ", time per item at 10,000 / at 100");
    // Growth is judged at 10,000 against 100 above, but the cost beside the multiset is taken at
    // the full 20,480 items.
    reporter.printRatio(std::string(f.measured) + "/" + std::to_string(kItems),
                        std::string(f.baseline) + "/" + std::to_string(kItems),
                        "the list box's cost",
                        std::string("list box / std::multiset ") + f.what + " at " +
                            std::to_string(kItems));
  }
  benchmark::Shutdown();
  return 0;
}

// Filling and refilling a list box of 20,480 items (the largest list a settings page keeps)
// against filling a plain std::vector<std::string> twice, measured in the same run; the
// reporter prints how many times slower the list box is.
#include "benchmarks/support/ratio_reporter.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 20480;

const std::vector<std::string>& texts() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    v.reserve(kItems);
    for (int i = 0; i < kItems; ++i) v.push_back("(Method) someMethodName" + std::to_string(i));
    return v;
  }();
  return all;
}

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
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    fillList(list);
    WinEnableWindowUpdate(list, FALSE);
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    fillList(list);
    WinEnableWindowUpdate(list, TRUE);
    benchmark::DoNotOptimize(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  }
  pm::Core::get().reset();
}
BENCHMARK(BM_ListBoxFillAndRefill)->Unit(benchmark::kMillisecond);

void BM_VectorFillAndRefill(benchmark::State& state) {
  std::vector<std::string> list;
  for (auto _ : state) {
    list.clear();
    for (const std::string& t : texts()) list.push_back(t);
    list.clear();
    for (const std::string& t : texts()) list.push_back(t);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_VectorFillAndRefill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_ListBoxFillAndRefill", "BM_VectorFillAndRefill", "the list box's cost",
                      "list box / std::vector<std::string> fill and refill of " +
                          std::to_string(kItems) + " items");
  benchmark::Shutdown();
  return 0;
}

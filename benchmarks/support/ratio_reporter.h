// Google Benchmark's console report, keeping the real time per iteration of every run, so that
// a benchmark program can print how its measured run compares with the plain baseline that
// ran beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  // Prints "MEASURED / BASELINE: RATIO (NOTE)" when both ran; label replaces the two names.
  void printRatio(const std::string& measured, const std::string& baseline,
                  const char* note = "at most 2 wanted", const std::string& label = {}) const {
    auto a = times_.find(measured);
    auto b = times_.find(baseline);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::string name = label.empty() ? measured + " / " + baseline : label;
    std::printf("%s: %.2f (%s)\n", name.c_str(), a->second / b->second, note);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace benchsupport

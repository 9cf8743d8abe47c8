// Google Benchmark's console report, keeping the real time per iteration of every benchmark
// and its counters (the median of its repetitions), so that a benchmark program can print how
// its measured run compares with the plain baseline that ran beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // With repetitions, the median of a benchmark's runs stands for it (a single run would
  // make the ratio as noisy as its noisiest run); without, its one run.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_[name])) {
        times_[name] = run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters) times_[name + ":" + counter] = value;
      }
      if (median) medians_[name] = true;
    }
  }

  // Prints "MEASURED / BASELINE: RATIO (NOTE)" when both ran; label replaces the two names.
  // A name "BENCHMARK:COUNTER" stands for a counter of the benchmark instead of its time.
  void printRatio(const std::string& measured, const std::string& baseline,
                  const char* note = "at most 2 wanted", const std::string& label = {}) const {
    auto a = times_.find(measured);
    auto b = times_.find(baseline);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::string name = label.empty() ? measured + " / " + baseline : label;
    std::printf("%s: %.2f (%s)\n", name.c_str(), a->second / b->second, note);
  }

  // The real time per iteration (or the counter) kept for a name, or a negative value when it
  // did not run.
  double value(const std::string& name) const {
    auto it = times_.find(name);
    return it != times_.end() ? it->second : -1;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace benchsupport

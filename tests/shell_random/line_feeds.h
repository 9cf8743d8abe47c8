// The two sources of a run's lines: the seeded generator, step by step up to a number of steps
// or a deadline, and the lines of a script file.
#pragma once

#include "tests/shell_random/generator.h"
#include "tests/shell_random/shell_run.h"

#include <chrono>
#include <cstdint>
#include <deque>

class GeneratedFeed : public LineFeed {
 public:
  // maxSteps 0: no limit but the deadline.
  GeneratedFeed(std::uint64_t seed, int maxSteps, std::chrono::steady_clock::time_point deadline);

  std::optional<std::string> next(const DriveSnapshot& disk, const std::vector<OpenView>& views,
                                  bool modal) override;
  int step() const override { return step_; }
  bool atStepStart() const override { return pending_.empty(); }
  std::string reproduce(int step) const override;

 private:
  std::uint64_t seed_;
  int maxSteps_;
  std::chrono::steady_clock::time_point deadline_;
  ScriptGenerator generator_;
  std::deque<LineMaker> pending_;
  int step_ = 0;
};

// Each line is a step. maxLines 0: all of them. When `everyLine` is false, the invariants are
// checked only before the last line and after it, which is enough to see whether a script
// still ends broken as it did (the first pass of a shrink).
class ScriptFeed : public LineFeed {
 public:
  ScriptFeed(std::string file, std::vector<std::string> lines, int maxLines,
             bool everyLine = true);

  std::optional<std::string> next(const DriveSnapshot& disk, const std::vector<OpenView>& views,
                                  bool modal) override;
  int step() const override { return static_cast<int>(at_); }
  bool atStepStart() const override { return everyLine_ || at_ + 1 >= lines_.size(); }
  std::string reproduce(int step) const override;

 private:
  std::string file_;
  std::vector<std::string> lines_;
  bool everyLine_;
  std::size_t at_ = 0;
};

// The lines of a script file; false when it cannot be read.
bool ReadScriptLines(const std::string& file, std::vector<std::string>* lines);

/*
 * Hands out a run's script lines one at a time, from generated steps or from lines already read. A
 * generated step is queued whole as makers, and each call turns just one of them into text, so a
 * line can depend on what the lines before it did. An empty optional ends either source.
 */
#include "tests/shell_random/line_feeds.h"

#include <fstream>

GeneratedFeed::GeneratedFeed(std::uint64_t seed, int maxSteps,
                             std::chrono::steady_clock::time_point deadline)
    : seed_(seed), maxSteps_(maxSteps), deadline_(deadline), generator_(seed) {}

std::optional<std::string> GeneratedFeed::next(const DriveSnapshot& disk,
                                               const std::vector<OpenView>& views, bool modal) {
  if (pending_.empty()) {
    // This line belongs to the step already counted: step_ stays as it is, and the limits below
    // wait until the dialog is gone.
    if (modal) return generator_.dialogLine();
    if (disk.entries.empty()) return std::nullopt;
    // The limits are tested only with the queue empty, so a step once begun is given out to its
    // last line even when the deadline passes meanwhile.
    if ((maxSteps_ > 0 && step_ >= maxSteps_) || std::chrono::steady_clock::now() >= deadline_)
      return std::nullopt;
    ++step_;
    for (LineMaker& maker : generator_.next(disk, views)) pending_.push_back(std::move(maker));
  }
  LineMaker maker = std::move(pending_.front());
  pending_.pop_front();
  return maker();
}

std::string GeneratedFeed::reproduce(int step) const {
  return "--seed " + std::to_string(seed_) + " --steps " + std::to_string(step);
}

ScriptFeed::ScriptFeed(std::string file, std::vector<std::string> lines, int maxLines,
                       bool everyLine)
    : file_(std::move(file)), lines_(std::move(lines)), everyLine_(everyLine) {
  if (maxLines > 0 && static_cast<std::size_t>(maxLines) < lines_.size())
    lines_.resize(static_cast<std::size_t>(maxLines));
}

std::optional<std::string> ScriptFeed::next(const DriveSnapshot&, const std::vector<OpenView>&,
                                            bool) {
  if (at_ >= lines_.size()) return std::nullopt;
  return lines_[at_++];
}

std::string ScriptFeed::reproduce(int step) const {
  return "--script " + file_ + " --steps " + std::to_string(step);
}

bool ReadScriptLines(const std::string& file, std::vector<std::string>* lines) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines->push_back(line);
  return true;
}

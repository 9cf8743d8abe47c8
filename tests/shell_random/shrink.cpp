/*
 * Turns the printed output of a run into a signature and a line count, and cuts a failing script
 * down by comparing them. The first trial fixes the signature to look for. Each round then tries
 * the script without each of its parts and goes on from the first shorter script that fails with
 * the same signature. A round without success doubles the number of parts, and the search ends
 * once parts of one line have all been tried or fewer than two lines are left.
 */
#include "tests/shell_random/shrink.h"

#include <algorithm>
#include <iostream>
#include <regex>
#include <sstream>

ScriptOutcome OutcomeOf(const std::string& output, bool passed) {
  ScriptOutcome outcome;
  std::smatch match;
  static const std::regex after("after ([0-9]+) script lines");
  if (std::regex_search(output, match, after)) outcome.linesRun = std::stoul(match[1]);
  static const std::regex signature("\nsignature: ([^\n]*)");
  if (std::regex_search(output, match, signature)) outcome.signature = match[1];
  // Any other signature stays as printed; a bare "crash" is too coarse to tell two crashes apart,
  // so the summary refines it.
  if (outcome.signature == "crash" || (outcome.signature.empty() && !passed)) {
    static const std::regex summary("SUMMARY: ([^\n]*)");
    if (std::regex_search(output, match, summary)) {
      std::string text = match[1];
      outcome.signature = text.find("leaked") != std::string::npos ? "leak" : "crash: " + text;
    } else if (outcome.signature.empty()) {
      outcome.signature = "ended without a report";
    }
  }
  return outcome;
}

std::optional<std::vector<std::string>> ShrinkScript(std::vector<std::string> lines,
                                                     const ScriptTrials& trials,
                                                     std::size_t batch, std::string* signature) {
  ScriptOutcome first = trials({lines}).front();
  if (first.signature.empty()) return std::nullopt;
  if (signature->empty()) *signature = first.signature;
  if (first.signature != *signature) return std::nullopt;
  auto keepUpTo = [](std::vector<std::string>& script, std::size_t count) {
    // A count of 0, also the default when the output names none, cuts nothing.
    if (count > 0 && count < script.size()) script.resize(count);
  };
  keepUpTo(lines, first.linesRun);
  std::size_t tries = 1;
  std::size_t parts = 2;
  while (lines.size() >= 2) {
    // The script without each of its parts in turn.
    std::size_t chunk = (lines.size() + parts - 1) / parts;
    // The chunk is rounded up: 10 lines in 4 parts give chunks of 3, starting at 0, 3, 6 and 9,
    // the last with one line.
    std::vector<std::vector<std::string>> candidates;
    for (std::size_t start = 0; start < lines.size(); start += chunk) {
      std::vector<std::string> candidate(lines.begin(), lines.begin() + static_cast<long>(start));
      candidate.insert(candidate.end(),
                       lines.begin() + static_cast<long>(std::min(lines.size(), start + chunk)),
                       lines.end());
      candidates.push_back(std::move(candidate));
    }
    bool smaller = false;
    // batch has to be at least 1, or at would not advance.
    for (std::size_t at = 0; at < candidates.size() && !smaller; at += batch) {
      std::vector<std::vector<std::string>> window(
          candidates.begin() + static_cast<long>(at),
          candidates.begin() + static_cast<long>(std::min(candidates.size(), at + batch)));
      std::vector<ScriptOutcome> outcomes = trials(window);
      tries += window.size();
      for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].signature != *signature) continue;
        lines = std::move(window[i]);
        keepUpTo(lines, outcomes[i].linesRun);
        // One part is gone, so one part fewer keeps the chunk size about the same.
        parts = std::max<std::size_t>(parts - 1, 2);
        smaller = true;
        std::cerr << "shell_random: shrink: " << lines.size() << " lines after " << tries
                  << " tries" << std::endl;
        break;
      }
    }
    if (smaller) continue;
    if (parts >= lines.size()) break;
    parts = std::min(parts * 2, lines.size());
  }
  return lines;
}

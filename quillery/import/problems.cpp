/*
 * Gathers what an import finds wrong in the order found, counting the errors apart from the
 * warnings, and turns each problem into one line of text.
 */
#include "quillery/import/problems.h"

#include <algorithm>

void ImportProblems::add(int line, bool warning, std::string text) {
  problems_.push_back({line, warning, std::move(text)});
  if (!warning) ++errors_;
}

std::vector<ImportProblem> ImportProblems::sorted() const {
  std::vector<ImportProblem> sorted = problems_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
  return sorted;
}

std::string ProblemLine(std::string_view file, const ImportProblem& problem) {
  std::string line(file);
  if (problem.line > 0) line.append(":").append(std::to_string(problem.line));
  line.append(problem.warning ? ": warning: " : ": ").append(problem.text);
  return line;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string quoted = "\"";
  // One line on a terminal: line ends and tabs show as blanks, other control bytes as "?".
  for (char c : text.substr(0, kShown)) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control bytes below
    // 0x20.
    auto byte = static_cast<unsigned char>(c);
    quoted += c == '\n' || c == '\t' ? ' ' : byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  if (text.size() > kShown) quoted += "...";
  return quoted + "\"";
}

// What an import finds wrong with an OIDL file, each with its line: an error refuses the file
// (nothing is made of it), a warning names something that the page records cannot hold and
// that is left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ImportProblem {
  int line;  // 1 for the first line; 0 for the file as a whole
  bool warning;
  std::string text;
};

class ImportProblems {
 public:
  void error(int line, std::string text) { add(line, false, std::move(text)); }
  void warning(int line, std::string text) { add(line, true, std::move(text)); }

  bool refused() const { return errors_ > 0; }
  // In the order of their lines; problems of one line in the order they were found.
  std::vector<ImportProblem> sorted() const;
  const std::vector<ImportProblem>& all() const { return problems_; }

 private:
  void add(int line, bool warning, std::string text);

  std::vector<ImportProblem> problems_;
  int errors_ = 0;
};

// "FILE:LINE: TEXT", "FILE:LINE: warning: TEXT"; without ":LINE" for the file as a whole.
std::string ProblemLine(std::string_view file, const ImportProblem& problem);

// A text as the messages quote it: in double quotes, cut after 60 characters.
std::string Quoted(std::string_view text);

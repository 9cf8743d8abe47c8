// The check before a compile: what a compile of a class notebook would write, judged as the
// SOM compiler and the clients of the class would judge it, without writing anything or
// starting a compiler. Each problem names the page where a person mends it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ReleasedClass;
class WPObject;

struct NotebookProblem {
  int page;  // kFirstPage to kLastPage
  bool warning;
  std::string text;  // what is wrong, and how to mend it
};

// Checks the notebook's records as a compile takes them (the open pages' records with what
// was just typed, the others from their page files). The release order is compared with the
// released class, or, when that is null, with the OIDL file at page 1's output path as it is
// before a compile replaces it, when there is one.
std::vector<NotebookProblem> CheckNotebook(WPObject* notebook, const ReleasedClass* released);

inline bool AnyError(const std::vector<NotebookProblem>& problems) {
  for (const NotebookProblem& problem : problems)
    if (!problem.warning) return true;
  return false;
}

// "PATH: Page title: what", "PATH: Page title: warning: what".
std::string NotebookProblemLine(std::string_view notebookPath, const NotebookProblem& problem);

/*
 * Turns notebook paths and folder trees into problem lines on standard output and an exit status.
 * The shell starts first because the finder works on the current shell; the released class is read
 * next, then the paths are resolved and each notebook is checked in turn. What stops the run early
 * goes to standard error.
 */
#include "apps/classwright/check/check.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "apps/classwright/compile/terminal_driver.h"
#include "apps/classwright/notebooks/notebooks.h"
#include "platform/wps/shell.h"
#include "quillery/check/notebookcheck.h"
#include "quillery/check/releasedclass.h"

namespace check {

int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        const std::string& against) {
  if (notebooks.empty() && trees.empty()) {
    std::cerr << "classwright: check: name a class notebook, or a folder tree with --all"
              << std::endl;
    return 2;
  }
  // Message boxes, which no check shows, would be lines on standard error.
  compile::TerminalDriver driver(std::cerr, STDERR_FILENO);
  notebooks::CommandShell shell(driver);
  if (!shell.started()) return 2;
  std::unique_ptr<ReleasedClass> released;
  if (!against.empty()) {
    ImportProblems problems;
    released = ReadReleasedClass(against, &problems);
    // A null result ends the run with 1 before any path is looked up; the reader's warnings are
    // left out.
    if (!released) {
      for (const ImportProblem& problem : problems.sorted())
        if (!problem.warning) std::cerr << ProblemLine(against, problem) << "\n";
      std::cerr.flush();
      return 1;
    }
  }
  // Every path is looked up before anything is checked: a misspelt one is told at once.
  notebooks::NotebookFinder finder(*WpsShell::current(), std::cerr);
  std::vector<std::string> paths;
  if (!finder.namedNotebooks(notebooks, trees, &paths)) return 2;

  bool found = false;
  for (const std::string& path : paths) {
    WPObject* notebook = finder.notebookAt(path);
    if (notebook == nullptr) return 2;
    // Without `against` the pointer is null, and problems found do not stop the loop.
    for (const NotebookProblem& problem : CheckNotebook(notebook, released.get())) {
      std::cout << NotebookProblemLine(path, problem) << "\n";
      found = true;
    }
  }
  std::cout.flush();
  return found ? 1 : 0;
}

}  // namespace check

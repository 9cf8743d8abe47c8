#include "apps/classwright/compile/compile.h"

#include "apps/classwright/compile/terminal_driver.h"
#include "apps/classwright/notebooks/notebooks.h"
#include "platform/pm/core.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "quillery/check/notebookcheck.h"

#include <unistd.h>

#include <iostream>
#include <map>

namespace compile {
namespace {

constexpr const char* kCompileMethod = "CompileNotebook";

void Fail(const std::string& path, const std::string& why) {
  std::cerr << "classwright: " << path << ": " << why << std::endl;
}

class NotebookCompiler {
 public:
  NotebookCompiler(WpsShell& shell, TerminalDriver& driver, bool check);

  // The notebook at a path; false after a line that says why it did not compile.
  bool compilePath(const std::string& path);
  // Every notebook in the tree at a path.
  bool compileTree(const std::string& path);

 private:
  // Compiles a notebook once; named again, it gives what its compile gave.
  bool compile(WPObject* notebook);
  bool compiledNow(WPObject* notebook, const std::string& path);
  // The check's lines on standard error; false when it found an error.
  bool checked(WPObject* notebook, const std::string& path);

  notebooks::NotebookFinder finder_;
  TerminalDriver& driver_;
  bool check_;
  somMToken compileMethod_ = nullptr;
  std::map<std::string, bool> compiled_;  // by real path in upper case: whether it compiled
};

NotebookCompiler::NotebookCompiler(WpsShell& shell, TerminalDriver& driver, bool check)
    : finder_(shell, std::cerr), driver_(driver), check_(check) {
  if (finder_.notebookClass() != nullptr)
    compileMethod_ = finder_.notebookClass()->somGetMethodToken(somIdFromString(kCompileMethod));
}

bool NotebookCompiler::compilePath(const std::string& path) {
  WPObject* notebook = finder_.notebookAt(path);
  return notebook != nullptr && compile(notebook);
}

bool NotebookCompiler::compileTree(const std::string& path) {
  std::vector<std::string> paths;
  if (!finder_.treeNotebooks(path, &paths)) return false;
  // Each is looked up again when its turn comes: the compiles before may have changed the
  // folders.
  bool all = true;
  for (const std::string& notebook : paths) all = compilePath(notebook) && all;
  return all;
}

bool NotebookCompiler::compile(WPObject* notebook) {
  std::string path = notebook->realPath();
  auto [known, first] = compiled_.emplace(WpsUpperName(path), false);
  if (!first) return known->second;
  known->second = compiledNow(notebook, path);
  return known->second;
}

bool NotebookCompiler::checked(WPObject* notebook, const std::string& path) {
  std::vector<NotebookProblem> problems = CheckNotebook(notebook, nullptr);
  for (const NotebookProblem& problem : problems)
    std::cerr << NotebookProblemLine(path, problem) << "\n";
  std::cerr.flush();
  return !AnyError(problems);
}

bool NotebookCompiler::compiledNow(WPObject* notebook, const std::string& path) {
  if (compileMethod_ == nullptr) {
    Fail(path, "not compiled: the class ClassNotebook has no CompileNotebook method");
    return false;
  }
  if (check_ && !checked(notebook, path)) {
    Fail(path, "not compiled: the check found errors (--no-check compiles it all the same)");
    return false;
  }
  ULONG started = somCall<ULONG>(notebook, compileMethod_);
  // The saves that the compile asked for, as after the menu command.
  pm::Core::get().dispatchPosted();
  std::vector<ForegroundRun> sessions = driver_.takeSessions();
  if (started == 0 || sessions.empty()) {
    Fail(path, "not compiled");
    return false;
  }
  const ForegroundRun& session = sessions.back();
  if (!session.ran) {
    Fail(path, "the compiler's session did not run: " + session.problem);
  } else if (!session.reported) {
    Fail(path, "the compiler's session ended without a status report (exit status " +
                   std::to_string(session.status) + ")");
  } else if (*session.reported != 0) {
    Fail(path, "the SOM compiler failed (status " + std::to_string(*session.reported) + ")");
  }
  return session.succeeded();
}

}  // namespace

int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        bool check) {
  if (notebooks.empty() && trees.empty()) {
    std::cerr << "classwright: compile: name a class notebook, or a folder tree with --all"
              << std::endl;
    return 2;
  }
  TerminalDriver driver(std::cerr, STDOUT_FILENO);
  notebooks::CommandShell shell(driver);
  if (!shell.started()) return 2;
  NotebookCompiler compiler(*WpsShell::current(), driver, check);
  bool all = true;
  for (const std::string& path : notebooks) all = compiler.compilePath(path) && all;
  for (const std::string& path : trees) all = compiler.compileTree(path) && all;
  return all ? 0 : 1;
}

}  // namespace compile

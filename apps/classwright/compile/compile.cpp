#include "apps/classwright/compile/compile.h"

#include "apps/classwright/compile/terminal_driver.h"
#include "apps/classwright/objects/objects.h"
#include "platform/pm/core.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdef.h"

#include <unistd.h>

#include <iostream>
#include <map>

namespace compile {
namespace {

constexpr const char* kNotebookClass = "ClassNotebook";
constexpr const char* kCompileMethod = "CompileNotebook";

// The core's driver while a command runs; the core is reset when it goes.
class DriverInstalled {
 public:
  explicit DriverInstalled(pm::Driver& driver) { pm::Core::get().setDriver(&driver); }
  ~DriverInstalled() {
    pm::Core::get().reset();
    pm::Core::get().setDriver(nullptr);
  }
  DriverInstalled(const DriverInstalled&) = delete;
  DriverInstalled& operator=(const DriverInstalled&) = delete;
};

void Fail(const std::string& path, const std::string& why) {
  std::cerr << "classwright: " << path << ": " << why << std::endl;
}

class NotebookCompiler {
 public:
  NotebookCompiler(WpsShell& shell, TerminalDriver& driver);

  // The notebook at a path; false after a line that says why it did not compile.
  bool compilePath(const std::string& path);
  // Every notebook in the tree at a path.
  bool compileTree(const std::string& path);

 private:
  bool isNotebook(WPObject* object) const;
  void collect(WPFolder* folder, std::vector<std::string>* paths);
  // Compiles a notebook once; named again, it gives what its compile gave.
  bool compile(WPObject* notebook);
  bool compiledNow(WPObject* notebook, const std::string& path);

  WpsShell& shell_;
  TerminalDriver& driver_;
  SOMClass* notebookClass_;
  somMToken compileMethod_ = nullptr;
  std::map<std::string, bool> compiled_;  // by real path in upper case: whether it compiled
};

NotebookCompiler::NotebookCompiler(WpsShell& shell, TerminalDriver& driver)
    : shell_(shell),
      driver_(driver),
      notebookClass_(SOMClassMgrObject->somFindClass(somIdFromString(kNotebookClass), 0, 0)) {
  if (notebookClass_ != nullptr)
    compileMethod_ = notebookClass_->somGetMethodToken(somIdFromString(kCompileMethod));
}

bool NotebookCompiler::isNotebook(WPObject* object) const {
  return compileMethod_ != nullptr && object->somIsA(notebookClass_);
}

bool NotebookCompiler::compilePath(const std::string& path) {
  WPObject* object = shell_.objectFromPath(path);
  if (object == nullptr) {
    Fail(path, "no such object");
    return false;
  }
  if (!isNotebook(object)) {
    Fail(path, "not a class notebook");
    return false;
  }
  return compile(object);
}

bool NotebookCompiler::compileTree(const std::string& path) {
  WPObject* object = shell_.objectFromPath(path);
  if (object == nullptr) {
    Fail(path, "no such object");
    return false;
  }
  std::vector<std::string> paths;
  if (isNotebook(object)) {
    paths.push_back(object->realPath());
  } else if (auto* folder = dynamic_cast<WPFolder*>(object)) {
    collect(folder, &paths);
  } else {
    Fail(path, "not a folder");
    return false;
  }
  if (paths.empty()) {
    Fail(path, "holds no class notebook");
    return false;
  }
  // Each is looked up again when its turn comes: the compiles before may have changed the
  // folders.
  bool all = true;
  for (const std::string& notebook : paths) all = compilePath(notebook) && all;
  return all;
}

void NotebookCompiler::collect(WPFolder* folder, std::vector<std::string>* paths) {
  for (WPObject* object : shell_.contents(folder, true)) {
    // A template is the pattern of new notebooks, no class that anybody designed.
    if (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) continue;
    if (isNotebook(object))
      paths->push_back(object->realPath());
    else if (auto* inner = dynamic_cast<WPFolder*>(object))
      collect(inner, paths);
  }
}

bool NotebookCompiler::compile(WPObject* notebook) {
  std::string path = notebook->realPath();
  auto [known, first] = compiled_.emplace(WpsUpperName(path), false);
  if (!first) return known->second;
  known->second = compiledNow(notebook, path);
  return known->second;
}

bool NotebookCompiler::compiledNow(WPObject* notebook, const std::string& path) {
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

int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees) {
  if (notebooks.empty() && trees.empty()) {
    std::cerr << "classwright: compile: name a class notebook, or a folder tree with --all"
              << std::endl;
    return 2;
  }
  TerminalDriver driver(std::cerr, STDOUT_FILENO);
  DriverInstalled installed(driver);
  objects::ShellSession session;
  if (!session.started()) {
    std::cerr << "classwright: the shell did not start on drive C:" << std::endl;
    return 2;
  }
  NotebookCompiler compiler(*WpsShell::current(), driver);
  bool all = true;
  for (const std::string& path : notebooks) all = compiler.compilePath(path) && all;
  for (const std::string& path : trees) all = compiler.compileTree(path) && all;
  return all ? 0 : 1;
}

}  // namespace compile

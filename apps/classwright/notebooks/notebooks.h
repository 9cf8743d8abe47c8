// The class notebooks that a terminal command names: by DOS path, or every one in a folder
// tree (sub-folders in the order of their names, depth first; class notebooks are not looked
// into; templates and shadows are passed over; a tree that is a class notebook is that
// notebook). The shell runs headless on a driver that the command installs for its length.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "apps/classwright/objects/objects.h"
#include "platform/pm/driver.h"
#include "platform/som/som.h"

class WPFolder;
class WPObject;
class WpsShell;

namespace notebooks {

// The shell of a terminal command, started on drive C: with the driver as the core's for the
// command's length (the core is reset when it goes). Says in one line on standard error when
// the shell did not start.
class CommandShell {
 public:
  explicit CommandShell(pm::Driver& driver);
  ~CommandShell();
  CommandShell(const CommandShell&) = delete;
  CommandShell& operator=(const CommandShell&) = delete;

  bool started() const { return session_->started(); }

 private:
  std::unique_ptr<objects::ShellSession> session_;
};

class NotebookFinder {
 public:
  // Errors go to the stream as "classwright: PATH: why".
  NotebookFinder(WpsShell& shell, std::ostream& errors);

  // The class ClassNotebook, found by name; null when the shell knows none.
  SOMClass* notebookClass() const { return notebookClass_; }
  bool isNotebook(WPObject* object) const;

  // The notebook at a path; null after a line that says why ("no such object", "not a class
  // notebook").
  WPObject* notebookAt(const std::string& path) const;
  // The real paths of the notebooks of the tree at a path; false after a line when the path
  // names nothing, no folder, or a tree without a notebook.
  bool treeNotebooks(const std::string& path, std::vector<std::string>* paths) const;
  // The real paths of the notebooks at the paths, then of those of each tree, each once in
  // the order first found. Every path is looked up before false is returned, so that each
  // misspelt one is told.
  bool namedNotebooks(const std::vector<std::string>& notebooks,
                      const std::vector<std::string>& trees,
                      std::vector<std::string>* paths) const;

 private:
  void collect(WPFolder* folder, std::vector<std::string>* paths) const;
  void fail(const std::string& path, const std::string& why) const;

  WpsShell& shell_;
  std::ostream& errors_;
  SOMClass* notebookClass_;
};

}  // namespace notebooks

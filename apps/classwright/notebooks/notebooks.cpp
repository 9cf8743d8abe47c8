/*
 * Turns the DOS paths that a terminal command names into class notebooks of a running shell.
 * CommandShell puts the command's driver into the window core, starts the shell and takes both
 * down again; NotebookFinder looks paths up in that shell and tells failures on its error stream.
 * The finder must be made after the shell has started, because its constructor looks the notebook
 * class up once and keeps it. Folder trees are walked by collect, which treeNotebooks calls and
 * namedNotebooks reaches through it.
 */
#include "apps/classwright/notebooks/notebooks.h"

#include <iostream>
#include <set>

#include "platform/pm/core.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdef.h"
#include "quillery/object/notebookdata.h"

namespace notebooks {

namespace {
constexpr const char* kNotebookClass = "ClassNotebook";
}  // namespace

CommandShell::CommandShell(pm::Driver& driver) {
  pm::Core::get().setDriver(&driver);
  session_ = std::make_unique<objects::ShellSession>();
  if (!session_->started())
    std::cerr << "classwright: the shell did not start on drive C:" << std::endl;
}

// The shell goes first, while the core and the driver are still there for its shutdown; the driver
// is the caller's and is only let go of here.
CommandShell::~CommandShell() {
  session_.reset();
  pm::Core::get().reset();
  pm::Core::get().setDriver(nullptr);
}

NotebookFinder::NotebookFinder(WpsShell& shell, std::ostream& errors)
    : shell_(shell),
      errors_(errors),
      notebookClass_(SOMClassMgrObject->somFindClass(somIdFromString(kNotebookClass), 0, 0)) {
  // The records that this program links reach the notebooks' instance data through it.
  if (notebookClass_ != nullptr) ClassNotebookTakeDataToken(notebookClass_);
}

bool NotebookFinder::isNotebook(WPObject* object) const {
  return notebookClass_ != nullptr && object->somIsA(notebookClass_);
}

void NotebookFinder::fail(const std::string& path, const std::string& why) const {
  errors_ << "classwright: " << path << ": " << why << std::endl;
}

WPObject* NotebookFinder::notebookAt(const std::string& path) const {
  WPObject* object = shell_.objectFromPath(path);
  if (object == nullptr) {
    fail(path, "no such object");
    return nullptr;
  }
  if (!isNotebook(object)) {
    fail(path, "not a class notebook");
    return nullptr;
  }
  return object;
}

bool NotebookFinder::treeNotebooks(const std::string& path, std::vector<std::string>* paths) const {
  WPObject* object = shell_.objectFromPath(path);
  if (object == nullptr) {
    fail(path, "no such object");
    return false;
  }
  // The list may already hold paths from earlier trees, so an empty tree is known by a size that
  // did not grow, not by size zero.
  std::size_t before = paths->size();
  if (isNotebook(object)) {
    paths->push_back(object->realPath());
  } else if (auto* folder = dynamic_cast<WPFolder*>(object)) {
    collect(folder, paths);
  } else {
    fail(path, "not a folder");
    return false;
  }
  if (paths->size() == before) {
    fail(path, "holds no class notebook");
    return false;
  }
  return true;
}

bool NotebookFinder::namedNotebooks(const std::vector<std::string>& notebooks,
                                    const std::vector<std::string>& trees,
                                    std::vector<std::string>* paths) const {
  std::vector<std::string> found;
  bool named = true;
  for (const std::string& path : notebooks) {
    if (WPObject* notebook = notebookAt(path))
      found.push_back(notebook->realPath());
    else
      named = false;
  }
  // The call stands left of && so that the tree is searched even after an earlier path failed.
  for (const std::string& tree : trees) named = treeNotebooks(tree, &found) && named;
  // Paths that differ only in case count as one: C:\A and c:\a share an upper-cased key, and the
  // first spelling found is kept.
  std::set<std::string> seen;
  for (std::string& path : found)
    if (seen.insert(WpsUpperName(path)).second) paths->push_back(std::move(path));
  return named;
}

void NotebookFinder::collect(WPFolder* folder, std::vector<std::string>* paths) const {
  for (WPObject* object : shell_.contents(folder, true)) {
    // A template is the pattern of new notebooks, no class that anybody designed.
    if (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) continue;
    if (isNotebook(object))
      paths->push_back(object->realPath());
    else if (auto* inner = dynamic_cast<WPFolder*>(object))
      collect(inner, paths);
  }
}

}  // namespace notebooks

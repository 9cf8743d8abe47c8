/*
 * Sets up a small shell on a temporary host directory, so that code can run on a live notebook
 * object. The constructor maps the drives, writes the class list, starts the shell and creates a
 * folder with a notebook in it, each step needing the ones before. Any failure returns early and
 * leaves the notebook pointer null, which is what ready() tells. The destructor has to cope with a
 * setup that stopped at any of these points.
 */
#include "tests/quillery/scratch_notebook.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "platform/pm/pmdef.h"
#include "quillery/records/pagestore.h"

namespace {

// Answers each message box with OK at once, so a run never waits for a user.
class SilentUi : public WpsShellUi {
 public:
  ULONG messageBox(const std::string&, const std::string&, ULONG) override { return MBID_OK; }
  void helpPanel(ULONG, const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace

ScratchNotebook::ScratchNotebook() {
  DosResetState();
  char pattern[] = "/tmp/quillery-scratch-XXXXXX";
  if (!::mkdtemp(pattern)) return;
  base_ = pattern;
  std::filesystem::create_directories(hostC() + "/OS2");
  std::filesystem::create_directories(hostD());
  if (DosMapDrive('C', hostC()) != NO_ERROR || DosMapDrive('D', hostD()) != NO_ERROR) return;
  // Written before startup, because ClassNotebook is looked up by name once the shell runs.
  testsupport::WriteHostFile(hostC() + "/OS2/CLASSES.LST", RegisterTestNotebookClass());
  ui_ = std::make_unique<SilentUi>();
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{ui_.get(), {}});
  if (!shell_->startup()) return;
  auto* folderClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("WPFolder"), 0, 0));
  auto* notebookClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
  if (!folderClass || !notebookClass) return;
  char folderTitle[] = "SOMObject";
  char notebookTitle[] = "Notebook";
  auto* folder = dynamic_cast<WPFolder*>(
      folderClass->wpclsNew(folderTitle, nullptr, shell_->desktop(), FALSE));
  if (!folder) return;
  notebook_ = dynamic_cast<TestNotebook*>(
      notebookClass->wpclsNew(notebookTitle, nullptr, folder, FALSE));
  if (!notebook_) return;
  SetDataText(notebook_->data.notebookId, "04718");
  SetDataText(notebook_->data.notebookDirectory, "C:\\");
  SetDataText(notebook_->data.methodListDirectory, "D:\\");
}

ScratchNotebook::~ScratchNotebook() {
  // The shell goes first, while its drives are still mapped and its user interface still exists.
  shell_.reset();
  if (SOMClassMgrObject) SOMClassMgrObject->somClearClassModules();
  DosResetState();
  std::error_code ignored;
  // The base is empty when no temporary directory was made. Errors are swallowed, as a destructor
  // must not throw.
  if (!base_.empty()) std::filesystem::remove_all(base_, ignored);
}

std::string ScratchNotebook::pageHost(int page) const {
  return hostC() + "/" + PageFileName("04718", page);
}

// Test fixture: drives C: and D: on fresh temporary directories, a shell started on them (so
// C:\SOM holds the system classes' method-list files), a notebook of the test class filed in
// a folder chain of the class tree, and helpers to look at the host side.
#pragma once

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pm/pmdef.h"
#include "platform/wps/shell.h"
#include "quillery/records/memory.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/test_notebook.h"
#include "tests/support/host_files.h"

class AnsweringUi : public WpsShellUi {
 public:
  ULONG messageBox(const std::string&, const std::string&, ULONG) override { return MBID_OK; }
  void helpPanel(ULONG, const std::string&, const std::string&, const std::string&) override {}
};

class NotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DosResetState();
    char pattern[] = "/tmp/quillery-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ / "c";
    d_ = base_ / "d";
    std::filesystem::create_directories(c_ / "OS2");
    std::filesystem::create_directories(d_);
    ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
    ASSERT_EQ(DosMapDrive('D', d_.string()), NO_ERROR);
    std::ofstream(c_ / "OS2" / "CLASSES.LST") << RegisterTestNotebookClass();
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{&ui_, {}});
    ASSERT_TRUE(shell_->startup());
  }

  void TearDown() override {
    shell_.reset();
    SOMClassMgrObject->somClearClassModules();
    DosResetState();
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(base_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(base_, ignored);
  }

  M_WPObject* Class(const char* name) {
    return dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0));
  }

  // A chain of folders, outermost first, under `parent`; gives the innermost.
  WPFolder* Folders(WPFolder* parent, const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
      WPObject* folder = Class("WPFolder")->wpclsNew(const_cast<PSZ>(title.c_str()), nullptr,
                                                     parent, FALSE);
      parent = dynamic_cast<WPFolder*>(folder);
      EXPECT_NE(parent, nullptr) << title;
      if (!parent) return nullptr;
    }
    return parent;
  }

  // A notebook in `folder` with the ID 04718, the notebook directory "C:\" and the
  // method-list directory C:\SOM.
  TestNotebook* Notebook(WPFolder* folder, const char* title = "Class Notebook") {
    auto* notebook = dynamic_cast<TestNotebook*>(
        Class("ClassNotebook")->wpclsNew(const_cast<PSZ>(title), nullptr, folder, FALSE));
    EXPECT_NE(notebook, nullptr);
    if (!notebook) return nullptr;
    SetDataText(notebook->data.notebookId, "04718");
    SetDataText(notebook->data.notebookDirectory, "C:\\");
    SetDataText(notebook->data.methodListDirectory, "C:\\SOM");
    return notebook;
  }

  // A notebook directly on the desktop (C:\DESKTOP).
  TestNotebook* Notebook() { return Notebook(shell_->desktop()); }

  // A cleared record in the notebook's memory, and its release.
  template <class Record>
  Record* NewCleared(TestNotebook* notebook) {
    NotebookMemory memory(notebook);
    return NewRecord<Record>(memory);
  }
  template <class Record>
  void Release(TestNotebook* notebook, Record*& record) {
    NotebookMemory memory(notebook);
    DeleteRecord(memory, record);
  }

  std::filesystem::path Host(const std::string& relative) const { return c_ / relative; }

  static void WriteHost(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteHostFile(path, bytes);
  }
  static std::string ReadHost(const std::filesystem::path& path) {
    return testsupport::ReadHostFile(path);
  }
  static ULONG Attributes(const std::string& path) {
    FILESTATUS3 status = {};
    if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status) != NO_ERROR)
      return ~0u;
    return status.attrFile;
  }
  // The page file of the test notebook (ID 04718 in C:\) on the host, as DOS text.
  std::filesystem::path PageHost(int page) const {
    return c_ / PageFileName("04718", page);
  }
  static std::string Dos(std::string text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }

  std::filesystem::path base_, c_, d_;
  AnsweringUi ui_;
  std::unique_ptr<WpsShell> shell_;
};

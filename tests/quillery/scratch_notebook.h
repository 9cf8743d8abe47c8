// A notebook of the test class on a scratch drive, for programs outside the test fixture
// (benchmarks, fuzzers, the seed corpus): C: and D: mapped to a fresh temporary directory, a
// shell started on it, a notebook with the ID 04718 in "C:\" filed in C:\DESKTOP\SOMObject,
// its method-list directory D:\. Everything is removed again when it goes.
#pragma once

#include <memory>
#include <string>

#include "platform/wps/shell.h"
#include "tests/quillery/test_notebook.h"
#include "tests/support/host_files.h"

class ScratchNotebook {
 public:
  ScratchNotebook();
  ~ScratchNotebook();
  ScratchNotebook(const ScratchNotebook&) = delete;
  ScratchNotebook& operator=(const ScratchNotebook&) = delete;

  bool ready() const { return notebook_ != nullptr; }
  TestNotebook* notebook() const { return notebook_; }
  // Host paths: C: and D: of the scratch drive.
  std::string hostC() const { return base_ + "/c"; }
  std::string hostD() const { return base_ + "/d"; }
  // The host path of a page file of the notebook.
  std::string pageHost(int page) const;

 private:
  std::string base_;
  std::unique_ptr<WpsShellUi> ui_;
  std::unique_ptr<WpsShell> shell_;
  TestNotebook* notebook_ = nullptr;
};

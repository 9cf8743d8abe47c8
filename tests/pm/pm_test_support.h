// What the window system tests share: a fresh core on a null driver per test, the test
// resources (dialogs, menus, strings) registered as a module, and a dialog procedure that
// records what it receives.
#pragma once

#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/pmwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pmtest {

// Ids of the test resources.
enum : ULONG {
  kFormDialog = 100,     // entry 101, MLE 102, check 103, radios 104-106 | 107-108, check 109,
                         // push buttons 110 (Add: system command, default, no pointer focus),
                         // 111 (OK), 112 (Help), list 120, static 130, disabled button 131
  kNotebookDialog = 300,  // notebook 301
  kPageDialog = 201,      // pages 201, 202, 203: entry field 1
  kPopupMenu = 10,        // "Com~pile" 1, separator, "~View" 20 { "~Sort" 503, "~Icon" 21 },
                          // checked "Help for ~SOM Classes" 3, disabled "~Lock" 4
  kInfoMenu = 11,         // separator, "Product ~Information" 2
};

HMODULE testResources();

// The messages that RecordingDlgProc received, one text each ("control 101 1").
std::vector<std::string>& events();
// The creation parameter of the last WM_INITDLG.
PVOID& lastCreateParam();
// The answer that RecordingDlgProc gives to DM_DRAGOVER.
MRESULT& dragAnswer();
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

class PmTest : public ::testing::Test {
protected:
  void SetUp() override {
    pm::Core::get().reset();
    pm::Core::get().setDriver(&driver);
    events().clear();
    module = testResources();
  }
  void TearDown() override {
    pm::Core::get().reset();
    pm::Core::get().setDriver(nullptr);
  }

  // Loads a dialog with the recording procedure and shows it.
  HWND open(ULONG id, PVOID param = nullptr) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, id, param);
    WinShowWindow(dlg, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    return dlg;
  }
  // The events recorded since the last call.
  std::vector<std::string> takeEvents() {
    std::vector<std::string> taken;
    taken.swap(events());
    return taken;
  }

  pm::NullDriver driver;
  HMODULE module = 0;
};

}  // namespace pmtest

// What the Qt driver's tests share: a fresh window core with the Qt driver installed per
// test, the test resources registered as a module, a dialog procedure that records what it
// is told, and helpers to reach the widgets of core windows.
#pragma once

#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qttest {

enum : ULONG {
  kFormDialog = 100,      // entry 101 (limit 8), MLE 102, check 103, radios 104-106 | 107-108,
                          // push buttons 110 ("~Add": system command, default, no pointer
                          // focus) and 111 ("OK"), list 120, static 130, group box 140
  kNotebookDialog = 300,  // notebook 301; pages from templates 201, 202, 203
};

HMODULE testResources();

// What RecordingDlgProc was told, one text each: "control 101 2 text=name" (the text of an
// entry field that lost the focus), "syscommand 110", "command 111", "initdlg 201", ...
std::vector<std::string>& events();
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

class QtDriverTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a dialog with the recording procedure, shows it and waits until it is on screen.
  HWND open(ULONG id);
  QWidget* widget(HWND hwnd) const { return driver->widgetOf(hwnd); }
  template <class W>
  W* widgetAs(HWND hwnd) const {
    return qobject_cast<W*>(driver->widgetOf(hwnd));
  }
  std::vector<std::string> takeEvents();
  // Runs the steps one after another from the event loop (while a modal loop runs).
  static void later(std::function<void()> step);
  // Saves a picture of the widget in the build tree's screenshot folder.
  static void saveShot(QWidget* widget, const std::string& name);

  std::unique_ptr<qtdriver::QtDriver> driver;
  HMODULE module = 0;
};

}  // namespace qttest

// Test fixture of the class notebook's settings pages: a shell on fresh drives C: and D: with
// the null window driver and the real Quillery module, a class notebook filed in folders of
// given titles, and a person's hands on its settings notebook through the input API.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/input.h"
#include "platform/pm/null_driver.h"
#include "platform/wps/shell.h"
#include "quillery/object/notebookdata.h"

class PageTest : public ::testing::Test {
 protected:
  using Result = pm::input::Result;

  void SetUp() override;
  void TearDown() override;
  // Called once the drives are mapped, before the shell starts (a class list of its own).
  virtual void BeforeStart() {}

  // Folders nested on the desktop with these titles, outermost first; the last one holds a
  // new class notebook (on the desktop itself when there are none).
  WPObject* NewNotebook(const std::vector<std::string>& folders = {"SOMObject", "WPObject"},
                        const char* title = nullptr);
  // The notebook's instance data, found through the module's class data.
  ClassNotebookData* Data(WPObject* notebook);

  // Opens the notebook's settings notebook (every view opens it) on page n (kFirstPage to
  // kLastPage; kLastPage + 1 is the General page). Fails the test when it does not open.
  void Open(WPObject* notebook, int page = 1);
  void Turn(int page);
  // The notebook control of a window's tree (breadth first), or NULLHANDLE; that of the open
  // settings notebook.
  static HWND FindNotebook(HWND root);
  HWND SettingsNotebook() { return FindNotebook(settings_); }
  // The page dialog now showing, and one of its controls.
  HWND Page();
  int CurrentPage();  // kFirstPage to kLastPage + 1; 0 when none shows
  HWND Control(USHORT id);
  // Closes the settings notebook: the pages that exist write their page files.
  void Close();
  bool IsOpen();

  // A person's actions on the showing page.
  Result Type(USHORT id, std::string_view text);  // focus the field, replace its text
  Result Leave();  // the focus goes to the page's Help button: the field left is stored
  Result TypeAndLeave(USHORT id, std::string_view text);
  Result Click(USHORT id);
  Result DoubleClick(USHORT id);
  Result Focus(USHORT id);
  Result Enter(USHORT id);
  Result Select(USHORT id, LONG index);  // a list box item
  // The answer for the next message box (MBID_YES ...); unanswered boxes get their default.
  void Answer(ULONG mbid);

  // The index of a list box item of that text, or LIT_NONE.
  LONG IndexOf(USHORT list, const std::string& text);
  // Opens the notebook and enters the example class Counter through its pages, as a person
  // types and clicks it (the notebook filed in a folder titled WPObject); the notebook stays
  // open.
  void EnterCounter(WPObject* notebook);
  // The text with CR LF line ends, as the OIDL writer writes it.
  static std::string Dos(const std::string& text);

  // What the showing page's controls hold.
  std::string Text(USHORT id);
  LONG Checked(USHORT id);
  bool Enabled(USHORT id);
  std::vector<std::string> Items(USHORT id);
  LONG Selected(USHORT id);  // LIT_NONE when none

  // What a person saw or heard since the last call: message boxes ("message \"TITLE\"
  // \"TEXT\" -> ANSWER"), beeps ("beep 200 200"), help panels, pointers.
  std::vector<std::string> Journal();
  // Journal lines that start with the prefix ("message", "beep", "help").
  std::vector<std::string> Journal(std::string_view prefix);

  // A DOS path on the host, and page files of a notebook (its ID in its directory).
  std::filesystem::path Host(const std::string& dosPath);
  std::string PageFilePath(WPObject* notebook, int page);
  bool PageFileExists(WPObject* notebook, int page);
  std::string PageFileText(WPObject* notebook, int page);  // "" when missing
  std::string ReadDosFile(const std::string& dosPath);      // "" when missing

  // Shuts the shell down and starts it again on the same drives.
  void Restart();
  WPObject* At(const std::string& dosPath);
  WpsShell& Shell() { return *shell_; }

  std::filesystem::path base_;
  pm::NullDriver driver_;
  std::unique_ptr<WpsShell> shell_;
  HWND settings_ = NULLHANDLE;
  std::size_t journalSeen_ = 0;
};

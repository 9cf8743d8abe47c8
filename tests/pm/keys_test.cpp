// The keyboard: a modal dialog starts with the focus in its first field, keys go to the focus
// and what a window does not use goes on to its owner, and F1 (WM_HELP) goes up from the
// focus until a window uses it; a dialog with a Help button of its own presses it.
#include "tests/pm/pm_test_support.h"

#include "apps/classwright/script/runner.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <set>
#include <sstream>
#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

constexpr ULONG kShow = WS_VISIBLE;

// Dialogs and pages of these tests.
enum : ULONG {
  kLabelsFirst = 1,  // label, disabled field, field 12, OK
  kLabelsOnly = 2,   // two labels
  kBarePage = 3,     // field 1, no Help button
  kHelpStylePage = 4,  // field 1, Help button 5 with BS_HELP
};

const DialogItem kLabelsFirstItems[] = {
    {WC_STATIC, 10, "Name:", 8, 60, 40, 8, kShow | SS_TEXT},
    {WC_ENTRYFIELD, 11, "", 50, 60, 80, 8, kShow | WS_TABSTOP | WS_DISABLED},
    {WC_ENTRYFIELD, 12, "", 50, 40, 80, 8, kShow | WS_TABSTOP},
    {WC_BUTTON, DID_OK, "OK", 8, 8, 40, 14, kShow | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT},
};
const DialogItem kLabelsOnlyItems[] = {
    {WC_STATIC, 10, "One", 8, 60, 40, 8, kShow | SS_TEXT},
    {WC_STATIC, 11, "Two", 8, 40, 40, 8, kShow | SS_TEXT},
};
const DialogItem kBarePageItems[] = {
    {WC_ENTRYFIELD, 1, "", 10, 10, 100, 8, kShow | WS_TABSTOP},
};
const DialogItem kHelpStylePageItems[] = {
    {WC_ENTRYFIELD, 1, "", 10, 10, 100, 8, kShow | WS_TABSTOP},
    {WC_BUTTON, 5, "Help", 6, 0, 40, 14, kShow | BS_PUSHBUTTON | BS_HELP},
};
const DialogTemplate kDialogs[] = {
    {kLabelsFirst, "Labels", 10, 10, 140, 80, FS_DLGBORDER, FCF_TITLEBAR, kLabelsFirstItems},
    {kLabelsOnly, "Only labels", 10, 10, 140, 80, FS_DLGBORDER, FCF_TITLEBAR, kLabelsOnlyItems},
    {kBarePage, nullptr, 0, 0, 290, 165, 0, 0, kBarePageItems},
    {kHelpStylePage, nullptr, 0, 0, 290, 165, 0, 0, kHelpStylePageItems},
};
const ModuleResource kResources[] = {
    {RT_DIALOG, kLabelsFirst, &kDialogs[0]},
    {RT_DIALOG, kLabelsOnly, &kDialogs[1]},
    {RT_DIALOG, kBarePage, &kDialogs[2]},
    {RT_DIALOG, kHelpStylePage, &kDialogs[3]},
};
const ModuleDefinition kModule = {"PmKeysTest", "Keyboard test dialogs", nullptr, 0, kResources,
                                  sizeof kResources / sizeof kResources[0]};

// A dialog procedure that puts the focus on its OK button itself.
MRESULT FocusesOkProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_OK));
    return MRFROMSHORT(TRUE);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Windows that log the keys and the help they get, use the help when their id says so, and
// pass on everything else.
std::set<USHORT>& helpUsers() {
  static std::set<USHORT> ids;
  return ids;
}
MRESULT KeyLogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  if (msg == WM_CHAR) {
    events().push_back("char " + std::to_string(id) + " key " +
                       std::to_string(SHORT2FROMMP(mp2)) + " flags " +
                       std::to_string(SHORT1FROMMP(mp1) & (KC_SHIFT | KC_CTRL | KC_ALT)));
  }
  if (msg == WM_HELP) {
    events().push_back("help " + std::to_string(id));
    if (helpUsers().count(id)) return MRFROMSHORT(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class KeysTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    keysModule = DosRegisterModule(&kModule);
    helpUsers().clear();
    WinRegisterClass(0, "KeyLog", &KeyLogProc, 0, 0);
  }
  // The control that has the focus once the modal dialog is up (its id; 0 for the dialog).
  USHORT modalFocus(PFNWP proc, HMODULE from, ULONG id) {
    USHORT focused = 0xFFFF;
    driver.queueInput([&] {
      HWND focus = WinQueryFocus(HWND_DESKTOP);
      focused = WinQueryWindow(focus, QW_PARENT) == HWND_DESKTOP
                    ? 0
                    : WinQueryWindowUShort(focus, QWS_ID);
      pm::input::escape();
    });
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, proc, from, id, nullptr);
    return focused;
  }
  // A top-level window 1 with a child 2 that it owns, the child focused.
  HWND topWithChild() {
    HWND top = WinCreateWindow(HWND_DESKTOP, "KeyLog", "", WS_VISIBLE, 0, 0, 100, 100, 0,
                               HWND_TOP, 1, nullptr, nullptr);
    HWND child = WinCreateWindow(top, "KeyLog", "", WS_VISIBLE, 0, 0, 50, 50, top, HWND_TOP, 2,
                                 nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, child);
    return top;
  }
  // A settings dialog whose notebook shows one page from the template; its field focused.
  HWND pageInNotebook(HMODULE from, ULONG pageId) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kNotebookDialog,
                          nullptr);
    HWND book = WinWindowFromID(dlg, 301);
    ULONG id = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(0),
                                     MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_FIRST)));
    BOOKPAGEDIALOG lazy{sizeof(BOOKPAGEDIALOG), &RecordingDlgProc, from, pageId, nullptr};
    WinSendMsg(book, BKM_SETPAGEDIALOG, MPFROMLONG(id), MPFROMP(&lazy));
    WinShowWindow(dlg, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    page = static_cast<HWND>(
        LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(id), MPVOID)));
    pm::input::focus(WinWindowFromID(page, 1));
    takeEvents();
    return dlg;
  }

  HMODULE keysModule = 0;
  HWND page = 0;
};

TEST_F(KeysTest, AModalDialogStartsWithTheFocusInItsFirstField) {
  struct Case {
    const char* what;
    PFNWP proc;
    bool ownModule;
    ULONG dialog;
    USHORT focused;  // 0: the dialog itself
  };
  const Case cases[] = {
      {"the first control is a field", &RecordingDlgProc, false, kFormDialog, 101},
      {"labels and a disabled field come before it", &RecordingDlgProc, true, kLabelsFirst, 12},
      {"no control takes input", &RecordingDlgProc, true, kLabelsOnly, 0},
      {"WM_INITDLG put the focus elsewhere", &FocusesOkProc, true, kLabelsFirst, DID_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(modalFocus(c.proc, c.ownModule ? keysModule : module, c.dialog), c.focused);
  }
}

TEST_F(KeysTest, KeysGoToTheFocusAndWhatAWindowDoesNotUseGoesToItsOwner) {
  topWithChild();
  takeEvents();
  ASSERT_EQ(pm::input::key(VK_F10, KC_SHIFT), pm::input::Result::Done);
  EXPECT_EQ(takeEvents(), Events({"char 2 key 41 flags 8", "char 1 key 41 flags 8"}));
  ASSERT_EQ(pm::input::key(VK_DELETE), pm::input::Result::Done);
  EXPECT_EQ(takeEvents(), Events({"char 2 key 27 flags 0", "char 1 key 27 flags 0"}));
  // Escape is one of the keys.
  pm::input::escape();
  EXPECT_EQ(takeEvents(), Events({"char 2 key 15 flags 0", "char 1 key 15 flags 0"}));
}

TEST_F(KeysTest, HelpGoesUpFromTheFocusUntilAWindowUsesIt) {
  topWithChild();
  takeEvents();
  ASSERT_EQ(pm::input::help(), pm::input::Result::Done);
  EXPECT_EQ(takeEvents(), Events({"help 2", "help 1"}));
  helpUsers().insert(2);
  pm::input::help();
  EXPECT_EQ(takeEvents(), Events({"help 2"}));
  // Without a window that shows anything there is nothing to ask.
  pm::Core::get().reset();
  EXPECT_EQ(pm::input::help(), pm::input::Result::NoWindow);
}

TEST_F(KeysTest, HelpOnAPagePressesItsHelpButtonOrGoesOnToTheNotebooksWindow) {
  // A page's own Help button (a system command, as the class notebook's pages have one).
  pageInNotebook(module, kPageDialog);
  pm::input::help();
  EXPECT_EQ(takeEvents(), Events({"help 1 3", "syscommand 999 1"}));

  // A page without one: the window that holds the notebook gets it.
  HWND dlg = pageInNotebook(keysModule, kBarePage);
  pm::input::help();
  EXPECT_EQ(takeEvents(), Events({"help 1 3", "help 1 3"}));
  WinDestroyWindow(dlg);

  // A BS_HELP button sends WM_HELP, which goes the same way (after the field tells that it
  // lost the focus to the button).
  pageInNotebook(keysModule, kHelpStylePage);
  pm::input::click(WinWindowFromID(page, 5));
  EXPECT_EQ(takeEvents(), Events({"control 1 2", "help 5 1", "help 5 1"}));
}

TEST_F(KeysTest, ScriptsPressKeysByTheirNames) {
  script::CommandTable table;
  script::addWindowCommands(table);
  table.add("modal", [this](script::Runner& r, const script::Command&) {
    ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, kFormDialog, nullptr);
    r.driver().write("result " + std::to_string(result));
  });
  auto run = [&](const std::string& text, std::string* out, std::string* err) {
    std::istringstream in(text);
    std::ostringstream said, failed;
    int status = script::Runner(in, said, failed, table).run();
    pm::Core::get().setDriver(&driver);
    *out = said.str();
    *err = failed.str();
    return status;
  };
  std::string out, err;
  // The keys go to the first field of the modal dialog; Escape goes on to the dialog, which
  // ends (the Enter before it presses a button that does not end it).
  EXPECT_EQ(run("modal\nkey F1\nkey Ctrl+Shift+F2\nkey Enter\nkey Escape\n", &out, &err), 0)
      << err;
  EXPECT_NE(out.find("result 2"), std::string::npos) << out;
  EXPECT_NE(run("key Hyper+F2\n", &out, &err), 0);
  EXPECT_NE(err.find("no key \"Hyper+F2\""), std::string::npos) << err;
}

}  // namespace
}  // namespace pmtest

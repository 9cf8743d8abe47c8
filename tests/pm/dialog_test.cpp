// Dialogs: templates, the default dialog behaviour of buttons and keys, text limits, the
// modal loop and the posted-message queue.
#include "tests/pm/pm_test_support.h"

#include "platform/pm/resources.h"

#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

// Each test opens a dialog from a template, acts on its controls by id through pm::input or
// messages, and compares what the dialog procedure recorded as strings. Tests that compare a whole
// event list first call takeEvents() to drop what opening the dialog recorded. Modal tests queue
// their input on the driver before calling WinDlgBox, because that call returns only once the
// dialog has ended.
class DialogTest : public PmTest {
protected:
  ULONG check(HWND dlg, USHORT id) { return WinQueryButtonCheckstate(dlg, id); }
  // The buffer has room for 255 characters and the terminator, more than the longest text used
  // here (40 characters).
  std::string text(HWND dlg, USHORT id) {
    char buffer[256];
    WinQueryDlgItemText(dlg, id, sizeof buffer, buffer);
    return buffer;
  }
};

TEST_F(DialogTest, TemplatesGiveControlsInDialogUnitsAndTheCreationParameter) {
  int param = 0;
  HWND dlg = open(kFormDialog, &param);
  // Only the first event is compared, so whatever is recorded after the initialisation does not
  // matter.
  EXPECT_EQ(takeEvents().front(), "initdlg 100");
  EXPECT_EQ(lastCreateParam(), &param);
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(WinWindowFromID(dlg, 110), &swp));
  // The template gives places in dialog units and the window reports screen units, with separate
  // factors for the two directions: 120 units across, 14 units high.
  EXPECT_EQ(swp.x, 120 * pm::kDialogUnitX);
  EXPECT_EQ(swp.cy, 14 * pm::kDialogUnitY);
  EXPECT_EQ(WinQueryWindowULong(WinWindowFromID(dlg, 110), QWL_STYLE) & BS_SYSCOMMAND,
            static_cast<ULONG>(BS_SYSCOMMAND));
  // An id with no template yields a null handle, not an empty dialog.
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, 4711, nullptr),
            0u);
}

TEST_F(DialogTest, AutomaticButtonsCheckThemselvesWithinTheirGroup) {
  struct Case {
    std::vector<USHORT> clicks;
    std::vector<ULONG> states;  // of 103 to 109
  };
  // A check box toggles, so 103 clicked twice is off again, while a radio button stays on: after
  // 108, 107, 107 only 107 is set. Clicking 106 after 105 moves the check from the third state to
  // the fourth.
  const Case cases[] = {
      {{}, {0, 0, 0, 0, 0, 0, 0}},
      {{103}, {1, 0, 0, 0, 0, 0, 0}},
      {{103, 103}, {0, 0, 0, 0, 0, 0, 0}},
      {{105}, {0, 0, 1, 0, 0, 0, 0}},
      {{105, 106}, {0, 0, 0, 1, 0, 0, 0}},
      {{104, 108}, {0, 1, 0, 0, 0, 1, 0}},  // two groups do not touch each other
      {{108, 107, 107}, {0, 0, 0, 0, 1, 0, 0}},
      {{109}, {0, 0, 0, 0, 0, 0, 0}},  // not automatic: only tells its owner
  };
  for (const Case& c : cases) {
    // A fresh dialog for each case keeps the checks of one from carrying over into the next.
    HWND dlg = open(kFormDialog);
    for (USHORT id : c.clicks) pm::input::click(WinWindowFromID(dlg, id));
    std::vector<ULONG> states;
    for (USHORT id = 103; id <= 109; ++id) states.push_back(check(dlg, id));
    EXPECT_EQ(states, c.states) << "after " << c.clicks.size() << " clicks";
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, CheckStatesCountTheirLowSixteenBits) {
  HWND dlg = open(kFormDialog);
  // The return value is the state before the call, hence 0 although the button is now checked.
  EXPECT_EQ(WinCheckButton(dlg, 103, 1), 0u);
  WinSendDlgItemMsg(dlg, 104, BM_SETCHECK, MPFROMLONG(0x10001), MPVOID);
  EXPECT_EQ(check(dlg, 104), 1u);
  // The value is not zero as a long, but its low sixteen bits are, so the button ends up
  // unchecked.
  WinSendDlgItemMsg(dlg, 105, BM_SETCHECK, MPFROMLONG(0x10000), MPVOID);
  EXPECT_EQ(check(dlg, 105), 0u);
  takeEvents();
  pm::input::doubleClick(WinWindowFromID(dlg, 106));
  EXPECT_EQ(takeEvents(), Events({"control 106 1", "control 106 2"}));  // BN_DBLCLICKED
  // 104 was checked by message above. The double click on 106 clears it, because 104 to 106 form
  // one group.
  EXPECT_EQ(check(dlg, 104), 0u);
}

TEST_F(DialogTest, PushButtonsSendTheirKindOfCommand) {
  struct Case {
    USHORT button;
    Events expected;
    bool dismissed;
  };
  // Only WM_COMMAND dismisses the dialog; the system command and the help message leave it up.
  // Each string holds the kind of message, the button's id and the source.
  const Case cases[] = {
      {110, {"syscommand 110 1"}, false},  // BS_SYSCOMMAND, CMDSRC_PUSHBUTTON
      {111, {"command 111 1"}, true},  // WinDefDlgProc ends the dialog
      {112, {"help 112 1"}, false},
  };
  for (const Case& c : cases) {
    HWND dlg = open(kFormDialog);
    takeEvents();
    pm::input::click(WinWindowFromID(dlg, c.button));
    EXPECT_EQ(takeEvents(), c.expected) << "button " << c.button;
    // Dismissing hides the window without destroying it, so visibility is what tells the cases
    // apart and the handle is still there for WinDestroyWindow.
    EXPECT_EQ(WinIsWindowVisible(dlg), !c.dismissed) << "button " << c.button;
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  HWND dlg = open(kFormDialog);
  HWND entry = WinWindowFromID(dlg, 101);
  pm::input::focus(entry);
  takeEvents();
  pm::input::enter(entry);
  // The field has no use for Enter, so the default button 110 is pressed, yet the focus stays in
  // the field.
  EXPECT_EQ(takeEvents(), Events({"syscommand 110 1"}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry);

  pm::input::escape();  // DID_CANCEL; the dialog goes, and the field tells it lost the focus
  // The source is 0 here, not 1, as no push button was involved. The command comes before the loss
  // of focus because hiding the dialog is a consequence of the command.
  EXPECT_EQ(takeEvents(), Events({"command 2 0", "control 101 2"}));
  EXPECT_FALSE(WinIsWindowVisible(dlg));
}

TEST_F(DialogTest, TextNeverExceedsTheLimit) {
  struct Case {
    USHORT control;
    ULONG message;
    LONG limit;  // 0: the control's own default
    const char* input;
    bool typed;
    const char* expected;
  };
  // A line break counts as one character: with a limit of 5, "ab\ncdef" keeps a, b, the break, c
  // and d.
  const Case cases[] = {
      {101, EM_SETTEXTLIMIT, 8, "abcdefghij", true, "abcdefgh"},
      {101, EM_SETTEXTLIMIT, 8, "abcdefghij", false, "abcdefgh"},
      {101, EM_SETTEXTLIMIT, 8, "abc", true, "abc"},
      {101, 0, 0, "0123456789012345678901234567890123456789", true,
       "01234567890123456789012345678901"},  // 32 without EM_SETTEXTLIMIT
      {101, EM_SETTEXTLIMIT, 511, "", true, ""},
      {102, MLM_SETTEXTLIMIT, 5, "ab\ncdef", true, "ab\ncd"},
      {102, MLM_SETTEXTLIMIT, 5, "ab\ncdef", false, "ab\ncd"},
  };
  for (const Case& c : cases) {
    HWND dlg = open(kFormDialog);
    HWND control = WinWindowFromID(dlg, c.control);
    // A message of 0 leaves the control's default limit in force.
    if (c.message != 0) WinSendMsg(control, c.message, MPFROMLONG(c.limit), MPVOID);
    // Typed text and text set by the program reach the control in different ways, and both must be
    // cut at the limit.
    if (c.typed) pm::input::type(control, c.input);
    else WinSetDlgItemText(dlg, c.control, c.input);
    EXPECT_EQ(text(dlg, c.control), c.expected) << c.input << (c.typed ? " typed" : " set");
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, TypingReplacesTheTextAndReportsOverflow) {
  HWND dlg = open(kFormDialog);
  HWND entry = WinWindowFromID(dlg, 101);
  WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
  WinSetWindowText(entry, "old");
  takeEvents();
  pm::input::type(entry, "newer");
  // Typing first gives the field the focus (1), then reports one change for the whole text (4) and
  // the overflow (32), as "newer" has five characters and the limit is four.
  EXPECT_EQ(takeEvents(), Events({"control 101 1", "control 101 4", "control 101 32"}));
  EXPECT_EQ(text(dlg, 101), "newe");
  WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(2), MPVOID);
  // Lowering the limit also cuts text already in the field: "newe" becomes "ne".
  EXPECT_EQ(text(dlg, 101), "ne");
}

TEST_F(DialogTest, ModalDialogsTakeTheirInputsUntilDismissed) {
  // The inputs run inside the modal loop, where the test has no handle of the dialog, so each one
  // finds it as the active window.
  driver.queueInput([] {
    HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
    pm::input::type(WinWindowFromID(dlg, 101), "name");
  });
  driver.queueInput([] { pm::input::click(WinWindowFromID(WinQueryActiveWindow(HWND_DESKTOP), 111)); });
  int param = 7;
  ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kFormDialog,
                           &param);
  // The result is the id of the button whose command ended the dialog.
  EXPECT_EQ(result, 111u);
  EXPECT_EQ(lastCreateParam(), &param);
  // WinDlgBox destroys its dialog before returning, so nothing may be recorded after the
  // destruction.
  EXPECT_EQ(events().back(), "destroy 100");
  EXPECT_EQ(driver.journal(), Events({"dialog 100 opened", "dialog 100 closed"}));
}

TEST_F(DialogTest, AModalDialogWithoutInputEndsAsEscape) {
  ULONG result =
      WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kFormDialog, nullptr);
  // With nothing queued the driver presses Escape, so a modal test cannot hang for want of input.
  EXPECT_EQ(result, static_cast<ULONG>(DID_CANCEL));
  EXPECT_EQ(driver.journal(), Events({"dialog 100 opened", "dialog 100 has no more input -> escape",
                                      "dialog 100 closed"}));
}

// Swallowing WM_COMMAND keeps it from WinDefDlgProc, which would dismiss the dialog; all other
// messages keep their default handling.
MRESULT StubbornDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) return nullptr;  // never dismisses itself
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogTest, AModalDialogThatIgnoresEscapeIsCancelledAllTheSame) {
  // Escape has no effect on this procedure, so the modal loop has to end by itself and still
  // report DID_CANCEL.
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &StubbornDlgProc, module, kFormDialog, nullptr),
            static_cast<ULONG>(DID_CANCEL));
}

TEST_F(DialogTest, InputForOtherWindowsWaitsWhileAModalDialogIsUp) {
  HWND other = open(kFormDialog);
  // Starting from Done means that Blocked can only come from the queued click having run.
  pm::input::Result blocked = pm::input::Result::Done;
  driver.queueInput([&] { blocked = pm::input::click(WinWindowFromID(other, 103)); });
  WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kFormDialog, nullptr);
  EXPECT_EQ(blocked, pm::input::Result::Blocked);
  // The refused click is not made up for once the modal dialog has closed.
  EXPECT_EQ(check(other, 103), 0u);
}

TEST_F(DialogTest, PostedMessagesWaitUntilTheInputIsHandled) {
  HWND dlg = open(kFormDialog);
  takeEvents();
  WinPostMsg(dlg, WM_USER, MPVOID, MPVOID);
  // Posting only queues the message; the procedure has not seen it yet.
  EXPECT_TRUE(events().empty());
  pm::input::focus(WinWindowFromID(dlg, 101));
  // The next input delivers its own notification first, and the queue is emptied after it.
  EXPECT_EQ(takeEvents(), Events({"control 101 1", "user"}));
}

TEST_F(DialogTest, WindowWordsAndPositions) {
  HWND dlg = open(kFormDialog);
  int object = 0;
  EXPECT_TRUE(WinSetWindowPtr(dlg, QWL_USER, &object));
  EXPECT_EQ(WinQueryWindowPtr(dlg, QWL_USER), &object);
  // Centring as the product information dialog does it.
  SWP swp;
  WinQueryWindowPos(dlg, &swp);
  LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2;
  LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2;
  // With SWP_MOVE alone the two zero sizes are ignored, which the check of the width below
  // confirms.
  WinSetWindowPos(dlg, HWND_TOP, x, y, 0, 0, SWP_MOVE);
  WinQueryWindowPos(dlg, &swp);
  EXPECT_EQ(swp.x, (pm::kScreenWidth - 290 * pm::kDialogUnitX) / 2);
  EXPECT_EQ(swp.cx, 290 * pm::kDialogUnitX);
  const char font[] = "8.Helv";
  EXPECT_TRUE(WinSetPresParam(dlg, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font)));
  char got[16] = "";
  ULONG id = 0;
  // The font was set on the dialog but is asked of its field, which inherits it. The length
  // returned includes the terminator: 7 for "8.Helv".
  EXPECT_EQ(WinQueryPresParam(WinWindowFromID(dlg, 101), PP_FONTNAMESIZE, 0, &id, sizeof got,
                              got, 0),
            sizeof font);
  EXPECT_STREQ(got, "8.Helv");
  char title[32];
  // This length leaves the terminator out, unlike the one above.
  EXPECT_EQ(WinLoadString(0, module, 1, sizeof title, title), 11);
  EXPECT_STREQ(title, "Classwright");
}

}  // namespace
}  // namespace pmtest

namespace pmtest {
namespace {

// A window procedure is a plain function without access to the fixture, so the log is shared. It
// outlives a test, and its user has to clear it first.
std::vector<std::string>& clientMessages() {
  static std::vector<std::string> list;
  return list;
}

// Messages are noted and then still passed on, so the default handling takes place as usual.
MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) clientMessages().push_back("command " + std::to_string(SHORT1FROMMP(mp1)));
  if (msg == WM_CLOSE) clientMessages().push_back("close");
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogTest, FramesPassCommandsAndCloseToTheirClient) {
  clientMessages().clear();
  ASSERT_TRUE(WinRegisterClass(0, "TestClient", &ClientProc, 0, 0));
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND client = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "TestClient", "Folder", 0,
                                  0, 1, &client);
  ASSERT_NE(frame, 0u);
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
  // The command is sent to the frame, but the client's procedure must be the one to log it.
  WinSendMsg(frame, WM_COMMAND, MPFROMSHORT(7), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  EXPECT_EQ(pm::input::close(frame), pm::input::Result::Done);
  EXPECT_EQ(clientMessages(), std::vector<std::string>({"command 7", "close"}));
  EXPECT_FALSE(WinIsWindow(0, frame));
  // With its only frame gone, the desktop has no active window.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
}

}  // namespace
}  // namespace pmtest

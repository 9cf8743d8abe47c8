/*
 * Supplies dialog templates as a registered module, and a dialog procedure that turns messages
 * into lines of text. A test opens a template through the module handle taken in the setup; the
 * dialog's messages then append to one list shared by the whole process, which takeEvents empties.
 * The setup has to come first, since it resets the core, creates the driver and clears that list.
 */
#include "tests/qt/qt_test_support.h"

#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <QDir>

namespace qttest {
namespace {

constexpr ULONG kShow = WS_VISIBLE;

// Positions count from the bottom left corner, so entry 101 at y 150 stands above the MLE, which
// ends at 100 + 40 = 140. WS_GROUP on 104 and 107 starts two radio groups: choosing 107 leaves the
// choice among 104 to 106 alone.
const DialogItem kFormItems[] = {
    {WC_STATIC, 140, "Method", 4, 96, 164, 66, kShow | SS_GROUPBOX},
    {WC_ENTRYFIELD, 101, "", 10, 150, 100, 8, kShow | WS_TABSTOP | ES_MARGIN},
    {WC_MLE, 102, "", 10, 100, 100, 40, kShow | MLS_BORDER | MLS_WORDWRAP | MLS_VSCROLL},
    {WC_BUTTON, 103, "~Class", 120, 150, 40, 10, kShow | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
    {WC_BUTTON, 104, "Public", 120, 140, 40, 10, kShow | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 105, "Private", 120, 130, 40, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 106, "Internal", 120, 120, 40, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 107, "Method", 170, 140, 50, 10, kShow | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 108, "Procedure", 170, 130, 50, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 110, "~Add", 174, 95, 34, 14,
     kShow | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_DEFAULT | BS_NOPOINTERFOCUS},
    {WC_BUTTON, 111, "OK", 228, 95, 34, 14, kShow | BS_PUSHBUTTON},
    {WC_LISTBOX, 120, "", 156, 24, 122, 59, kShow | LS_HORZSCROLL},
    {WC_STATIC, 130, "New method ~list", 10, 20, 80, 8, kShow | SS_TEXT | DT_MNEMONIC},
};
const DialogTemplate kForm = {100, "Form", 10, 10, 290, 165, FS_DLGBORDER, FCF_TITLEBAR,
                              kFormItems};

const DialogItem kNotebookItems[] = {
    {WC_NOTEBOOK, 301, "", 0, 0, 300, 200,
     kShow | BKS_BACKPAGESBR | BKS_MAJORTABRIGHT | BKS_SPIRALBIND | BKS_STATUSTEXTCENTER},
};
const DialogTemplate kNotebook = {300, "Test - Settings", 0, 0, 300, 200, FS_DLGBORDER,
                                  FCF_TITLEBAR | FCF_SYSMENU, kNotebookItems};

const DialogItem kPageItems[] = {
    {WC_STATIC, 2, "Directories (required)", 6, 100, 278, 60, kShow | SS_GROUPBOX},
    {WC_STATIC, 3, "SOM compiler", 14, 136, 60, 8, kShow | SS_TEXT},
    {WC_ENTRYFIELD, 1, "", 80, 136, 190, 8, kShow | WS_TABSTOP | ES_MARGIN},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kShow | BS_PUSHBUTTON | BS_SYSCOMMAND},
};
// The three pages share one item list and differ only in their ID, so "initdlg 202" tells which of
// them was loaded while the controls' own lines look alike.
const DialogTemplate kPages[] = {
    {201, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
    {202, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
    {203, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
};

const ModuleResource kResources[] = {
    {RT_DIALOG, kFormDialog, &kForm}, {RT_DIALOG, kNotebookDialog, &kNotebook},
    {RT_DIALOG, 201, &kPages[0]},     {RT_DIALOG, 202, &kPages[1]},
    {RT_DIALOG, 203, &kPages[2]},
};
// The count is taken from the array, five entries here, so a new resource needs no second edit.
const ModuleDefinition kModule = {"QtTestResources", "Qt driver test resources", nullptr, 0,
                                  kResources, sizeof kResources / sizeof kResources[0]};

std::string number(ULONG n) { return std::to_string(n); }

}  // namespace

HMODULE testResources() { return DosRegisterModule(&kModule); }

std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// Records and then passes each message on to WinDefDlgProc, also after a break, so that watching a
// dialog does not take away its default handling.
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      events().push_back("initdlg " + number(WinQueryWindowUShort(hwnd, QWS_ID)));
      // The form has an entry 101; the notebook and its pages do not, and there the null handle
      // skips the limit.
      if (HWND entry = WinWindowFromID(hwnd, 101))
        WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(8), MPVOID);
      break;
    case WM_CONTROL: {
      // The low half of mp1 holds the control's ID and the high half its notification code.
      USHORT id = SHORT1FROMMP(mp1);
      USHORT code = SHORT2FROMMP(mp1);
      if (code == EN_CHANGE) break;  // one per keystroke
      std::string line = "control " + number(id) + " " + number(code);
      pm::Window* w = pm::Core::get().window(WinWindowFromID(hwnd, id));
      // Notification codes are numbered per control class, so the same number can mean something
      // else from a button or a list. The window's kind has to confirm that this is an entry field
      // before its text is read.
      if (code == EN_KILLFOCUS && w != nullptr && w->kind == pm::WindowKind::EntryField) {
        char text[64];
        WinQueryDlgItemText(hwnd, id, sizeof text, text);
        line += std::string(" text=") + text;
      }
      events().push_back(line);
      break;
    }
    case WM_COMMAND:
      events().push_back("command " + number(SHORT1FROMMP(mp1)));
      break;
    case WM_SYSCOMMAND:
      events().push_back("syscommand " + number(SHORT1FROMMP(mp1)));
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void QtDriverTest::SetUp() {
  pm::Core::get().reset();
  driver = std::make_unique<qtdriver::QtDriver>();
  events().clear();
  module = testResources();
}

void QtDriverTest::TearDown() {
  // The core is reset while the driver still exists; only then is the driver destroyed.
  pm::Core::get().reset();
  driver.reset();
  // No event loop runs here to carry out a pending deleteLater, so those deletions are forced now
  // and no widget waits into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HWND QtDriverTest::open(ULONG id) {
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, id, nullptr);
  WinShowWindow(dlg, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, dlg);
  if (QWidget* w = driver->widgetOf(dlg)) {
    // EXPECT is needed here: a fatal ASSERT returns without a value, which does not compile in a
    // function that returns a handle.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }
  return dlg;
}

std::vector<std::string> QtDriverTest::takeEvents() {
  QTest::qWait(5);  // the inputs that wait for Qt to finish an event
  std::vector<std::string> taken;
  // Swapping with an empty vector hands over the lines and clears the shared list in one step, so
  // the next call gives only what came later.
  taken.swap(events());
  return taken;
}

// A zero timer fires on the next pass of the event loop. A step queued before a blocking modal
// call therefore runs inside that call's own loop.
void QtDriverTest::later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

void QtDriverTest::saveShot(QWidget* widget, const std::string& name) {
  // Saving a picture does not create its folder, so the folder has to exist first.
  QDir().mkpath(QStringLiteral(QT_TEST_SHOTS));
  QString file = QStringLiteral(QT_TEST_SHOTS "/") + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
}

}  // namespace qttest

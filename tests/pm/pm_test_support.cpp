/*
 * Holds the dialogs, menus and string that the window system tests load, and the dialog procedure
 * that writes down what those dialogs receive. The templates are constant tables linked by
 * pointers and gathered in one module definition, which testResources() registers.
 * RecordingDlgProc turns selected messages into short texts in events(), and most of them then
 * take their default course. The recorder and the tests share three function-local statics,
 * reached by reference: the event list, the last creation parameter and the answer to a drag.
 */
#include "tests/pm/pm_test_support.h"

#include "platform/pm/resources.h"
#include "platform/som/module.h"

namespace pmtest {
namespace {

constexpr ULONG kShow = WS_VISIBLE;

// WS_GROUP divides the radio buttons: 104 to 106 form one group, 107 and 108 the next, which ends
// at 109. Button 109 is a plain BS_CHECKBOX, so unlike 103 it does not change its own check mark
// when clicked.
const DialogItem kFormItems[] = {
    {WC_ENTRYFIELD, 101, "", 10, 150, 100, 8, kShow | WS_TABSTOP | ES_MARGIN},
    {WC_MLE, 102, "", 10, 100, 100, 40, kShow | MLS_BORDER},
    {WC_BUTTON, 103, "Class", 120, 150, 40, 10, kShow | WS_GROUP | BS_AUTOCHECKBOX},
    {WC_BUTTON, 104, "Public", 120, 140, 40, 10, kShow | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 105, "Private", 120, 130, 40, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 106, "Internal", 120, 120, 40, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 107, "Method", 170, 140, 40, 10, kShow | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 108, "Procedure", 170, 130, 40, 10, kShow | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 109, "Manual", 170, 120, 40, 10, kShow | WS_GROUP | BS_CHECKBOX},
    {WC_BUTTON, 110, "Add", 120, 100, 40, 14,
     kShow | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_DEFAULT | BS_NOPOINTERFOCUS},
    {WC_BUTTON, 111, "OK", 120, 80, 40, 14, kShow | BS_PUSHBUTTON},
    {WC_BUTTON, 112, "Help", 120, 60, 40, 14, kShow | BS_PUSHBUTTON | BS_HELP},
    {WC_LISTBOX, 120, "", 10, 40, 100, 50, kShow | LS_HORZSCROLL},
    {WC_STATIC, 130, "Label", 10, 20, 40, 8, kShow | WS_GROUP | SS_TEXT},
    {WC_BUTTON, 131, "Locked", 60, 20, 40, 14, kShow | BS_PUSHBUTTON | WS_DISABLED},
};
const DialogTemplate kForm = {100, "Form", 10, 10, 290, 165, FS_DLGBORDER, FCF_TITLEBAR,
                              kFormItems};

const DialogItem kNotebookItems[] = {
    {WC_NOTEBOOK, 301, "", 0, 0, 300, 200, kShow | BKS_BACKPAGESBR | BKS_MAJORTABRIGHT},
};
const DialogTemplate kNotebook = {300, "Settings", 0, 0, 300, 200, FS_DLGBORDER, 0,
                                  kNotebookItems};

// The three pages share these items, so ids 1 and 999 occur once in each page; a control has to be
// looked up through its page window.
const DialogItem kPageItems[] = {
    {WC_ENTRYFIELD, 1, "", 10, 10, 100, 8, kShow | WS_TABSTOP},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kShow | BS_PUSHBUTTON | BS_SYSCOMMAND},
};
const DialogTemplate kPages[] = {
    {201, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
    {202, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
    {203, nullptr, 0, 0, 290, 165, 0, 0, kPageItems},
};

const MenuTemplateItem kViewItems[] = {
    {503, "~Sort", MIS_TEXT, 0, nullptr},
    {21, "~Icon", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kView = {kViewItems};
// The View item carries a pointer to kView, which makes it a submenu. The separator has neither
// text nor an id of its own.
const MenuTemplateItem kPopupItems[] = {
    {1, "Com~pile", MIS_TEXT, 0, nullptr},
    {0, nullptr, MIS_SEPARATOR, 0, nullptr},
    {20, "~View", MIS_TEXT, 0, &kView},
    {3, "Help for ~SOM Classes", MIS_TEXT, MIA_CHECKED, nullptr},
    {4, "~Lock", MIS_TEXT, MIA_DISABLED, nullptr},
};
const MenuTemplate kPopup = {kPopupItems};
const MenuTemplateItem kInfoItems[] = {
    {0, nullptr, MIS_SEPARATOR, 0, nullptr},
    {2, "Product ~Information", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kInfo = {kInfoItems};

// Resources are found by type and id, so these ids must agree with the constants in the header and
// with the page ids 201 to 203 that the notebook asks for.
const ModuleResource kResources[] = {
    {RT_DIALOG, kFormDialog, &kForm},      {RT_DIALOG, kNotebookDialog, &kNotebook},
    {RT_DIALOG, 201, &kPages[0]},          {RT_DIALOG, 202, &kPages[1]},
    {RT_DIALOG, 203, &kPages[2]},          {RT_MENU, kPopupMenu, &kPopup},
    {RT_MENU, kInfoMenu, &kInfo},          {RT_STRING, 1, "Classwright"},
};
const ModuleDefinition kModule = {"PmTestResources", "Window system test resources", nullptr,
                                  0, kResources, sizeof kResources / sizeof kResources[0]};

std::string number(ULONG n) { return std::to_string(n); }

}  // namespace

// PmTest::SetUp calls this for each test, after the core has been reset.
HMODULE testResources() { return DosRegisterModule(&kModule); }

std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

PVOID& lastCreateParam() {
  static PVOID param = nullptr;
  return param;
}

// PmTest::SetUp clears events() but not this answer, which stays until a test sets it again.
MRESULT& dragAnswer() {
  static MRESULT answer = nullptr;
  return answer;
}

MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The id is read from the window, so one procedure can serve the form, the notebook dialog and
  // its pages and still tell them apart.
  std::string self = number(WinQueryWindowUShort(hwnd, QWS_ID));
  switch (msg) {
    case WM_INITDLG:
      lastCreateParam() = PVOIDFROMMP(mp2);
      events().push_back("initdlg " + self);
      break;
    case WM_CONTROL:
      // Here the first number is the control's id and the second its notification code; the
      // dialog's own id is not recorded.
      events().push_back("control " + number(SHORT1FROMMP(mp1)) + " " + number(SHORT2FROMMP(mp1)));
      break;
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HELP: {
      const char* name = msg == WM_COMMAND ? "command " : msg == WM_SYSCOMMAND ? "syscommand " : "help ";
      // The second number is the low half of mp2, the source of the command: choosing menu item
      // 503 gives "command 503 2".
      events().push_back(name + number(SHORT1FROMMP(mp1)) + " " + number(SHORT1FROMMP(mp2)));
      break;
    }
    case WM_ACTIVATE:
      events().push_back("activate " + self + " " + number(SHORT1FROMMP(mp1)));
      break;
    case WM_DESTROY:
      events().push_back("destroy " + self);
      break;
    case WM_USER:
      events().push_back("user");
      break;
    case WM_MENUSELECT:
      events().push_back("menuselect " + number(SHORT1FROMMP(mp1)));
      break;
    case WM_MENUEND:
      events().push_back("menuend");
      break;
    case DM_DRAGOVER:
      events().push_back("dragover");
      // The drag messages return at once, so the test's answer reaches the sender in place of the
      // default one.
      return dragAnswer();
    case DM_DROP:
      events().push_back("drop");
      return nullptr;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace pmtest

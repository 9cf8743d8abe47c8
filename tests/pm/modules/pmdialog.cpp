// A loadable test module: one dialog whose procedure writes every message it receives into
// its log list box (id 190), so that a script can show what the dialog was told.
#include "platform/dos/beep.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <cstdio>

namespace {

constexpr ULONG kVisible = WS_VISIBLE;

// The order matters: WS_GROUP on 104 starts a radio group that runs to the next WS_GROUP, on 110,
// so Public and Private exclude each other. BS_SYSCOMMAND makes Add send WM_SYSCOMMAND, while OK
// sends WM_COMMAND.
const DialogItem kItems[] = {
    {WC_ENTRYFIELD, 101, "", 10, 150, 100, 8, kVisible | WS_TABSTOP | ES_MARGIN},
    {WC_MLE, 102, "", 10, 100, 100, 40, kVisible | MLS_BORDER | MLS_WORDWRAP},
    {WC_BUTTON, 103, "Class", 120, 150, 40, 10, kVisible | WS_GROUP | BS_AUTOCHECKBOX},
    {WC_BUTTON, 104, "Public", 120, 140, 40, 10, kVisible | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 105, "Private", 120, 130, 40, 10, kVisible | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 110, "Add", 120, 100, 40, 14,
     kVisible | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_DEFAULT | BS_NOPOINTERFOCUS},
    {WC_BUTTON, 111, "OK", 120, 80, 40, 14, kVisible | BS_PUSHBUTTON},
    {WC_LISTBOX, 120, "", 10, 40, 100, 50, kVisible | LS_HORZSCROLL},
    {WC_LISTBOX, 190, "", 170, 10, 100, 150, kVisible},
};

const DialogTemplate kDialog = {100, "Test dialog", 20, 20, 290, 165,
                                    FS_DLGBORDER, FCF_TITLEBAR, kItems};

void log(HWND hwnd, const char* text) {
  WinSendDlgItemMsg(hwnd, 190, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
}

}  // namespace

// Messages are logged before they are acted on, so the log keeps their order. Most cases then go
// on to WinDefDlgProc; a null return keeps a message from it.
extern "C" MRESULT TestDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  char line[64];
  switch (msg) {
    case WM_INITDLG:
      // Eight characters and the terminating zero fit easily into the 16 bytes that the Add branch
      // reads the name into.
      WinSendDlgItemMsg(hwnd, 101, EM_SETTEXTLIMIT, MPFROMSHORT(8), MPVOID);
      WinCheckButton(hwnd, 104, 1);
      log(hwnd, "initdlg");
      break;
    case WM_CONTROL:
      std::snprintf(line, sizeof line, "control %u %u", SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      log(hwnd, line);
      break;
    case WM_SYSCOMMAND:
      std::snprintf(line, sizeof line, "syscommand %u", SHORT1FROMMP(mp1));
      log(hwnd, line);
      // An empty name brings the message box first and the beep after it is answered; otherwise
      // the name goes to the end of list 120.
      if (SHORT1FROMMP(mp1) == 110) {
        char text[16];
        WinQueryDlgItemText(hwnd, 101, sizeof text, text);
        if (text[0] == '\0') {
          WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "You must first enter a name.",
                        "Entry error.", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
          DosBeep(200, 200);
        } else {
          WinSendDlgItemMsg(hwnd, 120, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
        }
      }
      return nullptr;
    case WM_COMMAND: {
      std::snprintf(line, sizeof line, "command %u", SHORT1FROMMP(mp1));
      log(hwnd, line);
      ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Close the \"test\" dialog?",
                                   "Confirm", 0,
                                   MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE);
      // Any answer but Yes, a failed message box included, returns here and the dialog stays open.
      // Yes goes on to WinDefDlgProc, whose default for WM_COMMAND dismisses the dialog.
      // MB_DEFBUTTON2 makes No the default button.
      if (answer != MBID_YES) return nullptr;
      break;
    }
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

namespace {

const ModuleExport kExports[] = {{1, "TestDlgProc", reinterpret_cast<void*>(&TestDlgProc)}};
const ModuleResource kResources[] = {{RT_DIALOG, 100, &kDialog}};
// The two counts are written by hand and must follow the lengths of kExports and kResources.
const ModuleDefinition kModule = {"PmDialog", "Window system test dialog", kExports, 1,
                                  kResources, 1};

}  // namespace

CLASSWRIGHT_MODULE(kModule)

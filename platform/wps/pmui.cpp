// The window system's side of the shell.
#include "platform/wps/pmui.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/help.h"
#include "platform/wps/shell.h"

ULONG WpsWindowSystemUi::messageBox(const std::string& text, const std::string& title,
                                    ULONG style) {
  return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), title.c_str(), 0, style);
}

void WpsWindowSystemUi::helpPanel(ULONG panel, const std::string& library,
                                  const std::string& heading, const std::string& text) {
  // The driver gets the library's contents with the panel, for its list of panels.
  pm::Core::get().driver().helpPanel({panel, library, heading, text, WpsHelpContents(library)});
}

namespace {

constexpr PCSZ kShellWindowClass = "WpsShellObjectWindow";

// The shell is looked up afresh for each message, because a posted message is handled later than
// it was sent. When there is no current shell by then, the request is dropped and still answered
// with 0.
MRESULT ShellWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WpsShell* shell = WpsShell::current();
  switch (msg) {
    case WM_WPS_SAVE:
      if (shell != nullptr) shell->runDeferredSaves();
      return 0;
    case WM_WPS_DORMANT:
      if (shell != nullptr) shell->dormantAfterClose(static_cast<WPObject*>(PVOIDFROMMP(mp1)));
      return 0;
    case WM_WPS_END:
      if (shell != nullptr) shell->endAsked();
      return 0;
    case WM_MENUSELECT:
      // TRUE lets the menu go on to post its WM_COMMAND for the chosen item, which arrives in the
      // case below.
      return MRFROMSHORT(TRUE);
    case WM_COMMAND:
      if (shell != nullptr) shell->menuItemChosen(0, SHORT1FROMMP(mp1));
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

HWND WpsCreateShellWindow(WpsShell& shell) {
  WinRegisterClass(0, kShellWindowClass, ShellWindowProc, 0, 0);
  HWND hwnd = WinCreateWindow(HWND_OBJECT, kShellWindowClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0,
                              nullptr, nullptr);
  // The scheduler posts instead of calling the shell, so a save runs only once the thread is back
  // at its message loop. It holds the handle by value. If the window could not be created, the
  // shell keeps the scheduler it had and the caller gets 0.
  if (hwnd != 0)
    shell.setSaveScheduler([hwnd] { WinPostMsg(hwnd, WM_WPS_SAVE, MPVOID, MPVOID); });
  return hwnd;
}

// The shell on the window system: its message boxes and help panels as the window system
// shows them, and the shell's object window, which runs the deferred saves after the input
// that queued them (a posted message) and carries out the items of pop-up menus that no
// view owns.
#pragma once

#include "platform/pm/pmdef.h"
#include "platform/wps/shellui.h"

class WpsShell;
class WPObject;

class WpsWindowSystemUi : public WpsShellUi {
 public:
  // WinMessageBox with the desktop as parent and owner.
  ULONG messageBox(const std::string& text, const std::string& title, ULONG style) override;
  // The driver shows the panel with its library's contents (the null driver journals it).
  void helpPanel(ULONG panel, const std::string& library, const std::string& heading,
                 const std::string& text) override;
};

// Messages of the shell's object window.
#define WM_WPS_SAVE (WM_USER + 0x6500)
#define WM_WPS_DORMANT (WM_USER + 0x6501)
#define WM_WPS_END (WM_USER + 0x6502)  // the person chose to end the shell (WpsShell::endAsked)

// Creates the shell's object window and lets the shell post its deferred saves to it.
HWND WpsCreateShellWindow(WpsShell& shell);

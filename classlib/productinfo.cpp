/*
 * Supplies a small dialog's template and the procedure that runs it. The two meet in the button's
 * id, DID_CANCEL, which the template sets and the procedure waits for; other messages, and the
 * start message after centring, go on to WinDefDlgProc.
 */
#include "classlib/productinfo.h"

namespace {

const DialogItem kItems[] = {
    {WC_STATIC, 10, "Classwright", 8, 60, 193, 20,
     WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER},
    {WC_BUTTON, DID_CANCEL, "OK", 84, 10, 40, 14,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT},
};

}  // namespace

DialogTemplate ProductInfoTemplate(USHORT id) {
  return {.id = id,
          .title = "Product Information",
          .x = 0,
          .y = 0,
          .cx = 209,
          .cy = 108,
          .style = FS_DLGBORDER,
          .frameFlags = 0,  // no title bar, system menu or other frame controls
          .items = kItems};
}

MRESULT EXPENTRY ProductInfoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
      LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
      SWP position{};
      WinQueryWindowPos(hwnd, &position);
      // Uses the window's real size, not the template's units: 400 wide on a 1024 screen gives x =
      // 312. With SWP_MOVE alone, the zero sizes and HWND_TOP are ignored.
      WinSetWindowPos(hwnd, HWND_TOP, (screenWidth - position.cx) / 2,
                      (screenHeight - position.cy) / 2, 0, 0, SWP_MOVE);
      break;
    }
    case WM_COMMAND:
      // DID_CANCEL from a source other than a push button is left to WinDefDlgProc.
      if (SHORT1FROMMP(mp1) == DID_CANCEL && SHORT1FROMMP(mp2) == CMDSRC_PUSHBUTTON) {
        WinDismissDlg(hwnd, 0);
        return nullptr;
      }
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

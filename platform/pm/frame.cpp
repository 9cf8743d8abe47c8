#include "platform/pm/frame.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

namespace pm {

MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_HELP:
    case WM_CLOSE:
    case WM_INITMENU:
    case WM_MENUSELECT:
    case WM_MENUEND:
      if (HWND client = WinWindowFromID(hwnd, FID_CLIENT))
        return WinSendMsg(client, msg, mp1, mp2);
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

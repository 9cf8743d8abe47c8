/*
 * Lets a frame act for its client and carries out a person's move or resize of a frame. FrameProc
 * hands requests down to the client and keeps it as large as the frame, while placeFrame sets the
 * new place first and then sends the messages that tell of it, size before position.
 */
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
      // Without a client the message gets the default handling.
      if (HWND client = WinWindowFromID(hwnd, FID_CLIENT))
        return WinSendMsg(client, msg, mp1, mp2);
      break;
    case WM_SIZE:
      // The client fills the frame, as WinCreateStdWindow made it.
      if (HWND client = WinWindowFromID(hwnd, FID_CLIENT))
        WinSetWindowPos(client, HWND_TOP, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2),
                        SWP_MOVE | SWP_SIZE);
      return 0;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

namespace pm::input {

Result placeFrame(HWND frame, LONG x, LONG y, LONG cx, LONG cy) {
  Core& core = Core::get();
  Window* w = core.window(frame);
  if (w == nullptr) return Result::NoWindow;
  if (w->kind != WindowKind::Frame || w->parent != HWND_DESKTOP || cx <= 0 || cy <= 0)
    return Result::NotApplicable;
  if (!core.showing(frame)) return Result::Hidden;
  SWP before{};
  // The old place must be read before the move, as it decides which messages follow and gives
  // WM_SIZE its old size.
  WinQueryWindowPos(frame, &before);
  WinSetWindowPos(frame, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
  if (before.cx != cx || before.cy != cy)
    core.send(frame, WM_SIZE, MPFROM2SHORT(before.cx, before.cy), MPFROM2SHORT(cx, cy));
  // The WM_SIZE handler may have destroyed the frame, so it is looked up again.
  if ((before.x != x || before.y != y) && core.window(frame) != nullptr)
    core.send(frame, WM_MOVE, MPVOID, MPVOID);
  core.dispatchPosted();
  return Result::Done;
}

}  // namespace pm::input

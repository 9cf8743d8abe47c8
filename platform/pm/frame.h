// Frame windows: top-level windows with a title, frame controls and a client (FID_CLIENT).
// A dialog is a frame window whose procedure is the dialog procedure.
#pragma once

#include "platform/pm/input.h"
#include "platform/pm/window.h"

namespace pm {

struct FrameState : ControlState {
  ULONG frameFlags = 0;  // FCF_ controls (title bar, system menu, borders, ...)
};

// Passes commands, notifications, help and close requests on to the client window; on
// WM_SIZE the client takes the frame's new size.
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm

namespace pm::input {

// A person moved or sized a top-level frame window: the end of the move, one call for the
// whole drag. The frame takes the place (pixels, origin at the bottom left of the screen),
// is told WM_SIZE (old size in mp1, new size in mp2) when its size changed and WM_MOVE when
// its position did. NotApplicable for a window that is no top-level frame or an empty size.
Result placeFrame(HWND frame, LONG x, LONG y, LONG cx, LONG cy);

}  // namespace pm::input

// Frame windows: top-level windows with a title, frame controls and a client (FID_CLIENT).
// A dialog is a frame window whose procedure is the dialog procedure.
#pragma once

#include "platform/pm/window.h"

namespace pm {

struct FrameState : ControlState {
  ULONG frameFlags = 0;  // FCF_ controls (title bar, system menu, borders, ...)
};

// Passes commands, notifications, help and close requests on to the client window.
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm

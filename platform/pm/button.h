// Buttons: push buttons, check boxes, radio buttons (BS_ styles).
#pragma once

#include "platform/pm/window.h"

namespace pm {

struct ButtonState : ControlState {
  USHORT check = 0;
  bool hilite = false;
};

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// What a click does: a push button sends its command, an automatic button changes its
// check state, and every other button tells its owner BN_CLICKED.
void pressButton(HWND hwnd);
// A double click: the click, then BN_DBLCLICKED for check boxes and radio buttons.
void doubleClickButton(HWND hwnd);
bool isPushButton(const Window& w);

}  // namespace pm

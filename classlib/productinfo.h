// The product-information dialog that the three class libraries show from their menus: the
// product name and an OK button, centred on the screen. One procedure and one layout, which
// each library carries in its own resources under its own dialog id.
#pragma once

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

// The dialog's template under a library's own id: a dialog frame with a dialog border and no
// title bar, 209 by 108, holding the product name and the OK push button (DID_CANCEL).
DialogTemplate ProductInfoTemplate(USHORT id);
// The dialog procedure: centres the dialog when it starts and ends it with OK.
MRESULT EXPENTRY ProductInfoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

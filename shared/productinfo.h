// The product-information dialog that the three class libraries show from their menus: the
// product name and an OK button, centred on the screen. One procedure and one layout, which
// each library carries in its own resources under its own dialog id.
#pragma once

#include <span>

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

inline constexpr SHORT kProductInfoWidth = 209;
inline constexpr SHORT kProductInfoHeight = 108;

// The dialog's controls: the product name and the OK push button (DID_CANCEL).
std::span<const DialogItem> ProductInfoItems();
// The dialog procedure: centres the dialog when it starts and ends it with OK.
MRESULT EXPENTRY ProductInfoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

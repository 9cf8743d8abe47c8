// The keys and the help of the shell's views, which a folder view's container and a settings
// notebook pass on to their frame: Delete, F2 (rename in place) and Shift+F10 (the pop-up
// menu of the selection) in folder views, F1 in both, and the title that a direct edit of a
// record takes.
#pragma once

#include "platform/pm/pmdef.h"

struct WpsView;

// Handles a message of the view's frame that is one of these: WM_CHAR, WM_HELP, and the
// container's CN_REALLOCPSZ. TRUE when handled, with *result the frame's answer.
bool WpsViewInput(WpsView& view, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result);

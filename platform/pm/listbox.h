// List boxes: items with a text and a handle, single or multiple selection, a top index.
#pragma once

#include "platform/pm/list_items.h"
#include "platform/pm/window.h"

namespace pm {

struct ListBoxState : ControlState {
  ListItems items;
  LONG selection = LIT_NONE;  // the selected item of a single-selection list
  LONG top = 0;
  LONG itemHeight = 0;
};

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Selects or deselects an item (LIT_NONE with FALSE deselects all). LN_SELECT goes to the
// owner when an item becomes selected, or, with notifyAlways, whenever select is TRUE (a
// person's click). FALSE for an index out of range.
bool selectListItem(HWND hwnd, LONG index, bool select, bool notifyAlways);
// The first selected item, or LIT_NONE.
LONG firstSelected(const Window& w);

}  // namespace pm

// Pop-up menus of objects as lines of text: `item ID "TEXT"` for an item, `separator` for a
// separator, the items of a submenu after their item, indented by two blanks per level. The
// script runner prints them, tests compare them. And the menu's commands carried out for
// the objects selected in a view, as the keys of folder views do.
#pragma once

#include "platform/pm/pmdef.h"

#include <string>
#include <vector>

std::vector<std::string> WpsMenuLines(HWND menu);
// The id of the first item (submenus included) whose text, with or without its "~", is
// text; 0 when none.
USHORT WpsMenuItemByText(HWND menu, const std::string& text);

// Carries out a menu item for the objects selected in a folder view as the pop-up menu of
// the first of them does for all of them: Delete asks once for several, each object that is
// still there is then deleted. Nothing happens when nothing is selected.
void WpsCommandOnSelection(HWND frame, HWND container, USHORT id);

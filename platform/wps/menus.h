// Pop-up menus of objects as lines of text: `item ID "TEXT"` for an item, `separator` for a
// separator, the items of a submenu after their item, indented by two blanks per level. The
// script runner prints them, tests compare them.
#pragma once

#include "platform/pm/pmdef.h"

#include <string>
#include <vector>

std::vector<std::string> WpsMenuLines(HWND menu);
// The id of the first item (submenus included) whose text, with or without its "~", is
// text; 0 when none.
USHORT WpsMenuItemByText(HWND menu, const std::string& text);

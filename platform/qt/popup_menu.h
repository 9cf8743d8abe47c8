// Pop-up menus: the core's menu (items, "~" mnemonics, check marks, disabled items,
// separators, submenus) shown as a QMenu; the item a person chooses goes to the core.
#pragma once

#include "platform/pm/pmdef.h"

#include <QPoint>

#include <memory>

class QMenu;

namespace qtdriver {

class QtDriver;

// The menu as the core has it now (null when hwnd is no menu).
std::unique_ptr<QMenu> buildMenu(HWND menu);
// Shows the menu at the point until a person chooses an item or dismisses it.
void runPopupMenu(QtDriver& driver, HWND menu, QPoint at);

}  // namespace qtdriver

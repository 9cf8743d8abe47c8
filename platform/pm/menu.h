// Menus: items with an id, a text with its "~" mnemonic, style and attributes (MIA_CHECKED,
// MIA_DISABLED, ...), separators and submenus, which are menu windows of their own.
#pragma once

#include "platform/pm/window.h"

#include <string>
#include <vector>

struct MenuTemplate;

namespace pm {

struct MenuEntry {
  MENUITEM item{};
  std::string text;
};

struct MenuState : ControlState {
  std::vector<MenuEntry> items;
};

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Inserts the items of a template from position on (MIT_END appends); submenus become menu
// windows owned like the menu. FALSE when an item could not be inserted.
bool insertMenuTemplate(HWND menu, SHORT position, const MenuTemplate& tmpl);
// Where the item with that id is: the menu (or submenu) that holds it and its position.
bool findMenuItem(HWND menu, USHORT id, bool includeSubmenus, HWND* holder, size_t* position);
// A person choosing the item: WM_MENUSELECT to the owner, the menu ends (WM_MENUEND), and
// unless the owner refused in WM_MENUSELECT the command is posted (WM_COMMAND, or
// WM_SYSCOMMAND / WM_HELP for items of those styles). FALSE when there is no such item or it
// is disabled, a separator or opens a submenu.
bool chooseMenuItem(HWND menu, USHORT id);

}  // namespace pm

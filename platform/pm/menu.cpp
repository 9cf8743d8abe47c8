/*
 * Keeps menus as windows whose entries sit in a vector, and turns a choice into messages to the
 * menu's owner. MenuProc unpacks each message and passes it to a helper; helpers that name an item
 * by id go through findMenuItem, which gives the menu holding it and its position there. A submenu
 * is a menu window of its own, tied to its parent by the handle in the parent's entry. Templates
 * loaded from resources are inserted recursively. Insertions and removals renumber the entries, so
 * that iPosition matches the vector index.
 */
#include "platform/pm/menu.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace pm {
namespace {

// Null means no such window or no menu state. findMenuItem and insertMenuTemplate use this to turn
// away bad handles, while the other callers expect a live menu.
MenuState* stateOf(HWND hwnd) {
  Window* w = Core::get().window(hwnd);
  return w != nullptr ? w->stateAs<MenuState>() : nullptr;
}

HWND createMenuWindow(HWND parent, HWND owner, USHORT id) {
  CreateParams p;
  p.parent = parent;
  p.owner = owner;
  p.className = WC_MENU;
  p.id = id;
  return Core::get().create(p);
}

// Gives the index the item landed at, or MIT_ERROR. The vector is changed only after the checks,
// so a refused item leaves it as it was.
LONG insertEntry(HWND hwnd, const MENUITEM& item, const char* text) {
  Core& core = Core::get();
  MenuState* s = stateOf(hwnd);
  LONG n = static_cast<LONG>(s->items.size());
  LONG at = item.iPosition;
  // Places past the end append: in a menu of 3 items, 7 becomes 3. Negative values other than
  // MIT_END are refused by the next test.
  if (at == MIT_END || at > n) at = n;
  if (at < 0) return MIT_ERROR;
  MenuEntry entry;
  entry.item = item;
  entry.item.iPosition = static_cast<SHORT>(at);
  // A text passed for a separator, bitmap or owner-drawn item is dropped, and the entry's text
  // stays empty.
  if (text != nullptr && !(item.afStyle & (MIS_SEPARATOR | MIS_BITMAP | MIS_OWNERDRAW)))
    entry.text = text;
  if (item.hwndSubMenu != 0) {
    Window* sub = core.window(item.hwndSubMenu);
    if (sub == nullptr) return MIT_ERROR;
    // Puts the submenu under this menu, which lets rootMenu climb out of it again, and gives it
    // the same owner.
    WinSetParent(item.hwndSubMenu, hwnd, FALSE);
    WinSetOwner(item.hwndSubMenu, core.window(hwnd)->owner);
    entry.item.afStyle |= MIS_SUBMENU;
  }
  s->items.insert(s->items.begin() + at, std::move(entry));
  // Entries behind the new one have moved: inserting at 1 in a menu of 3 pushes the old 1 and 2 to
  // 2 and 3.
  for (size_t i = 0; i < s->items.size(); ++i) s->items[i].item.iPosition = static_cast<SHORT>(i);
  core.changed(hwnd, kChangedState, at);
  return at;
}

// The result points into the vector, so an insertion or removal in that menu makes it invalid. The
// position must be in range, as findMenuItem gives it.
MenuEntry* entryAt(HWND holder, size_t position) { return &stateOf(holder)->items[position]; }

void removeItem(HWND holder, size_t position, bool destroySubmenu) {
  MenuState* s = stateOf(holder);
  // The handle is read first because the erase discards the entry that holds it.
  HWND sub = s->items[position].item.hwndSubMenu;
  s->items.erase(s->items.begin() + position);
  for (size_t i = 0; i < s->items.size(); ++i) s->items[i].item.iPosition = static_cast<SHORT>(i);
  Core::get().changed(holder, kChangedState);
  if (sub != 0) {
    // The entry is gone by now, so the menu does not list a window that is being destroyed. A
    // submenu that is kept moves under HWND_OBJECT, out of this menu's tree, so that it does not
    // end with its former parent.
    if (destroySubmenu) WinDestroyWindow(sub);
    else WinSetParent(sub, HWND_OBJECT, FALSE);
  }
}

// Climbs the parents as long as they are menus and gives the last one reached. A menu whose parent
// is of another kind is its own root.
HWND rootMenu(HWND menu) {
  Core& core = Core::get();
  HWND root = menu;
  for (Window* w = core.window(menu); w != nullptr; w = core.window(w->parent)) {
    if (w->kind != WindowKind::Menu) break;
    root = w->hwnd;
  }
  return root;
}

// Where an item was found: the menu (or submenu) that holds it and its position there.
struct ItemPlace {
  HWND holder = 0;
  size_t position = 0;
  MenuEntry* entry() const { return entryAt(holder, position); }
};

// Folds findMenuItem's result and its two out parameters into one optional, which the helpers
// below test before they touch the entry.
std::optional<ItemPlace> findItem(HWND menu, USHORT id, bool includeSubmenus) {
  ItemPlace place;
  if (!findMenuItem(menu, id, includeSubmenus, &place.holder, &place.position)) return std::nullopt;
  return place;
}

MRESULT insertItem(HWND hwnd, const MENUITEM* item, const char* text) {
  if (item == nullptr) return MRFROMLONG(MIT_ERROR);
  return MRFROMLONG(insertEntry(hwnd, *item, text));
}

// MM_DELETEITEM destroys the item's submenu, MM_REMOVEITEM keeps it; gives the count of the
// items left in the menu.
MRESULT removeItemById(HWND hwnd, USHORT id, bool includeSubmenus, bool destroySubmenu) {
  if (auto place = findItem(hwnd, id, includeSubmenus))
    removeItem(place->holder, place->position, destroySubmenu);
  // Counts hwnd's own items, so removing something from a submenu leaves this number unchanged.
  return MRFROMLONG(stateOf(hwnd)->items.size());
}

MRESULT queryItem(HWND hwnd, USHORT id, bool includeSubmenus, PMENUITEM out) {
  auto place = out != nullptr ? findItem(hwnd, id, includeSubmenus) : std::nullopt;
  if (!place) return MRFROMSHORT(FALSE);
  *out = place->entry()->item;
  return MRFROMSHORT(TRUE);
}

// The item named by the MENUITEM's id takes its fields, all but its position.
MRESULT setItem(HWND hwnd, bool includeSubmenus, const MENUITEM* in) {
  auto place = in != nullptr ? findItem(hwnd, in->id, includeSubmenus) : std::nullopt;
  if (!place) return MRFROMSHORT(FALSE);
  MenuEntry* e = place->entry();
  SHORT keep = e->item.iPosition;
  // The id is what the item was found by, so it stays the same. The text is kept beside the
  // MENUITEM in the entry and is not touched.
  e->item = *in;
  e->item.iPosition = keep;
  Core::get().changed(place->holder, kChangedState, keep);
  return MRFROMSHORT(TRUE);
}

// Copies at most cch - 1 characters and the closing zero; gives the length copied.
MRESULT queryItemText(HWND hwnd, USHORT id, USHORT cch, char* buffer) {
  // Submenus are searched without being asked for, because the high half of mp1 carries the buffer
  // size in this message rather than a submenu flag.
  auto place = findItem(hwnd, id, true);
  if (!place || buffer == nullptr || cch == 0) return MRFROMLONG(0);
  const std::string& text = place->entry()->text;
  // With cch 4, "Print" is copied as "Pri" and the result is 3. The test for 0 above keeps cch - 1
  // from becoming a huge size.
  size_t n = std::min<size_t>(text.size(), cch - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return MRFROMLONG(n);
}

// Gives 0 for a missing item as well as for one without text.
MRESULT queryItemTextLength(HWND hwnd, USHORT id) {
  auto place = findItem(hwnd, id, true);
  return MRFROMLONG(place ? place->entry()->text.size() : 0);
}

MRESULT setItemText(HWND hwnd, USHORT id, const char* text) {
  auto place = findItem(hwnd, id, true);
  if (!place) return MRFROMSHORT(FALSE);
  place->entry()->text = text != nullptr ? text : "";
  // The change is reported for the menu that holds the item, which may be a submenu of hwnd.
  Core::get().changed(place->holder, kChangedState, static_cast<LONG>(place->position));
  return MRFROMSHORT(TRUE);
}

// The item's position in the menu, or submenu, that holds it.
MRESULT itemPositionFromId(HWND hwnd, USHORT id, bool includeSubmenus) {
  auto place = findItem(hwnd, id, includeSubmenus);
  return place ? MRFROMLONG(place->position) : MRFROMLONG(MIT_NONE);
}

// Positions count within this menu alone; for a submenu's items the submenu's own window has to be
// asked.
MRESULT itemIdFromPosition(const MenuState& s, SHORT at) {
  if (at < 0 || static_cast<size_t>(at) >= s.items.size()) return MRFROMLONG(MIT_ERROR);
  return MRFROMLONG(s.items[at].item.id);
}

// The item's attributes among those of the mask.
MRESULT queryItemAttr(HWND hwnd, USHORT id, bool includeSubmenus, USHORT mask) {
  auto place = findItem(hwnd, id, includeSubmenus);
  if (!place) return MRFROMLONG(0);
  return MRFROMSHORT(place->entry()->item.afAttribute & mask);
}

// The attributes of the mask take their values from data.
MRESULT setItemAttr(HWND hwnd, USHORT id, bool includeSubmenus, USHORT mask, USHORT data) {
  auto place = findItem(hwnd, id, includeSubmenus);
  if (!place) return MRFROMSHORT(FALSE);
  MenuEntry* e = place->entry();
  // Bits outside the mask survive: attributes 6 with mask 3 and data 1 keep 4 and take 1, giving
  // 5.
  e->item.afAttribute = static_cast<USHORT>((e->item.afAttribute & ~mask) | (data & mask));
  Core::get().changed(place->holder, kChangedState, static_cast<LONG>(place->position));
  return MRFROMSHORT(TRUE);
}

// Whether the item is there and enabled.
MRESULT isItemValid(HWND hwnd, USHORT id, bool includeSubmenus) {
  auto place = findItem(hwnd, id, includeSubmenus);
  return MRFROMSHORT(place && (place->entry()->item.afAttribute & MIA_DISABLED) == 0);
}
}  // namespace

// A menu's own items are all tried before its submenus, so with a duplicate id the item nearer the
// start of the search wins. Submenus are then searched in order, each to its full depth. holder
// and position are written only on success.
bool findMenuItem(HWND menu, USHORT id, bool includeSubmenus, HWND* holder, size_t* position) {
  MenuState* s = stateOf(menu);
  if (s == nullptr) return false;
  for (size_t i = 0; i < s->items.size(); ++i) {
    if (s->items[i].item.id == id) {
      *holder = menu;
      *position = i;
      return true;
    }
  }
  if (!includeSubmenus) return false;
  for (const MenuEntry& e : s->items)
    if (e.item.hwndSubMenu != 0 && findMenuItem(e.item.hwndSubMenu, id, true, holder, position))
      return true;
  return false;
}

// Goes on after a failure, so FALSE can leave part of the template in the menu; the caller decides
// whether to keep it.
bool insertMenuTemplate(HWND menu, SHORT position, const MenuTemplate& tmpl) {
  Core& core = Core::get();
  if (stateOf(menu) == nullptr) return false;
  bool all = true;
  SHORT at = position;
  for (const MenuTemplateItem& t : tmpl.items) {
    MENUITEM item{};
    item.iPosition = at;
    item.afStyle = t.style;
    if (!(t.style & (MIS_SEPARATOR | MIS_BITMAP | MIS_OWNERDRAW))) item.afStyle |= MIS_TEXT;
    item.afAttribute = t.attribute;
    item.id = t.id;
    if (t.submenu != nullptr) {
      // The submenu is created and filled by recursion before the item that opens it goes into
      // this menu.
      HWND sub = createMenuWindow(menu, core.window(menu)->owner, t.id);
      if (sub == 0 || !insertMenuTemplate(sub, MIT_END, *t.submenu)) all = false;
      item.hwndSubMenu = sub;
      item.afStyle |= MIS_SUBMENU;
    }
    LONG inserted = insertEntry(menu, item, t.text);
    // Follows the index really used, since insertEntry may have lowered it: position 9 in a menu
    // of 2 puts the first item at 2 and the next at 3. MIT_END is left alone, so that each item
    // appends.
    if (inserted == MIT_ERROR) all = false;
    else if (at != MIT_END) at = static_cast<SHORT>(inserted + 1);
  }
  return all;
}

bool chooseMenuItem(HWND menu, USHORT id) {
  Core& core = Core::get();
  HWND holder = 0;
  size_t position = 0;
  if (!findMenuItem(menu, id, true, &holder, &position)) return false;
  // A copy, because the owner may change or destroy the menu while it handles the messages sent
  // below.
  MENUITEM item = entryAt(holder, position)->item;
  if ((item.afAttribute & MIA_DISABLED) ||
      (item.afStyle & (MIS_SUBMENU | MIS_STATIC | MIS_SEPARATOR)) ||
      item.hwndSubMenu != 0)
    return false;
  // Whichever submenu holds the item, the outermost menu is the one that ends, and its owner gets
  // the messages.
  HWND root = rootMenu(menu);
  HWND owner = core.window(root)->owner;
  bool post = true;
  // A zero answer holds back the command only; the menu still ends and WM_MENUEND is still sent.
  if (owner != 0 && owner != HWND_DESKTOP)
    post = core.send(owner, WM_MENUSELECT, MPFROM2SHORT(id, TRUE), MPFROMHWND(holder)) != nullptr;
  // The root is looked up again because the owner may have destroyed it meanwhile. Hiding applies
  // to a visible menu placed directly on the desktop; a menu bar inside a frame stays on view.
  if (core.window(root) != nullptr && core.window(root)->visibleFlag() &&
      core.window(root)->parent == HWND_DESKTOP)
    core.show(root, false);
  if (owner != 0 && owner != HWND_DESKTOP) {
    core.send(owner, WM_MENUEND, MPFROMSHORT(core.window(root) ? core.window(root)->id : 0),
              MPFROMHWND(root));
    if (post) {
      // MIS_SYSCOMMAND is tested first, so it decides for an item that has MIS_HELP as well.
      ULONG msg = (item.afStyle & MIS_SYSCOMMAND) ? WM_SYSCOMMAND
                  : (item.afStyle & MIS_HELP)     ? WM_HELP
                                                  : WM_COMMAND;
      // Posted rather than sent, so the command waits in the queue until the owner has been told
      // that the menu ended.
      core.post(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
    }
  }
  return true;
}

// The halves of mp1 are read in advance as id and submenu flag, but some messages use them
// otherwise: MM_ITEMIDFROMPOSITION passes a position in the low half, and MM_INSERTITEM passes a
// pointer in the whole of mp1.
MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MenuState* s = stateOf(hwnd);
  // Most messages name an item by its id, looked for in the submenus too when asked.
  USHORT id = SHORT1FROMMP(mp1);
  bool includeSubmenus = SHORT2FROMMP(mp1) != 0;
  switch (msg) {
    case MM_INSERTITEM:
      return insertItem(hwnd, static_cast<const MENUITEM*>(PVOIDFROMMP(mp1)),
                        static_cast<const char*>(mp2));
    case MM_DELETEITEM:
      return removeItemById(hwnd, id, includeSubmenus, true);
    case MM_REMOVEITEM:
      return removeItemById(hwnd, id, includeSubmenus, false);
    case MM_QUERYITEM:
      return queryItem(hwnd, id, includeSubmenus, static_cast<PMENUITEM>(PVOIDFROMMP(mp2)));
    case MM_SETITEM:
      return setItem(hwnd, includeSubmenus, static_cast<const MENUITEM*>(PVOIDFROMMP(mp2)));
    case MM_QUERYITEMCOUNT:
      return MRFROMLONG(s->items.size());
    case MM_QUERYITEMTEXT:
      return queryItemText(hwnd, id, SHORT2FROMMP(mp1), static_cast<char*>(mp2));
    case MM_QUERYITEMTEXTLENGTH:
      return queryItemTextLength(hwnd, id);
    case MM_SETITEMTEXT:
      return setItemText(hwnd, id, static_cast<const char*>(mp2));
    case MM_ITEMPOSITIONFROMID:
      return itemPositionFromId(hwnd, id, includeSubmenus);
    case MM_ITEMIDFROMPOSITION:
      return itemIdFromPosition(*s, static_cast<SHORT>(id));
    case MM_QUERYITEMATTR:
      return queryItemAttr(hwnd, id, includeSubmenus, SHORT1FROMMP(mp2));
    case MM_SETITEMATTR:
      return setItemAttr(hwnd, id, includeSubmenus, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case MM_ISITEMVALID:
      return isItemValid(hwnd, id, includeSubmenus);
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

// All or nothing: if any item of the template could not be inserted, the new menu is destroyed and
// the result is 0. The resource's data is read directly as a MenuTemplate.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  const void* data = nullptr;
  if (DosGetResource(hmod, RT_MENU, idMenu, &data) != NO_ERROR || data == nullptr) return 0;
  pm::CreateParams p;
  p.parent = hwndFrame;
  p.owner = hwndFrame;
  p.className = WC_MENU;
  p.id = static_cast<USHORT>(idMenu);
  HWND menu = pm::Core::get().create(p);
  if (menu == 0) return 0;
  if (!pm::insertMenuTemplate(menu, MIT_END, *static_cast<const MenuTemplate*>(data))) {
    WinDestroyWindow(menu);
    return 0;
  }
  return menu;
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG,
                  ULONG) {
  pm::Core& core = pm::Core::get();
  pm::Window* menu = core.window(hwndMenu);
  if (menu == nullptr || menu->kind != pm::WindowKind::Menu) return FALSE;
  WinSetParent(hwndMenu, hwndParent, FALSE);
  WinSetOwner(hwndMenu, hwndOwner);
  // Sent before the menu appears, so that the owner can still adjust its items for this showing.
  if (hwndOwner != 0 && hwndOwner != HWND_DESKTOP)
    core.send(hwndOwner, WM_INITMENU, MPFROMSHORT(menu->id), MPFROMHWND(hwndMenu));
  // The owner may have destroyed the menu during WM_INITMENU, so the earlier pointer must not be
  // used again.
  if ((menu = core.window(hwndMenu)) == nullptr) return FALSE;
  menu->x = x;
  menu->y = y;
  core.show(hwndMenu, true);
  core.driver().menuPoppedUp(*menu, x, y);
  return TRUE;
}

// An idSubmenu of 0 means hwndMenu itself; any other id must belong to an item that opens a
// submenu, at any depth. Unlike WinLoadMenu, a failure leaves the items inserted so far.
BOOL PmInsertMenuTemplate(HWND hwndMenu, SHORT position, HMODULE hmod, ULONG idMenu,
                          ULONG idSubmenu) {
  const void* data = nullptr;
  if (DosGetResource(hmod, RT_MENU, idMenu, &data) != NO_ERROR || data == nullptr) return FALSE;
  HWND target = hwndMenu;
  if (idSubmenu != 0) {
    HWND holder = 0;
    size_t at = 0;
    if (!pm::findMenuItem(hwndMenu, static_cast<USHORT>(idSubmenu), true, &holder, &at))
      return FALSE;
    MENUITEM item{};
    // The holder is already known, so the query needs no search of submenus. item starts zeroed,
    // which makes an unanswered query end in FALSE below.
    WinSendMsg(holder, MM_QUERYITEM, MPFROM2SHORT(idSubmenu, FALSE), MPFROMP(&item));
    if (item.hwndSubMenu == 0) return FALSE;
    target = item.hwndSubMenu;
  }
  return pm::insertMenuTemplate(target, position, *static_cast<const MenuTemplate*>(data));
}

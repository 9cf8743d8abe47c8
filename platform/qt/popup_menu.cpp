/*
 * Builds a throwaway QMenu tree from the core's menu items, runs it and hands the outcome back as
 * input. buildMenu checks that the handle is a menu and fills the tree recursively; runPopupMenu
 * blocks until the tree closes, then reports the chosen item's id or a dismissal through
 * QtDriver::deliver.
 */
#include "platform/qt/popup_menu.h"

#include "platform/pm/core.h"
#include "platform/pm/menu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QMenu>

namespace qtdriver {
namespace {

constexpr const char* kItemId = "cwItemId";

void fill(QMenu& out, HWND menu) {
  pm::Window* w = pm::Core::get().window(menu);
  auto* s = w != nullptr ? w->stateAs<pm::MenuState>() : nullptr;
  if (s == nullptr) return;
  for (const pm::MenuEntry& e : s->items) {
    const MENUITEM& item = e.item;
    // The order of the tests matters: a separator gets neither text nor id, and an item with a
    // submenu becomes a nested QMenu without an id of its own.
    if (item.afStyle & MIS_SEPARATOR) {
      out.addSeparator();
      continue;
    }
    if (item.hwndSubMenu != 0) {
      QMenu* sub = out.addMenu(withMnemonic(e.text));
      fill(*sub, item.hwndSubMenu);
      sub->setEnabled(!(item.afAttribute & MIA_DISABLED));
      continue;
    }
    QAction* action = out.addAction(withMnemonic(e.text));
    action->setProperty(kItemId, item.id);
    action->setEnabled(!(item.afAttribute & (MIA_DISABLED)) && !(item.afStyle & MIS_STATIC));
    if (item.afAttribute & MIA_CHECKED) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

}  // namespace

std::unique_ptr<QMenu> buildMenu(HWND menu) {
  pm::Window* w = pm::Core::get().window(menu);
  if (w == nullptr || w->kind != pm::WindowKind::Menu) return nullptr;
  auto out = std::make_unique<QMenu>();
  fill(*out, menu);
  return out;
}

void runPopupMenu(QtDriver& driver, HWND menu, QPoint at) {
  std::unique_ptr<QMenu> shown = buildMenu(menu);
  if (shown == nullptr) return;
  QAction* chosen = shown->exec(at);
  if (chosen == nullptr) {
    driver.deliver(menu, [menu] { return pm::input::dismissMenu(menu); });
    return;
  }
  // The id is copied out and captured by value. The refresh in deliver does nothing here, since
  // menus have no mirror.
  auto id = static_cast<USHORT>(chosen->property(kItemId).toUInt());
  driver.deliver(menu, [menu, id] { return pm::input::chooseMenuItem(menu, id); });
}

}  // namespace qtdriver

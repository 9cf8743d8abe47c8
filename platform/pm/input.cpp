/*
 * Turns a person's actions into focus changes, messages and notifications, and answers each with a
 * Result. An action first checks that its window can be reached and is of a fitting kind, then
 * moves the focus where that applies, acts, and ends in finish, which dispatches what was posted
 * meanwhile. Handlers run during these steps and may destroy windows, so windows are looked up
 * again by handle before several of the later steps. Help takes its own path: routeHelp climbs
 * from a window towards its top level until one answers.
 */
#include "platform/pm/input.h"

#include "platform/pm/button.h"
#include "platform/pm/container.h"
#include "platform/pm/core.h"
#include "platform/pm/entryfield.h"
#include "platform/pm/listbox.h"
#include "platform/pm/menu.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"

#include <string>
#include <vector>

namespace pm::input {
namespace {

// Dispatches what the action posted once it is handled.
Result finish(Result result) {
  Core::get().dispatchPosted();
  return result;
}

// Whether a person can reach the window now.
Result reachable(HWND hwnd) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr || w->kind == WindowKind::Desktop) return Result::NoWindow;
  if (!core.showing(hwnd)) return Result::Hidden;
  // The walk starts at the window itself and climbs its parents, so a control in a disabled dialog
  // counts as disabled even when its own flag is on.
  for (Window* a = w; a != nullptr && a->kind != WindowKind::Desktop; a = core.window(a->parent))
    if (!a->enabled()) return Result::Disabled;
  const auto& modal = core.modalStack();
  // Only the topmost modal window counts: it and its descendants can be reached, while a modal
  // window beneath it is blocked like the others.
  if (!modal.empty() && hwnd != modal.back() && !core.isDescendant(hwnd, modal.back()))
    return Result::Blocked;
  return Result::Done;
}

// A frame takes the focus only as a dialog; menus, statics and the desktop fall under the default
// and do not.
bool takesFocus(const Window& w) {
  switch (w.kind) {
    case WindowKind::Button:
    case WindowKind::EntryField:
    case WindowKind::Mle:
    case WindowKind::ListBox:
    case WindowKind::Notebook:
    case WindowKind::Container:
    case WindowKind::User:
      return true;
    case WindowKind::Frame:
      return w.dialog;
    default:
      return false;
  }
}

// Sends the press alone, without a KC_KEYUP message after it. The virtual key goes in the second
// half of mp2, where MleProc reads it, and the character in the first half stays 0.
void sendKey(HWND hwnd, USHORT vkey, USHORT shiftKeys = 0) {
  Core::get().send(hwnd, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY | shiftKeys, 1, 0),
                   MPFROM2SHORT(0, vkey));
}

// The window that keys go to: the one with the focus, or else the active window.
HWND keyTarget() {
  Core& core = Core::get();
  HWND target = core.focus();
  // A focus on the desktop, or on a window that is gone, counts as no focus.
  if (target == HWND_DESKTOP || core.window(target) == nullptr) target = core.active();
  if (target == 0 || core.window(target) == nullptr) return 0;
  return target;
}

// True while a routeHelp call is running; routingHelp shows it to the rest of the program.
bool helpRouting = false;

// Whether the record is null or one that the container shows.
bool holdsRecord(const Window& container, PRECORDCORE record) {
  auto* s = container.stateAs<ContainerState>();
  // Null passes for any window, which lets dragOver and drop work on targets that are not
  // containers; a real record needs a container that holds it.
  return record == nullptr || (s != nullptr && s->contains(record));
}

// The common path of openRecord and contextMenu. A null record is allowed and reaches the owner as
// null.
Result containerNotify(HWND container, PRECORDCORE record, USHORT code) {
  Core& core = Core::get();
  Window* w = core.window(container);
  if (Result r = reachable(container); r != Result::Done) return r;
  // The window was looked up before the check, but w may be used only from here on, since
  // reachable has ruled out null.
  if (w->kind != WindowKind::Container) return Result::NotApplicable;
  if (!holdsRecord(*w, record)) return Result::NoItem;
  core.setFocus(container);
  // CN_ENTER passes this structure, the other codes the bare record. It lives on the stack, so an
  // owner must not keep the pointer after the notification returns.
  NOTIFYRECORDENTER notify{container, 0, record};
  if (code == CN_ENTER) core.notifyOwner(container, CN_ENTER, MPFROMP(&notify));
  else core.notifyOwner(container, code, MPFROMP(record));
  return finish(Result::Done);
}

// The target must exist, which the callers check through reachable. A container's drag goes to its
// owner as WM_CONTROL, with the record under the pointer added; other windows get the drag message
// themselves.
MRESULT dragMessage(HWND target, PDRAGINFO dragInfo, PRECORDCORE record, bool dropping) {
  Core& core = Core::get();
  Window* w = core.window(target);
  if (w->kind == WindowKind::Container) {
    CNRDRAGINFO info{dragInfo, record};
    HWND owner = w->owner;
    // With no owner to ask, nobody can accept the drop.
    if (owner == 0 || owner == HWND_DESKTOP) return MRFROM2SHORT(DOR_NEVERDROP, 0);
    return core.send(owner, WM_CONTROL, MPFROM2SHORT(w->id, dropping ? CN_DROP : CN_DRAGOVER),
                     MPFROMP(&info));
  }
  return core.send(target, dropping ? DM_DROP : DM_DRAGOVER, MPFROMP(dragInfo), MPVOID);
}

}  // namespace

const char* describe(Result result) {
  switch (result) {
    case Result::Done: return "done";
    case Result::NoWindow: return "no such window";
    case Result::Hidden: return "the window is not showing";
    case Result::Disabled: return "the window is disabled";
    case Result::Blocked: return "a modal window is in the way";
    case Result::NoFocus: return "the window cannot take the focus";
    case Result::NotApplicable: return "the window does not take this input";
    case Result::ReadOnly: return "the field is read-only";
    case Result::NoItem: return "no such item";
    case Result::Refused: return "the drop is refused";
  }
  // Reached only by a value outside the enumeration, as the named results all return above.
  return "unknown";
}

Result focus(HWND hwnd) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  if (!takesFocus(*core.window(hwnd))) return Result::NoFocus;
  core.setFocus(hwnd);
  return finish(Result::Done);
}

// The text replaces the field's whole content and is not added to it: typing "c" into a field that
// holds "ab" leaves "c".
Result type(HWND hwnd, std::string_view text) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  Window* w = core.window(hwnd);
  if (w->kind != WindowKind::EntryField && w->kind != WindowKind::Mle)
    return Result::NotApplicable;
  if (isReadOnly(*w)) return Result::ReadOnly;
  core.setFocus(hwnd);
  std::string typed(text);
  // Moving the focus can run handlers that destroy the field; the action then ends as done with
  // nothing typed.
  if ((w = core.window(hwnd)) == nullptr) return finish(Result::Done);
  // Judged before setText, because the stored text is already cut. With limit 3, "abcd" leaves
  // "abc" in the field and the owner is told of the overflow.
  bool overflow = !fitsLimit(*w, typed);
  core.setText(hwnd, typed);
  if (overflow && core.window(hwnd) != nullptr)
    core.notifyOwner(hwnd, w->kind == WindowKind::EntryField ? EN_OVERFLOW : MLN_OVERFLOW);
  return finish(Result::Done);
}

Result click(HWND hwnd) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  Window* w = core.window(hwnd);
  switch (w->kind) {
    case WindowKind::Button:
      if (!(w->style & BS_NOPOINTERFOCUS)) core.setFocus(hwnd);
      pressButton(hwnd);
      return finish(Result::Done);
    // A static accepts the click without effect; the default branch would refuse it, as it takes
    // no focus.
    case WindowKind::Static:
      return finish(Result::Done);
    default:
      if (!takesFocus(*w)) return Result::NotApplicable;
      core.setFocus(hwnd);
      return finish(Result::Done);
  }
}

Result doubleClick(HWND hwnd) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  Window* w = core.window(hwnd);
  switch (w->kind) {
    case WindowKind::Button:
      if (!(w->style & BS_NOPOINTERFOCUS)) core.setFocus(hwnd);
      doubleClickButton(hwnd);
      return finish(Result::Done);
    case WindowKind::ListBox: {
      // No item is passed in, so the double click acts on the first selected one, and a list
      // without a selection answers NoItem.
      LONG index = firstSelected(*w);
      if (index == LIT_NONE) return Result::NoItem;
      core.setFocus(hwnd);
      selectListItem(hwnd, index, true, true);
      // LN_ENTER comes after the selection, so the owner finds the item selected when it asks; the
      // selection itself may have closed the window.
      if (core.window(hwnd) != nullptr) core.notifyOwner(hwnd, LN_ENTER);
      return finish(Result::Done);
    }
    case WindowKind::Static:
      return finish(Result::Done);
    default:
      if (!takesFocus(*w)) return Result::NotApplicable;
      core.setFocus(hwnd);
      return finish(Result::Done);
  }
}

Result select(HWND listbox, LONG index) {
  Core& core = Core::get();
  if (Result r = reachable(listbox); r != Result::Done) return r;
  Window* w = core.window(listbox);
  if (w->kind != WindowKind::ListBox) return Result::NotApplicable;
  auto* s = w->stateAs<ListBoxState>();
  if (index < 0 || index >= static_cast<LONG>(s->items.size())) return Result::NoItem;
  // A click in a multiple-selection list turns the item's selection over.
  bool multiple = (w->style & (LS_MULTIPLESEL | WS_MULTISELECT)) != 0;
  // In a single-selection list this stays false, so clicking the selected item keeps it selected.
  // It is read before the focus moves, since handlers may change the list.
  bool deselect = multiple && s->items[index].selected();
  core.setFocus(listbox);
  selectListItem(listbox, index, !deselect, true);
  return finish(Result::Done);
}

Result enter(HWND hwnd) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  if (takesFocus(*core.window(hwnd))) core.setFocus(hwnd);
  // If the window takes no focus, Enter goes to the window that has it, and to hwnd only when
  // nothing has the focus.
  HWND target = core.focus() != HWND_DESKTOP ? core.focus() : hwnd;
  sendKey(target, VK_NEWLINE);
  return finish(Result::Done);
}

Result escape() { return key(VK_ESC); }

Result key(USHORT vkey, USHORT shiftKeys) {
  HWND target = keyTarget();
  if (target == 0) return Result::NoWindow;
  if (Result r = reachable(target); r != Result::Done) return r;
  // The mask lets only Shift, Ctrl and Alt through, so a caller cannot turn the press into a
  // release with KC_KEYUP.
  sendKey(target, vkey, shiftKeys & (KC_SHIFT | KC_CTRL | KC_ALT));
  return finish(Result::Done);
}

Result help() {
  HWND target = keyTarget();
  if (target == 0) return Result::NoWindow;
  if (Result r = reachable(target); r != Result::Done) return r;
  Window* w = Core::get().window(target);
  routeHelp(target, MPFROMSHORT(w->id), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  return finish(Result::Done);
}

Result turnPage(HWND notebook, ULONG index) {
  Core& core = Core::get();
  if (Result r = reachable(notebook); r != Result::Done) return r;
  Window* w = core.window(notebook);
  if (w->kind != WindowKind::Notebook) return Result::NotApplicable;
  auto* s = w->stateAs<NotebookState>();
  if (index >= s->pages.size()) return Result::NoItem;
  // The id is taken before the focus moves: a handler may insert or remove pages, after which the
  // index could name another page.
  ULONG id = s->pages[index].id;
  core.setFocus(notebook);
  turnToPage(notebook, id);
  return finish(Result::Done);
}

Result chooseMenuItem(HWND menu, USHORT id) {
  Core& core = Core::get();
  Window* w = core.window(menu);
  if (w == nullptr) return Result::NoWindow;
  // The kind is checked before reachability, so a hidden window that is no menu answers
  // NotApplicable, not Hidden.
  if (w->kind != WindowKind::Menu) return Result::NotApplicable;
  if (Result r = reachable(menu); r != Result::Done) return r;
  // The qualifier is needed: the bare name would mean this function instead of the one in pm.
  if (!pm::chooseMenuItem(menu, id)) return Result::NoItem;
  return finish(Result::Done);
}

Result dismissMenu(HWND menu) {
  Core& core = Core::get();
  Window* w = core.window(menu);
  if (w == nullptr) return Result::NoWindow;
  if (w->kind != WindowKind::Menu) return Result::NotApplicable;
  if (Result r = reachable(menu); r != Result::Done) return r;
  // Owner and id are read while the menu surely exists, because hiding it may run handlers that
  // destroy it.
  HWND owner = w->owner;
  USHORT id = w->id;
  core.show(menu, false);
  if (owner != 0 && owner != HWND_DESKTOP && core.window(owner) != nullptr)
    core.send(owner, WM_MENUEND, MPFROMSHORT(id), MPFROMHWND(menu));
  return finish(Result::Done);
}

Result dragOver(HWND target, PDRAGINFO dragInfo, PRECORDCORE record, MRESULT* answer) {
  if (Result r = reachable(target); r != Result::Done) return r;
  if (!DrgAccessDraginfo(dragInfo)) return Result::NotApplicable;
  if (!holdsRecord(*Core::get().window(target), record)) return Result::NoItem;
  MRESULT result = dragMessage(target, dragInfo, record, false);
  if (answer != nullptr) *answer = result;
  return finish(Result::Done);
}

Result drop(HWND target, PDRAGINFO dragInfo, PRECORDCORE record, MRESULT* answer) {
  if (Result r = reachable(target); r != Result::Done) return r;
  if (!DrgAccessDraginfo(dragInfo)) return Result::NotApplicable;
  if (!holdsRecord(*Core::get().window(target), record)) return Result::NoItem;
  // The target is first asked as in a drag, and only DOR_DROP lets the drop go ahead. The caller's
  // answer is this one, not what the drop message returns.
  MRESULT over = dragMessage(target, dragInfo, record, false);
  if (answer != nullptr) *answer = over;
  if (SHORT1FROMMR(over) != DOR_DROP) return finish(Result::Refused);
  if (Core::get().window(target) != nullptr) dragMessage(target, dragInfo, record, true);
  return finish(Result::Done);
}

Result close(HWND hwnd) {
  Core& core = Core::get();
  if (Result r = reachable(hwnd); r != Result::Done) return r;
  // The request goes to the top-level window, so closing by way of a button closes the window that
  // holds it.
  HWND top = core.topLevel(hwnd);
  core.send(top, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  return finish(Result::Done);
}

// Answers are kept in the order given, a new one behind those still waiting.
void answerMessageBox(ULONG mbid) { Core::get().queuedAnswers().push_back(mbid); }

Result openRecord(HWND container, PRECORDCORE record) {
  return containerNotify(container, record, CN_ENTER);
}

Result expandRecord(HWND container, PRECORDCORE record, bool expand) {
  Core& core = Core::get();
  if (Result r = reachable(container); r != Result::Done) return r;
  if (core.window(container)->kind != WindowKind::Container) return Result::NotApplicable;
  core.setFocus(container);
  // The container itself judges the record: a zero answer becomes NoItem, by which time the focus
  // has already moved.
  MRESULT ok = core.send(container, expand ? CM_EXPANDTREE : CM_COLLAPSETREE, MPFROMP(record),
                         MPVOID);
  return finish(ok != nullptr ? Result::Done : Result::NoItem);
}

Result contextMenu(HWND container, PRECORDCORE record) {
  return containerNotify(container, record, CN_CONTEXTMENU);
}

// With add, the record's selection turns over and the others keep theirs. Without it, the record
// ends up as the only selected one, and a null record clears the selection.
Result selectRecord(HWND container, PRECORDCORE record, bool add) {
  Core& core = Core::get();
  if (Result r = reachable(container); r != Result::Done) return r;
  Window* w = core.window(container);
  if (w->kind != WindowKind::Container) return Result::NotApplicable;
  auto* s = w->stateAs<ContainerState>();
  if (!holdsRecord(*w, record)) return Result::NoItem;
  core.setFocus(container);
  // Nothing to turn over; leaving here also keeps the next line from reading a null record, which
  // it does only when add is set.
  if (record == nullptr && add) return finish(Result::Done);
  bool select = !add || !(record->flRecordAttr & CRA_SELECTED);
  if (!add) {
    // The others lose their selection first, each through the container.
    std::vector<PRECORDCORE> selected;
    // Collected first and changed afterwards, since each message may run handlers that alter the
    // nodes while they are being walked.
    for (auto& [r, node] : s->nodes)
      if (node.inserted && r != record && (r->flRecordAttr & CRA_SELECTED)) selected.push_back(r);
    for (PRECORDCORE r : selected)
      if (core.window(container) != nullptr)
        core.send(container, CM_SETRECORDEMPHASIS, MPFROMP(r), MPFROM2SHORT(FALSE, CRA_SELECTED));
  }
  if (record != nullptr && core.window(container) != nullptr)
    core.send(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
              MPFROM2SHORT(select, CRA_SELECTED));
  return finish(Result::Done);
}

// Searches depth first in the order of the children and returns the first match, which may be the
// root itself. A hidden window ends the search of its whole branch; the desktop is searched but
// never returned.
HWND findShowing(HWND root, USHORT id) {
  Core& core = Core::get();
  Window* w = core.window(root);
  if (w == nullptr || !w->visibleFlag()) return 0;
  if (w->id == id && w->kind != WindowKind::Desktop) return root;
  for (HWND child : w->children)
    if (HWND found = findShowing(child, id)) return found;
  return 0;
}

}  // namespace pm::input

namespace pm {

MRESULT routeHelp(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  // Only the outermost call clears the flag. If a WM_HELP handler routes help again, the inner
  // call leaves it set for the rest of the outer one.
  bool outer = !input::helpRouting;
  input::helpRouting = true;
  MRESULT answer = nullptr;
  for (Window* w = core.window(hwnd); w != nullptr && w->kind != WindowKind::Desktop;) {
    HWND at = w->hwnd;
    bool topLevel = core.topLevel(at) == at;
    // The owner comes before the parent. The next window is noted before sending, because the
    // handler may destroy this one and w with it.
    HWND next = w->owner != 0 && w->owner != HWND_DESKTOP ? w->owner : w->parent;
    answer = core.send(at, WM_HELP, mp1, mp2);
    // The first nonzero answer ends the climb, and the top-level window is the last one asked even
    // if it has an owner.
    if (answer != nullptr || topLevel) break;
    // Looked up by handle after the send; if that window is gone, the loop ends with the last
    // answer.
    w = core.window(next);
  }
  if (outer) input::helpRouting = false;
  return answer;
}

bool routingHelp() { return input::helpRouting; }

}  // namespace pm

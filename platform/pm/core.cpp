/*
 * Keeps a tree of windows in a map by handle, runs their procedures and reports what happens to
 * the current driver. Creating, destroying and focusing call window procedures in the middle of
 * their work, and a procedure may call back into the core, so state is changed before such a call
 * and windows are looked up again by handle after it. Posted messages wait in a queue until
 * dispatchPosted sends them. The constructor runs reset, which makes the two root windows and
 * registers the system classes that create depends on.
 */
#include "platform/pm/core.h"

#include "platform/dos/beep.h"
#include "platform/dos/session.h"
#include "platform/pm/classes.h"
#include "platform/pm/notebook.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstdio>

namespace pm {
namespace {

// The driver is looked up at each call, so a beep reaches the one installed at that moment.
void beepToDriver(ULONG frequency, ULONG duration) {
  Core::get().driver().beep(frequency, duration);
}

APIRET sessionToDriver(const DosSession& session, PID* /*pid*/) {
  return Core::get().driver().sessionStarted(session.program, session.inputs);
}

// The control program hands beeps and sessions to whichever driver is current.
void installControlProgramHandlers() {
  DosSetBeepHandler(&beepToDriver);
  DosSetSessionHandler(&sessionToDriver);
}

}  // namespace

// The constructor runs reset, so nothing that reset calls may enter get(): the static would still
// be under construction.
Core& Core::get() {
  static Core core;
  return core;
}

Core::Core() {
  builtIn_ = std::make_unique<NullDriver>(nullptr, false);
  driver_ = builtIn_.get();
  reset();
}

void Core::reset() {
  // Top-level windows go first, each with its children, while the rest still exists.
  for (HWND root : {HWND_DESKTOP, HWND_OBJECT}) {
    if (Window* w = window(root)) {
      // A copy, because destroy takes each window out of the parent's own list. The roots
      // themselves are refused by destroy and go with windows_.clear().
      std::vector<HWND> children = w->children;
      for (auto it = children.rbegin(); it != children.rend(); ++it) destroy(*it);
    }
  }
  windows_.clear();
  classes_.clear();
  posted_.clear();
  modal_.clear();
  messageBoxes_ = 0;
  sessionEnding_ = false;
  answers_.clear();
  // The roots are put into the map directly, since create needs an existing parent. nextHandle_ is
  // not set back, so a handle kept from before the reset does not name a new window.
  for (HWND root : {HWND_DESKTOP, HWND_OBJECT}) {
    auto w = std::make_unique<Window>();
    w->hwnd = root;
    w->kind = WindowKind::Desktop;
    w->className = "desktop";
    w->cx = kScreenWidth;
    w->cy = kScreenHeight;
    w->style = root == HWND_DESKTOP ? WS_VISIBLE : 0;
    windows_[root] = std::move(w);
  }
  focus_ = HWND_DESKTOP;
  active_ = 0;
  pointer_ = 0;
  registerSystemClasses(*this);
  installControlProgramHandlers();
}

void Core::setDriver(Driver* driver) {
  Driver* before = driver_;
  driver_ = driver != nullptr ? driver : builtIn_.get();
  // The new driver waits on the descriptors the old one waited on.
  if (before != driver_) {
    for (const DescriptorWatch& watch : descriptors_) {
      if (before != nullptr) before->descriptorUnwatched(watch.fd);
      driver_->descriptorWatched(watch.fd);
    }
  }
  installControlProgramHandlers();
}

void Core::endSession() {
  if (sessionEnding_) return;
  sessionEnding_ = true;
  driver_->sessionEnding();
}

// The pointer survives insertions into the map, which holds windows by unique_ptr, but not the
// window's destruction. Look it up again after anything that may run a window procedure.
Window* Core::window(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::string Core::className(PCSZ pszClass) {
  if (pszClass == nullptr) return {};
  auto value = reinterpret_cast<std::uintptr_t>(pszClass);
  // A class given by number has 0xffff in the bits above the low 16: 0xffff0003 becomes "#3". Such
  // a value must not be read as a string.
  if ((value >> 16) == 0xffff) return std::string("#").append(std::to_string(value & 0xffff));
  return pszClass;
}

bool Core::registerClass(WindowClass cls) {
  if (cls.name.empty() || cls.proc == nullptr) return false;
  std::string name = cls.name;
  // A second registration under the same name replaces the first. Existing windows keep the
  // procedure that create copied into them.
  classes_[name] = std::move(cls);
  return true;
}

const WindowClass* Core::findClass(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

HWND Core::create(const CreateParams& params) {
  const WindowClass* cls = findClass(className(params.className));
  Window* parent = window(params.parent);
  if (cls == nullptr || parent == nullptr) return 0;
  auto w = std::make_unique<Window>();
  HWND hwnd = nextHandle_++;
  w->hwnd = hwnd;
  w->kind = cls->kind;
  w->className = cls->name;
  w->id = params.id;
  w->x = params.x;
  w->y = params.y;
  w->cx = params.cx;
  w->cy = params.cy;
  w->style = params.style;
  w->parent = params.parent;
  w->owner = window(params.owner) != nullptr ? params.owner : 0;
  w->proc = cls->proc;
  if (cls->makeState) w->state = cls->makeState();
  w->text = params.text;
  if (w->state) w->state->adjustText(w->text);
  // The window is in the tree and the map before WM_CREATE, so its procedure can find it and
  // create children in it. A non-null answer refuses the creation, and the window is destroyed
  // again.
  parent->children.push_back(hwnd);
  Window& created = *w;
  windows_[hwnd] = std::move(w);
  if (created.proc(hwnd, WM_CREATE, params.ctlData, MPVOID) != nullptr) {
    destroy(hwnd);
    return 0;
  }
  if (Window* again = window(hwnd)) driver_->windowCreated(*again);
  if (showing(hwnd)) notebooksShown(*this, hwnd);
  return hwnd;
}

bool Core::destroy(HWND hwnd) {
  Window* w = window(hwnd);
  if (w == nullptr || w->kind == WindowKind::Desktop || w->destroying) return false;
  // The focus leaves first, so that the control losing it can still tell its owner.
  focusLeaves(hwnd);
  destroyTree(hwnd);
  // True when the active window went with the tree, and also when none was active.
  if (window(active_) == nullptr) chooseActive();
  return true;
}

HWND Core::focusFallback(HWND hwnd) {
  Window* w = window(hwnd);
  if (w == nullptr) return HWND_DESKTOP;
  Window* parent = window(w->parent);
  if (parent == nullptr || parent->kind == WindowKind::Desktop) {
    // A top-level window gives the focus back to its owner, when that is still there.
    Window* owner = window(w->owner);
    // An owner inside the window being left would disappear with it, so it cannot take the focus.
    if (owner != nullptr && owner->kind != WindowKind::Desktop && owner->hwnd != hwnd &&
        !isDescendant(owner->hwnd, hwnd) && showing(owner->hwnd))
      return owner->hwnd;
    return HWND_DESKTOP;
  }
  if (showing(parent->hwnd)) return parent->hwnd;
  // A hidden parent passes the search upward; at a top-level window it continues with that
  // window's owner.
  return focusFallback(parent->hwnd);
}

void Core::focusLeaves(HWND hwnd) {
  if (focus_ == hwnd || isDescendant(focus_, hwnd)) setFocus(focusFallback(hwnd));
}

void Core::chooseActive() {
  HWND chosen = 0;
  Window* desktop = window(HWND_DESKTOP);
  // Children stand in order of creation and bringToFront does not reorder them, so the visible
  // window created last is chosen, or 0 if there is none.
  for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it)
    if (window(*it)->visibleFlag()) {
      chosen = *it;
      break;
    }
  if (chosen != active_) {
    active_ = chosen;
    driver_->activeChanged(active_);
  }
}

void Core::destroyTree(HWND hwnd) {
  Window* w = window(hwnd);
  if (w == nullptr || w->destroying) return;
  // Set before WM_DESTROY, so a handler that destroys the same window again is turned away and the
  // entry is still there for the lookup below.
  w->destroying = true;
  send(hwnd, WM_DESTROY, MPVOID, MPVOID);
  w = window(hwnd);
  std::vector<HWND> children = w->children;
  for (HWND child : children) destroyTree(child);
  w = window(hwnd);
  // The parent may already be gone if a WM_DESTROY handler destroyed it while this window was on
  // its way out.
  if (Window* parent = window(w->parent)) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  driver_->windowDestroyed(*w);
  // A handler may have moved the focus back here during the destruction; it is dropped without
  // messages.
  if (focus_ == hwnd) focus_ = HWND_DESKTOP;
  windows_.erase(hwnd);
}

MRESULT Core::send(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Window* w = window(hwnd);
  if (w == nullptr || w->proc == nullptr) return nullptr;
  return w->proc(hwnd, msg, mp1, mp2);
}

bool Core::post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Checked again by send: a window destroyed before its message is dispatched just loses it.
  if (window(hwnd) == nullptr) return false;
  posted_.emplace_back(hwnd, msg, mp1, mp2);
  return true;
}

void Core::dispatchPosted() {
  while (!posted_.empty()) {
    auto [hwnd, msg, mp1, mp2] = posted_.front();
    // Removed before the send, so a handler that posts or dispatches in turn does not meet the
    // same message again.
    posted_.pop_front();
    send(hwnd, msg, mp1, mp2);
  }
}

void Core::notifyOwner(HWND control, USHORT code, MPARAM mp2) {
  Window* w = window(control);
  if (w == nullptr) return;
  HWND owner = w->owner;
  if (owner == 0 || owner == HWND_DESKTOP) return;
  send(owner, WM_CONTROL, MPFROM2SHORT(w->id, code), mp2);
}

void Core::notifyOwner(HWND control, USHORT code) {
  notifyOwner(control, code, MPFROMHWND(control));
}

bool Core::setFocus(HWND hwnd) {
  if (window(hwnd) == nullptr) return false;
  if (hwnd == focus_) return true;
  HWND old = focus_;
  // Changed before the messages, so a handler of the loss can ask focus() where it went, as
  // editorNotified does.
  focus_ = hwnd;
  if (old != HWND_DESKTOP && window(old) != nullptr)
    send(old, WM_SETFOCUS, MPFROMHWND(hwnd), MPFROMSHORT(FALSE));
  // A handler of the loss may have moved the focus on.
  if (focus_ != hwnd) return true;
  if (hwnd != HWND_DESKTOP) send(hwnd, WM_SETFOCUS, MPFROMHWND(old), MPFROMSHORT(TRUE));
  driver_->focusChanged(old, hwnd);
  // The gaining window may have been destroyed by its own handler. Focus on the desktop leaves the
  // active window as it is.
  if (hwnd != HWND_DESKTOP && window(hwnd) != nullptr) setActive(topLevel(hwnd));
  return true;
}

void Core::setActive(HWND hwnd) {
  if (hwnd != active_) bringToFront(hwnd);
}

void Core::bringToFront(HWND hwnd) {
  active_ = hwnd;
  driver_->activeChanged(hwnd);
}

HWND Core::topLevel(HWND hwnd) {
  Window* w = window(hwnd);
  while (w != nullptr && w->kind != WindowKind::Desktop) {
    Window* parent = window(w->parent);
    if (parent == nullptr || parent->kind == WindowKind::Desktop) return w->hwnd;
    w = parent;
  }
  return 0;
}

// A window is not its own descendant, which is why focusLeaves compares the handles as well.
bool Core::isDescendant(HWND hwnd, HWND ancestor) {
  Window* w = window(hwnd);
  while (w != nullptr && w->kind != WindowKind::Desktop) {
    if (w->parent == ancestor) return true;
    w = window(w->parent);
  }
  return false;
}

bool Core::showing(HWND hwnd) {
  for (Window* w = window(hwnd); w != nullptr; w = window(w->parent)) {
    if (!w->visibleFlag()) return false;
    // The climb must end at HWND_DESKTOP; windows under HWND_OBJECT do not count as showing.
    if (w->hwnd == HWND_DESKTOP) return true;
  }
  return false;
}

void Core::changed(HWND hwnd, ULONG changes, LONG index) {
  Window* w = window(hwnd);
  if (w == nullptr) return;
  if (!w->updatesEnabled) {
    // Held-back changes merge into one set of flags and their index is lost, so setUpdatesEnabled
    // reports them together with -1.
    w->pendingChanges |= changes;
    return;
  }
  driver_->windowChanged(*w, changes, index);
}

void Core::recordsChanged(HWND container, const RecordChange& change) {
  Window* w = window(container);
  if (w == nullptr) return;
  if (!w->updatesEnabled) {
    w->pendingChanges |= kChangedState;
    return;
  }
  driver_->recordsChanged(*w, change);
}

void Core::setUpdatesEnabled(HWND hwnd, bool enabled) {
  Window* w = window(hwnd);
  if (w == nullptr || w->updatesEnabled == enabled) return;
  // A plain switch, not a count: one enabling undoes several disablings.
  w->updatesEnabled = enabled;
  if (enabled && w->pendingChanges != 0) {
    ULONG pending = w->pendingChanges;
    // Cleared before the driver is called, so changes held back during that call are not wiped.
    w->pendingChanges = 0;
    driver_->windowChanged(*w, pending, -1);
  }
}

void Core::setStyle(HWND hwnd, ULONG style) {
  Window* w = window(hwnd);
  if (w == nullptr || w->style == style) return;
  bool wasVisible = w->visibleFlag();
  w->style = style;
  changed(hwnd, kChangedStyle);
  if (!wasVisible && w->visibleFlag() && showing(hwnd)) notebooksShown(*this, hwnd);
  if (wasVisible && !w->visibleFlag()) {
    // What is hidden can hold neither the focus nor the activation.
    focusLeaves(hwnd);
    if (active_ == hwnd) chooseActive();
  }
}

bool Core::setText(HWND hwnd, const std::string& text) {
  Window* w = window(hwnd);
  if (w == nullptr) return false;
  std::string adjusted = text;
  if (w->state) w->state->adjustText(adjusted);
  // Compared after the control's adjustment, so a text that adjusts to the present one raises no
  // change.
  if (adjusted == w->text) return true;
  w->text = std::move(adjusted);
  changed(hwnd, kChangedText);
  if (w->state) w->state->textChanged(hwnd);
  return true;
}

void Core::show(HWND hwnd, bool visible) {
  Window* w = window(hwnd);
  if (w == nullptr) return;
  // Just the WS_VISIBLE bit differs, so showing a window already visible ends in setStyle without
  // effect.
  setStyle(hwnd, visible ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE));
}

}  // namespace pm

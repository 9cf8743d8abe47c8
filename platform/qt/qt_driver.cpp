/*
 * Connects the core's windows to Qt widgets in both directions. Core reports come in through the
 * pm::Driver overrides, which find or make the window's mirror and let it update its widget. A
 * person's focus moves and keys come in through eventFilter and go to the core through deliver,
 * which then shows the core's state again. Two counters hold this together: applying_ mutes the
 * event filter while the driver itself changes widgets, and inputs_ tells the modal loop in
 * nextInput that something was delivered. mirrors_ owns the mirrors, and a parent's mirror must
 * exist before its children's.
 */
#include "platform/qt/qt_driver.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/qt/container_view.h"
#include "platform/qt/descriptor_watch.h"
#include "platform/qt/help_window.h"
#include "platform/qt/icons.h"
#include "platform/qt/message_box.h"
#include "platform/qt/mirror.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/terminal.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <array>
#include <iostream>

namespace qtdriver {
namespace {

// Written by watch and read by windowOf; both must use the same name.
constexpr const char* kHwndProperty = "cwHwnd";

struct CursorOf {
  LONG pointer;
  Qt::CursorShape shape;
};

// A system pointer missing here is shown as the arrow by pointerChanged.
constexpr std::array kCursors = {
    CursorOf{SPTR_ARROW, Qt::ArrowCursor},     CursorOf{SPTR_TEXT, Qt::IBeamCursor},
    CursorOf{SPTR_WAIT, Qt::WaitCursor},       CursorOf{SPTR_SIZE, Qt::SizeAllCursor},
    CursorOf{SPTR_MOVE, Qt::SizeAllCursor},    CursorOf{SPTR_SIZENWSE, Qt::SizeFDiagCursor},
    CursorOf{SPTR_SIZENESW, Qt::SizeBDiagCursor}, CursorOf{SPTR_SIZEWE, Qt::SizeHorCursor},
    CursorOf{SPTR_SIZENS, Qt::SizeVerCursor},  CursorOf{SPTR_ILLEGAL, Qt::ForbiddenCursor},
};

bool passesKeysToCore(const QWidget* widget) {
  // A multi-line field takes Enter as a new line itself.
  return qobject_cast<const QPlainTextEdit*>(widget) == nullptr;
}

// The application's font with every property set, so that a window's children take all of it
// on instead of the theme's fonts for their classes.
QFont wholeApplicationFont() {
  QFont font = QApplication::font();
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

}  // namespace

// geometry_ is built from dialogFont_, so the header must keep declaring the font first.
QtDriver::QtDriver() : dialogFont_(wholeApplicationFont()), geometry_(dialogFont_) {
  launcher_ = [](const std::string& program, const std::string& inputs) -> APIRET {
    std::string error;
    if (openTerminal(program, inputs, &error)) return NO_ERROR;
    // The caller's message box says that it failed; the reason goes to the terminal.
    std::cerr << "classwright: the session cannot start: " << error << std::endl;
    // The core gets this one code whatever the reason was.
    return ERROR_FILE_NOT_FOUND;
  };
  pm::Core::get().setDriver(this);
  pm::Window* desktop = pm::Core::get().window(HWND_DESKTOP);
  // A copy, so that the loop does not depend on the core's list staying unchanged while mirrors
  // are made.
  std::vector<HWND> existing = desktop->children;
  for (HWND hwnd : existing) adopt(hwnd);
}

QtDriver::~QtDriver() {
  // The core lets go of the driver first, so that it reports nothing to a driver whose mirrors are
  // being destroyed.
  pm::Core::get().setDriver(nullptr);
  if (cursorOverridden_) QApplication::restoreOverrideCursor();
  mirrors_.clear();
  delete help_;
}

void QtDriver::descriptorWatched(int fd) {
  // The map owns the watch; watching the same descriptor again replaces the earlier one.
  descriptors_[fd] = std::make_unique<DescriptorWatch>(fd);
}

void QtDriver::descriptorUnwatched(int fd) { descriptors_.erase(fd); }

QWidget* QtDriver::widgetOf(HWND hwnd) const {
  Mirror* m = mirror(hwnd);
  return m != nullptr ? m->widget() : nullptr;
}

Mirror* QtDriver::mirror(HWND hwnd) const {
  auto it = mirrors_.find(hwnd);
  return it == mirrors_.end() ? nullptr : it->second.get();
}

HWND QtDriver::windowOf(const QWidget* widget) const {
  // Climbs from the widget to the nearest ancestor that carries a handle, so a part inside a
  // mirror's widget still leads to its window.
  for (const QObject* o = widget; o != nullptr; o = o->parent()) {
    QVariant v = o->property(kHwndProperty);
    if (v.isValid()) return static_cast<HWND>(v.toULongLong());
  }
  return 0;
}

QWidget* QtDriver::helpWindow() const { return help_; }

void QtDriver::watch(QWidget* widget, HWND hwnd) {
  widget->setProperty(kHwndProperty, static_cast<qulonglong>(hwnd));
  widget->installEventFilter(this);
}

pm::input::Result QtDriver::deliver(HWND hwnd, const std::function<pm::input::Result()>& action) {
  // Counted before the action runs: if the action starts a modal loop of its own, that loop takes
  // the raised count as its start and waits for a further input.
  ++inputs_;
  pm::input::Result result = action();
  // The action may have destroyed the window, so refresh looks up both window and mirror afresh
  // and does nothing when either is gone.
  refresh(hwnd);
  // A refused focus leaves the keyboard where the core has it.
  if (result != pm::input::Result::Done) focusChanged(0, pm::Core::get().focus());
  return result;
}

void QtDriver::refresh(HWND hwnd) {
  pm::Window* w = pm::Core::get().window(hwnd);
  Mirror* m = mirror(hwnd);
  if (w == nullptr || m == nullptr) return;
  m->showAgain(*w);
}

// A child counts only if its parent has a mirror, so everything below an unmirrored window stays
// unmirrored too.
bool QtDriver::mirrored(const pm::Window& w) const {
  if (w.kind == pm::WindowKind::Desktop || w.kind == pm::WindowKind::Menu) return false;
  if (w.parent == HWND_DESKTOP) return true;
  return mirror(w.parent) != nullptr;
}

QWidget* QtDriver::parentAreaFor(const pm::Window& w) const {
  if (w.parent == HWND_DESKTOP) return nullptr;
  Mirror* parent = mirror(w.parent);
  return parent != nullptr ? parent->childArea() : nullptr;
}

Mirror* QtDriver::ensureMirror(HWND hwnd) {
  if (Mirror* m = mirror(hwnd)) return m;
  pm::Window* w = pm::Core::get().window(hwnd);
  if (w == nullptr || !mirrored(*w)) return nullptr;
  std::unique_ptr<Mirror> made = makeMirror(*this, *w, parentAreaFor(*w));
  if (made == nullptr) return nullptr;
  Mirror* m = made.get();
  // Entered before place and update, so that a lookup by handle during them finds the new mirror.
  mirrors_[hwnd] = std::move(made);
  // Set here because the update below handles the font only for a window that has presentation
  // parameters.
  if (w->parent == HWND_DESKTOP) m->widget()->setFont(dialogFont_);
  m->place(*w);
  m->update(*w, pm::kChangedText | pm::kChangedStyle | pm::kChangedState |
                    (w->presParams.empty() ? 0u : static_cast<ULONG>(pm::kChangedPresParams)),
            -1);
  return m;
}

void QtDriver::adopt(HWND hwnd) {
  // The parent goes first: a child without a mirrored parent is refused by mirrored.
  if (ensureMirror(hwnd) == nullptr) return;
  pm::Window* w = pm::Core::get().window(hwnd);
  std::vector<HWND> children = w->children;
  for (HWND child : children) adopt(child);
}

void QtDriver::forget(HWND hwnd) {
  pm::Window* w = pm::Core::get().window(hwnd);
  // Children go before their parent, so their mirrors do not outlive the widget they sit in. If
  // the core no longer knows the window, only its own mirror is dropped.
  if (w != nullptr)
    for (HWND child : w->children) forget(child);
  mirrors_.erase(hwnd);
}

void QtDriver::windowCreated(const pm::Window& w) { ensureMirror(w.hwnd); }

void QtDriver::windowChanged(const pm::Window& w, ULONG changes, LONG index) {
  if (changes & pm::kChangedRelations) {
    // A new parent: the widget goes where the window went.
    Mirror* m = mirror(w.hwnd);
    QWidget* area = parentAreaFor(w);
    bool wanted = mirrored(w);
    // For a top-level window both parent and area are null, so its widget is kept. A move to
    // another parent rebuilds the whole subtree instead of reparenting widgets.
    if (m != nullptr && (!wanted || m->widget()->parentWidget() != area)) {
      forget(w.hwnd);
      m = nullptr;
    }
    if (m == nullptr && wanted) adopt(w.hwnd);
    // Also taken after adopt, which has already shown the window's full state, so the change need
    // not be applied again.
    if (m == nullptr) return;
  }
  Mirror* m = mirror(w.hwnd);
  if (m == nullptr) return;
  // Must be read before update, which may make the widget visible.
  bool wasHidden = !m->widget()->isVisible();
  m->update(w, changes, index);
  // Shown again: the controls show what the core did to them meanwhile (text limits).
  if ((changes & pm::kChangedStyle) && wasHidden && w.visibleFlag())
    for (HWND child : w.children) refresh(child);
}

void QtDriver::recordsChanged(const pm::Window& container, const pm::RecordChange& change) {
  if (Mirror* m = mirror(container.hwnd)) m->updateRecords(container, change);
}

void QtDriver::windowDestroyed(const pm::Window& w) {
  mirrors_.erase(w.hwnd);
  if (w.parent != HWND_DESKTOP) return;
  pm::Core& core = pm::Core::get();
  // The core's list may still hold the window being destroyed, so it is skipped. Hidden windows do
  // not count: with one visible and one hidden window, destroying the visible one emits the
  // signal.
  for (HWND child : core.window(HWND_DESKTOP)->children) {
    const pm::Window* other = core.window(child);
    if (child != w.hwnd && other != nullptr && other->visibleFlag()) return;
  }
  emit lastWindowDestroyed();
}

void QtDriver::focusChanged(HWND, HWND to) {
  Mirror* m = mirror(to);
  if (m == nullptr || m->focusWidget() == nullptr) return;
  // Keeps eventFilter from sending this focus change back to the core as input.
  Applying applying(*this);
  QWidget* target = m->focusWidget();
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void QtDriver::activeChanged(HWND active) {
  QWidget* widget = widgetOf(active);
  if (widget == nullptr || !widget->isVisible()) return;
  Applying applying(*this);
  // A window the person minimised comes back as it was before (maximised stays maximised).
  if (widget->isMinimized())
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  widget->raise();
  widget->activateWindow();
}

void QtDriver::menuPoppedUp(const pm::Window& menu, LONG, LONG) {
  // The menu runs once the action that popped it up is done, at the pointer or, asked for by
  // a key, at the selection.
  HWND hwnd = menu.hwnd;
  // The point is fixed now because routeKey clears keyMenuAt_ before the timer fires. The handle
  // is copied because the menu reference need not last that long.
  QPoint at = keyMenuAt_ ? *keyMenuAt_ : QCursor::pos();
  QTimer::singleShot(0, this, [this, hwnd, at] { runPopupMenu(*this, hwnd, at); });
}

void QtDriver::dialogOpened(const pm::Window& dialog) {
  QWidget* widget = widgetOf(dialog.hwnd);
  if (widget == nullptr || !widget->isWindow()) return;
  Applying applying(*this);
  bool shown = widget->isVisible();
  // Qt applies a new modality only when a window is shown afresh, hence hide, set, show. Hiding
  // can lose the keyboard focus, so the core's focus is set again at the end.
  widget->hide();
  widget->setWindowModality(Qt::ApplicationModal);
  if (shown) widget->show();
  widget->raise();
  widget->activateWindow();
  focusChanged(0, pm::Core::get().focus());
}

void QtDriver::dialogClosed(const pm::Window& dialog, ULONG) {
  QWidget* widget = widgetOf(dialog.hwnd);
  // A dialog embedded in another widget has no modality of its own to undo.
  if (widget == nullptr || !widget->isWindow()) return;
  Applying applying(*this);
  bool shown = widget->isVisible();
  widget->hide();
  widget->setWindowModality(Qt::NonModal);
  if (shown) widget->show();
}

// Runs Qt's events until one input has been delivered. If the count starts at 7, a click that goes
// through deliver makes it 8 and the loop ends. The other exits are tested on each pass, since a
// wake-up may come from an event that is no input, such as a timer.
pm::ModalInput QtDriver::nextInput(HWND modalWindow) {
  const std::uint64_t before = inputs_;
  while (inputs_ == before) {
    pm::Window* w = pm::Core::get().window(modalWindow);
    // Tested before the widget: a dialog that is dismissed or destroyed is finished, while one
    // that merely has no widget can never be answered.
    if (w == nullptr || w->dismissed) return pm::ModalInput::Handled;
    // Nobody can answer a dialog that is not on the screen.
    QWidget* widget = widgetOf(modalWindow);
    if (widget == nullptr || QCoreApplication::closingDown() ||
        pm::Core::get().sessionEnding())
      return pm::ModalInput::Exhausted;
    // Sleeps until an event arrives instead of spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return pm::ModalInput::Handled;
}

ULONG QtDriver::messageBox(const pm::MessageBoxRequest& request) {
  // An answer given beforehand through the input API counts when the box offers it.
  if (request.answer)
    for (ULONG b : request.buttons)
      if (b == *request.answer) return b;
  std::unique_ptr<QMessageBox> box = buildMessageBox(request);
  // boxes_ only borrows the pointer, so it is removed before the box is destroyed. Boxes opened
  // inside this exec are pushed and popped within it, which keeps the innermost last.
  boxes_.push_back(box.get());
  box->exec();
  boxes_.pop_back();
  // An answered box counts as an input, so a surrounding nextInput returns and its caller can look
  // at the dialog again.
  ++inputs_;
  return answerOf(*box, request);
}

void QtDriver::sessionEnding() {
  // Each box answers as its Escape would; its exec returns once the nested loop runs again.
  for (QMessageBox* box : boxes_) box->reject();
}

void QtDriver::beep(ULONG, ULONG) { QApplication::beep(); }

void QtDriver::pointerChanged(const pm::PointerShape& shape) {
  QCursor cursor(Qt::ArrowCursor);
  if (shape.icon != nullptr) {
    cursor = QCursor(pointerPixmap(shape));
  } else {
    for (const CursorOf& c : kCursors)
      if (c.pointer == shape.systemPointer) cursor = QCursor(c.shape);
  }
  // Qt stacks override cursors; this keeps at most one on the stack. Going from wait to size to
  // arrow sets one, replaces it, then restores. Setting a second one instead would leave the first
  // behind after the restore.
  bool arrow = shape.icon == nullptr && shape.systemPointer == SPTR_ARROW;
  if (arrow) {
    if (cursorOverridden_) QApplication::restoreOverrideCursor();
    cursorOverridden_ = false;
  } else if (cursorOverridden_) {
    QApplication::changeOverrideCursor(cursor);
  } else {
    QApplication::setOverrideCursor(cursor);
    cursorOverridden_ = true;
  }
  // The wait pointer shows at once, also while the action that set it goes on.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDriver::helpPanel(const pm::HelpPanel& help) {
  // The QPointer turns null if the window was deleted, and a new one is then made.
  if (help_ == nullptr) help_ = new HelpWindow;
  help_->showPanel(help);
}

APIRET QtDriver::sessionStarted(const std::string& program, const std::string& inputs) {
  return launcher_ ? launcher_(program, inputs) : NO_ERROR;
}

bool QtDriver::routeKey(HWND hwnd, const QKeyEvent& key) {
  // Qt marks keypad keys with a modifier; without masking it out, Delete on the keypad would not
  // match.
  Qt::KeyboardModifiers shifts = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_F1 && shifts == Qt::NoModifier) {
    deliver(hwnd, [] { return pm::input::help(); });
    return true;
  }
  const pm::Window* w = pm::Core::get().window(hwnd);
  // Elsewhere Delete and F2 stay with the widget, so an entry field can delete its own text.
  if (w == nullptr || w->kind != pm::WindowKind::Container) return false;
  USHORT vkey = 0;
  if (key.key() == Qt::Key_Delete && shifts == Qt::NoModifier) vkey = VK_DELETE;
  if (key.key() == Qt::Key_F2 && shifts == Qt::NoModifier) vkey = VK_F2;
  bool menuKey = (key.key() == Qt::Key_F10 && shifts == Qt::ShiftModifier) ||
                 (key.key() == Qt::Key_Menu && shifts == Qt::NoModifier);
  if (vkey == 0 && !menuKey) return false;
  if (menuKey) {
    // Shift+F10 and the menu key are one key to the core.
    if (auto* view = qobject_cast<ContainerView*>(widgetOf(hwnd))) keyMenuAt_ = view->menuPoint();
    deliver(hwnd, [] { return pm::input::key(VK_F10, KC_SHIFT); });
    // Cleared so that a menu asked for by the mouse later opens at the pointer.
    keyMenuAt_.reset();
    return true;
  }
  deliver(hwnd, [vkey] { return pm::input::key(vkey); });
  return true;
}

bool QtDriver::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || applying()) return QObject::eventFilter(watched, event);
  HWND hwnd = windowOf(widget);
  switch (event->type()) {
    case QEvent::FocusIn: {
      auto reason = static_cast<QFocusEvent*>(event)->reason();
      // The core already has this focus, often because it asked for it; nothing to deliver.
      if (pm::Core::get().focus() == hwnd) break;
      if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason &&
          reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
        // Qt chose a widget by itself (a window became active): the core's focus stands.
        QPointer<QWidget> got(widget);
        // Waits until Qt has settled, then checks that the widget still exists and has the focus
        // and that the core still disagrees.
        QTimer::singleShot(0, this, [this, got] {
          HWND focus = pm::Core::get().focus();
          if (got == nullptr || !got->hasFocus() || focus == windowOf(got)) return;
          Applying applying(*this);
          Mirror* m = mirror(focus);
          // The focus is given back only within the same top-level window; if the core's focus
          // lies in another one, this widget just loses it.
          if (m != nullptr && m->focusWidget() != nullptr && m->focusWidget()->window() == got->window())
            m->focusWidget()->setFocus(Qt::OtherFocusReason);
          else
            got->clearFocus();
        });
        break;
      }
      // Deferred: Qt is in the middle of moving the focus.
      QTimer::singleShot(0, this, [this, hwnd] {
        // Tested again because the core's focus may have changed before the timer fired.
        if (pm::Core::get().focus() != hwnd)
          deliver(hwnd, [hwnd] { return pm::input::focus(hwnd); });
      });
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Order matters: routed keys first, then Escape, then Enter. Returning true keeps the widget
      // from acting on the same key as well.
      if (routeKey(hwnd, *key)) return true;
      if (key->key() == Qt::Key_Escape) {
        deliver(hwnd, [] { return pm::input::escape(); });
        return true;
      }
      // Containers are excepted, so Enter there goes on to the view's own handling.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          passesKeysToCore(widget) &&
          pm::Core::get().window(hwnd) != nullptr &&
          pm::Core::get().window(hwnd)->kind != pm::WindowKind::Container) {
        deliver(hwnd, [hwnd] { return pm::input::enter(hwnd); });
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qtdriver

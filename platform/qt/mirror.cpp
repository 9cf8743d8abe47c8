/*
 * Keeps one Qt widget in step with one core window. A change arrives as a mask; update sends each
 * part to a virtual hook that the mirror of the window's kind may override, and handles font,
 * position and visibility itself. Geometry runs through the driver, which finds the parent's
 * mirror, and that mirror computes the child's rectangle. Widgets are touched under an Applying
 * guard in update and updateRecords, so that their signals are not taken for input.
 */
#include "platform/qt/mirror.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/container_view.h"
#include "platform/qt/controls.h"
#include "platform/qt/frame_widget.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/qt_driver.h"

#include <QGuiApplication>
#include <QScreen>

namespace qtdriver {
namespace {

// A PP_FONTNAMESIZE text, "10.Helv": the point size, a period, the face name.
bool fontFromPresParam(const std::string& value, QFont* font) {
  std::string text(value.c_str());  // up to the closing zero
  size_t dot = text.find('.');
  // The font is written only on success, so the caller's default survives a refusal. For "10.Helv"
  // the period is at 2, size goes 1, 10, and the face starts at index 3.
  if (dot == 0 || dot == std::string::npos || dot + 1 >= text.size()) return false;
  int size = 0;
  for (size_t i = 0; i < dot; ++i) {
    // Testing the size before it is multiplied keeps a long row of digits from overflowing the
    // int.
    if (text[i] < '0' || text[i] > '9' || size > 1000) return false;
    size = size * 10 + (text[i] - '0');
  }
  if (size == 0) return false;
  *font = QFont(QString::fromLatin1(text.data() + dot + 1), size);
  return true;
}

}  // namespace

Mirror::~Mirror() {
  // The QPointer is null if Qt already deleted the widget along with its parent. Otherwise it is
  // hidden at once but deleted later, as one of its own event handlers may still be running.
  if (widget_ != nullptr) {
    widget_->hide();
    widget_->deleteLater();
  }
}

void Mirror::setWidget(QWidget* widget) {
  widget_ = widget;
  driver_.watch(widget, hwnd_);
}

QRect Mirror::childRect(const pm::Window& child) const {
  // The height of the area is needed because the core measures a child's position from the bottom,
  // Qt from the top.
  return driver_.geometry().child(child.x, child.y, child.cx, child.cy, childArea()->height());
}

void Mirror::place(const pm::Window& w) {
  if (widget_ == nullptr) return;
  QRect r;
  if (w.parent == HWND_DESKTOP) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    r = driver_.geometry().topLevel(w.x, w.y, w.cx, w.cy, available);
  } else if (Mirror* parent = driver_.mirror(w.parent)) {
    r = parent->childRect(w);
  } else {
    return;
  }
  widget_->setGeometry(adjust(w, r));
}

void Mirror::update(const pm::Window& w, ULONG changes, LONG index) {
  if (widget_ == nullptr) return;
  Applying applying(driver_);
  if (changes & pm::kChangedText) showText(w);
  if (changes & pm::kChangedStyle) {
    showStyle(w);
    widget_->setEnabled(w.enabled());
  }
  if (changes & pm::kChangedState) showState(w, index);
  if (changes & pm::kChangedPresParams) {
    // The window's font; its children take it on unless they have their own. Without one a
    // top-level window has the dialog font, a child its parent's.
    auto it = w.presParams.find(PP_FONTNAMESIZE);
    // A default QFont has no property set, so a child widget inherits every one from its parent.
    QFont font = w.parent == HWND_DESKTOP ? driver_.dialogFont() : QFont();
    if (it != w.presParams.end()) fontFromPresParam(it->second, &font);
    widget_->setFont(font);
  }
  if (changes & pm::kChangedPosition) {
    place(w);
    // The children keep their distance from the bottom of the parent.
    for (HWND child : w.children)
      if (Mirror* m = driver_.mirror(child))
        if (pm::Window* c = pm::Core::get().window(child)) m->place(*c);
  }
  // Visibility comes last, so that a window being shown already has its new text, state, font and
  // place.
  if (changes & pm::kChangedStyle) widget_->setVisible(w.visibleFlag());
}

void Mirror::updateRecords(const pm::Window& w, const pm::RecordChange& change) {
  if (widget_ == nullptr) return;
  Applying applying(driver_);
  showRecords(w, change);
}

void Mirror::showAgain(const pm::Window& w) {
  // Font and position are left out; -1 asks for the whole state rather than one item.
  update(w, pm::kChangedText | pm::kChangedStyle | pm::kChangedState, -1);
}

std::unique_ptr<Mirror> makeMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  switch (w.kind) {
    case pm::WindowKind::Frame:
      return makeFrameMirror(driver, w, parent);
    case pm::WindowKind::Button:
      return makeButtonMirror(driver, w, parent);
    case pm::WindowKind::Static:
      return makeStaticMirror(driver, w, parent);
    case pm::WindowKind::EntryField:
      return makeEntryFieldMirror(driver, w, parent);
    case pm::WindowKind::Mle:
      return makeMleMirror(driver, w, parent);
    case pm::WindowKind::ListBox:
      return makeListBoxMirror(driver, w, parent);
    case pm::WindowKind::Notebook:
      return makeNotebookMirror(driver, w, parent);
    case pm::WindowKind::Container:
      return makeContainerMirror(driver, w, parent);
    case pm::WindowKind::User:
      return makeFrameMirror(driver, w, parent);
    case pm::WindowKind::Desktop:
    case pm::WindowKind::Menu:
      break;
  }
  // Desktop and menu windows have no mirror; callers must expect null.
  return nullptr;
}

}  // namespace qtdriver

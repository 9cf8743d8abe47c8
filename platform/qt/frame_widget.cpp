#include "platform/qt/frame_widget.h"

#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

namespace qtdriver {
namespace {

// How long a moved or sized window rests before its place goes to the core: a drag sends
// many moves, and the core (and the shell's record) takes only where it ended.
constexpr int kRestMilliseconds = 300;

bool resizable(const pm::Window& w) {
  auto* frame = w.stateAs<pm::FrameState>();
  ULONG flags = frame != nullptr ? frame->frameFlags : 0;
  return (flags & FCF_SIZEBORDER) || (w.style & FS_SIZEBORDER);
}

class FrameMirror : public Mirror {
public:
  FrameMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd), topLevel_(w.parent == HWND_DESKTOP) {
    auto* widget = new FrameWidget(driver, w.hwnd, parent);
    if (topLevel_) widget->setWindowFlag(Qt::Window);
    widget->setAutoFillBackground(true);
    setWidget(widget);
  }

  // The client fills a top-level frame on the screen, whatever size the person gives it.
  QRect childRect(const pm::Window& child) const override {
    if (topLevel_ && child.id == FID_CLIENT) return widget()->rect();
    return Mirror::childRect(child);
  }

protected:
  void showText(const pm::Window& w) override {
    if (topLevel_) widget()->setWindowTitle(fromCore(w.text));
  }
  QRect adjust(const pm::Window& w, QRect r) const override {
    fitSize(w, r.size());
    return r;
  }
  // The frame's controls are known once it is shown (WinCreateStdWindow sets them after the
  // window is made).
  void showStyle(const pm::Window& w) override { fitSize(w, widget()->size()); }

private:
  // A dialog keeps the size of its template; a sizeable frame is the person's to size.
  void fitSize(const pm::Window& w, QSize size) const {
    if (!topLevel_ || w.kind != pm::WindowKind::Frame) return;
    auto* frame = static_cast<FrameWidget*>(widget());
    frame->setSizeable(resizable(w));
    if (!resizable(w)) frame->setFixedSize(size);
  }

  bool topLevel_;
};

}  // namespace

FrameWidget::FrameWidget(QtDriver& driver, HWND hwnd, QWidget* parent)
    : QWidget(parent), driver_(driver), hwnd_(hwnd) {
  rest_.setSingleShot(true);
  rest_.setInterval(kRestMilliseconds);
  connect(&rest_, &QTimer::timeout, this, &FrameWidget::deliverPlace);
}

void FrameWidget::setSizeable(bool sizeable) {
  sizeable_ = sizeable;
  if (!sizeable_) return;
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  fitMinimumToClient();
}

bool FrameWidget::event(QEvent* event) {
  // A child without a layout to tell asks its parent to lay out again when its size hints
  // change or it is shown.
  if (event->type() == QEvent::LayoutRequest) fitMinimumToClient();
  return QWidget::event(event);
}

void FrameWidget::fitMinimumToClient() {
  if (!sizeable_ || !isWindow()) return;
  QWidget* client = driver_.widgetOf(WinWindowFromID(hwnd_, FID_CLIENT));
  setMinimumSize(client != nullptr ? client->minimumSizeHint().expandedTo(QSize(0, 0))
                                   : QSize(0, 0));
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The core decides: it destroys or dismisses the window, or keeps it.
  event->ignore();
  if (!isWindow()) return;
  if (rest_.isActive()) {
    rest_.stop();
    deliverPlace();
  }
  driver_.deliver(hwnd_, [this] { return pm::input::close(hwnd_); });
}

void FrameWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placeChanged();
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!isWindow()) return;
  if (QWidget* client = driver_.widgetOf(WinWindowFromID(hwnd_, FID_CLIENT)))
    client->setGeometry(rect());
  placeChanged();
}

void FrameWidget::placeChanged() {
  if (isWindow() && isVisible() && !driver_.applying()) rest_.start();
}

void FrameWidget::deliverPlace() {
  const pm::Window* w = pm::Core::get().window(hwnd_);
  if (w == nullptr || !isVisible()) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const Geometry& g = driver_.geometry();
  // The core's own place, shown to the pixel, is no move of the person's.
  if (geometry() == g.topLevel(w->x, w->y, w->cx, w->cy, available)) return;
  Geometry::CorePlace p = g.corePlace(geometry(), available);
  HWND hwnd = hwnd_;
  driver_.deliver(hwnd, [=] { return pm::input::placeFrame(hwnd, p.x, p.y, p.cx, p.cy); });
}

std::unique_ptr<Mirror> makeFrameMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<FrameMirror>(driver, w, parent);
}

}  // namespace qtdriver

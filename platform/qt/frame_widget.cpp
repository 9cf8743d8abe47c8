#include "platform/qt/frame_widget.h"

#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace qtdriver {
namespace {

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
    // A dialog keeps the size of its template; a sizeable frame is the person's to size.
    if (topLevel_ && w.kind == pm::WindowKind::Frame) {
      if (resizable(w)) {
        widget()->setMinimumSize(0, 0);
        widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      } else {
        widget()->setFixedSize(r.size());
      }
    }
    return r;
  }

private:
  bool topLevel_;
};

}  // namespace

FrameWidget::FrameWidget(QtDriver& driver, HWND hwnd, QWidget* parent)
    : QWidget(parent), driver_(driver), hwnd_(hwnd) {}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The core decides: it destroys or dismisses the window, or keeps it.
  event->ignore();
  if (!isWindow()) return;
  driver_.deliver(hwnd_, [this] { return pm::input::close(hwnd_); });
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!isWindow()) return;
  if (QWidget* client = driver_.widgetOf(WinWindowFromID(hwnd_, FID_CLIENT)))
    client->setGeometry(rect());
}

std::unique_ptr<Mirror> makeFrameMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<FrameMirror>(driver, w, parent);
}

}  // namespace qtdriver

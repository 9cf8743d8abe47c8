// Frame windows and dialogs: a top-level window with the core's title, or, within another
// window (a notebook page, a client), a plain area. Closing a top-level window is the
// person's Close, which the core carries out or not. Where a person moves or sizes a
// top-level window goes to the core once the window has come to rest, as one input for the
// whole move (and before a Close that follows it at once). A window the person sizes is never
// smaller than its client's least size, so that a notebook's tabs and page arrows and a
// container's scroll bars stay within reach.
#pragma once

#include "platform/qt/mirror.h"

#include <QTimer>
#include <QWidget>

namespace qtdriver {

class FrameWidget : public QWidget {
  Q_OBJECT

public:
  FrameWidget(QtDriver& driver, HWND hwnd, QWidget* parent);

  // Whether a move or a size waits for the window to rest before it goes to the core.
  bool placePending() const { return rest_.isActive(); }
  // Whether the person sizes the window (within its client's least size) or it keeps its size.
  void setSizeable(bool sizeable);

protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // A person's move or size (not the driver's own placing) waits for the window to rest.
  void placeChanged();
  // Tells the core the place the window has on the screen, when that is not the core's.
  void deliverPlace();
  // Follows the client's least size, which changes with what it shows (a notebook's pages).
  void fitMinimumToClient();

  QtDriver& driver_;
  HWND hwnd_;
  QTimer rest_;
  bool sizeable_ = false;
};

// Frames, dialogs and the windows of registered classes.
std::unique_ptr<Mirror> makeFrameMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);

}  // namespace qtdriver

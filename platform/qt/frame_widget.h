// Frame windows and dialogs: a top-level window with the core's title, or, within another
// window (a notebook page, a client), a plain area. Closing a top-level window is the
// person's Close, which the core carries out or not.
#pragma once

#include "platform/qt/mirror.h"

#include <QWidget>

namespace qtdriver {

class FrameWidget : public QWidget {
  Q_OBJECT

public:
  FrameWidget(QtDriver& driver, HWND hwnd, QWidget* parent);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QtDriver& driver_;
  HWND hwnd_;
};

// Frames, dialogs and the windows of registered classes.
std::unique_ptr<Mirror> makeFrameMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);

}  // namespace qtdriver

// A mirror: the widget that presents one core window, kept in step with it.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/window.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace qtdriver {

class QtDriver;

class Mirror {
public:
  Mirror(QtDriver& driver, HWND hwnd) : driver_(driver), hwnd_(hwnd) {}
  virtual ~Mirror();
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  HWND hwnd() const { return hwnd_; }
  QWidget* widget() const { return widget_; }
  // The widget that takes the focus for the window (a container's inner view).
  virtual QWidget* focusWidget() const { return widget_; }
  // Where the widgets of child windows go, and the rectangle of a child within it.
  virtual QWidget* childArea() const { return widget_; }
  virtual QRect childRect(const pm::Window& child) const;

  // Follows the core's window: changes is a mask of pm::WindowChange, index the item
  // concerned or -1.
  void update(const pm::Window& w, ULONG changes, LONG index);
  // Follows a change of a container's records.
  void updateRecords(const pm::Window& w, const pm::RecordChange& change);
  // Shows the core's state again after an input, so that a refused one leaves the widget as
  // the core has it.
  virtual void showAgain(const pm::Window& w);
  // Places the widget where the core has the window.
  void place(const pm::Window& w);

protected:
  void setWidget(QWidget* widget);
  virtual void showText(const pm::Window&) {}
  virtual void showStyle(const pm::Window&) {}
  virtual void showState(const pm::Window&, LONG /*index*/) {}
  virtual void showRecords(const pm::Window& w, const pm::RecordChange&) { showState(w, -1); }
  // The rectangle that the widget takes for the core's one (an entry field's margin).
  virtual QRect adjust(const pm::Window&, QRect r) const { return r; }
  QtDriver& driver() const { return driver_; }

private:
  QtDriver& driver_;
  HWND hwnd_;
  QPointer<QWidget> widget_;
};

// The mirror for a window of that kind, its widget made in parent (null for a top-level
// window).
std::unique_ptr<Mirror> makeMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);

}  // namespace qtdriver

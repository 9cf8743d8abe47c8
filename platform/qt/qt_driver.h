// The Qt driver: mirrors the core's windows as Qt widgets and follows every change that the
// core reports; turns what a person does to the widgets into calls of the input API, which
// is the only way it changes the core. While it applies a change of the core to a widget,
// the widget's signals are not taken for a person's actions, so nothing comes back as input.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/input.h"
#include "platform/qt/geometry.h"
#include "platform/qt/icons.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QMessageBox;

namespace qtdriver {

class Mirror;
class HelpWindow;
class DescriptorWatch;

// Starts a session's program in a terminal window; the driver's default opens one with
// openTerminal (terminal.h). Tests put their own here.
// Opens the session's window; NO_ERROR when it opened.
using SessionLauncher = std::function<APIRET(const std::string& program, const std::string& inputs)>;

class QtDriver : public QObject, public pm::Driver {
  Q_OBJECT

public:
  // A QApplication must exist. The driver installs itself in the core and mirrors the
  // windows that are already there; it gives the null driver back when it goes.
  QtDriver();
  ~QtDriver() override;
  QtDriver(const QtDriver&) = delete;
  QtDriver& operator=(const QtDriver&) = delete;

  // The widget that presents a core window, or null.
  QWidget* widgetOf(HWND hwnd) const;
  Mirror* mirror(HWND hwnd) const;
  // The core window that a widget presents, or 0.
  HWND windowOf(const QWidget* widget) const;
  const Geometry& geometry() const { return geometry_; }
  // The font that dialog units are measured in and that the windows are drawn with, unless
  // a window's presentation parameters give its own: the application's font, whatever fonts
  // the platform's theme has for particular kinds of widgets.
  const QFont& dialogFont() const { return dialogFont_; }
  // The icons of pointers, each drawn once for all views.
  PointerIcons& icons() { return icons_; }

  // Carries out an action of a person through the input API, then shows the core's state of
  // the window again (a refused input leaves the widget as the core has it).
  pm::input::Result deliver(HWND hwnd, const std::function<pm::input::Result()>& action);
  // Whether the driver is applying a change of the core to the widgets.
  bool applying() const { return applying_ > 0; }
  // The number of inputs delivered so far.
  std::uint64_t inputCount() const { return inputs_; }

  // Makes a widget report focus and keys for the window (mirrors call it for their widgets).
  void watch(QWidget* widget, HWND hwnd);
  // Shows the core's state of a window and its children again.
  void refresh(HWND hwnd);

  void setSessionLauncher(SessionLauncher launcher) { launcher_ = std::move(launcher); }
  // The help window, once a panel was shown.
  QWidget* helpWindow() const;

  // pm::Driver
  void windowCreated(const pm::Window&) override;
  void windowChanged(const pm::Window&, ULONG changes, LONG index) override;
  void windowDestroyed(const pm::Window&) override;
  void recordsChanged(const pm::Window& container, const pm::RecordChange& change) override;
  void focusChanged(HWND from, HWND to) override;
  void activeChanged(HWND active) override;
  void menuPoppedUp(const pm::Window& menu, LONG x, LONG y) override;
  void descriptorWatched(int fd) override;
  void descriptorUnwatched(int fd) override;
  void dialogOpened(const pm::Window&) override;
  void dialogClosed(const pm::Window&, ULONG result) override;
  pm::ModalInput nextInput(HWND modalWindow) override;
  ULONG messageBox(const pm::MessageBoxRequest&) override;
  void sessionEnding() override;
  void beep(ULONG frequency, ULONG duration) override;
  void pointerChanged(const pm::PointerShape&) override;
  void helpPanel(const pm::HelpPanel& help) override;
  APIRET sessionStarted(const std::string& program, const std::string& inputs) override;

signals:
  // The core destroyed its last top-level window: nothing is left for a person to use.
  void lastWindowDestroyed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class Applying;
  bool mirrored(const pm::Window& w) const;
  Mirror* ensureMirror(HWND hwnd);
  void adopt(HWND hwnd);
  void forget(HWND hwnd);
  QWidget* parentAreaFor(const pm::Window& w) const;
  // F1 anywhere, and in a container Delete, F2, Shift+F10 and the menu key, go to the core
  // as its keys; true when the key was one of these.
  bool routeKey(HWND hwnd, const QKeyEvent& key);

  QFont dialogFont_;
  Geometry geometry_;
  PointerIcons icons_;
  std::unordered_map<HWND, std::unique_ptr<Mirror>> mirrors_;
  std::unordered_map<int, std::unique_ptr<DescriptorWatch>> descriptors_;
  int applying_ = 0;
  std::uint64_t inputs_ = 0;
  bool cursorOverridden_ = false;
  SessionLauncher launcher_;
  QPointer<HelpWindow> help_;
  // The message boxes shown now, innermost last.
  std::vector<QMessageBox*> boxes_;
  // Where the pop-up menu that a key asks for opens, while that key is delivered.
  std::optional<QPoint> keyMenuAt_;
};

// Marks the driver as applying core changes for as long as it lives.
class Applying {
public:
  explicit Applying(QtDriver& driver) : driver_(driver) { ++driver_.applying_; }
  ~Applying() { --driver_.applying_; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

private:
  QtDriver& driver_;
};

}  // namespace qtdriver

// The window core: the one owner of every window, the focus, the active window, the queue
// of posted messages and the driver that presents them.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/window.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pm {

// The screen and the size of a dialog unit in pixels.
inline constexpr LONG kScreenWidth = 1024;
inline constexpr LONG kScreenHeight = 768;
inline constexpr LONG kDialogUnitX = 2;
inline constexpr LONG kDialogUnitY = 2;

struct WindowClass {
  std::string name;
  WindowKind kind = WindowKind::User;
  PFNWP proc = nullptr;
  ULONG style = 0;
  // Makes the control's state for a new window (null for classes without one).
  std::function<std::unique_ptr<ControlState>()> makeState;
};

struct CreateParams {
  HWND parent = 0;
  HWND owner = 0;
  PCSZ className = nullptr;
  std::string text;
  ULONG style = 0;
  LONG x = 0, y = 0, cx = 0, cy = 0;
  USHORT id = 0;
  PVOID ctlData = nullptr;
};

class Core {
public:
  static Core& get();

  Window* window(HWND hwnd);
  // The class name under which a class is kept: "#3" for WC_BUTTON, else the text.
  static std::string className(PCSZ pszClass);
  bool registerClass(WindowClass cls);
  const WindowClass* findClass(const std::string& name) const;

  HWND create(const CreateParams& params);
  bool destroy(HWND hwnd);

  MRESULT send(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
  bool post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
  // Dispatches the posted messages, those that they post included.
  void dispatchPosted();

  // Sends WM_CONTROL with the window's id and code to its owner.
  void notifyOwner(HWND control, USHORT code, MPARAM mp2);
  void notifyOwner(HWND control, USHORT code);

  HWND focus() const { return focus_; }
  bool setFocus(HWND hwnd);
  HWND active() const { return active_; }
  void setActive(HWND hwnd);
  // Makes the top-level window active and tells the driver even when it was already: a
  // window made active again comes to the front (a minimised one restored).
  void bringToFront(HWND hwnd);
  // The top-level window (child of the desktop) that holds hwnd.
  HWND topLevel(HWND hwnd);
  bool isDescendant(HWND hwnd, HWND ancestor);
  // Whether the window and all its parents are visible.
  bool showing(HWND hwnd);

  // Tells the driver about a change, or holds it back while the window's updates are off.
  void changed(HWND hwnd, ULONG changes, LONG index = -1);
  // Tells the driver what changed about a container's records; while the window's updates
  // are off, the driver learns later that its whole state changed.
  void recordsChanged(HWND container, const RecordChange& change);
  void setUpdatesEnabled(HWND hwnd, bool enabled);
  void setStyle(HWND hwnd, ULONG style);
  bool setText(HWND hwnd, const std::string& text);
  void show(HWND hwnd, bool visible);

  // Modal windows, innermost last.
  std::vector<HWND>& modalStack() { return modal_; }
  // Answers for the next message boxes, given through the input API.
  std::deque<ULONG>& queuedAnswers() { return answers_; }

  Driver& driver() { return *driver_; }
  // Installs a driver (null restores the built-in null driver). The core does not own it.
  void setDriver(Driver* driver);

  HPOINTER pointer() const { return pointer_; }
  void setPointer(HPOINTER pointer) { pointer_ = pointer; }

  // Destroys every window and forgets all state: a fresh window system.
  void reset();

private:
  Core();
  void destroyTree(HWND hwnd);
  // Where the focus goes when the window that holds it is hidden or destroyed.
  HWND focusFallback(HWND hwnd);
  void focusLeaves(HWND hwnd);
  // The most recent visible top-level window becomes the active one.
  void chooseActive();

  std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
  std::unordered_map<std::string, WindowClass> classes_;
  std::deque<std::tuple<HWND, ULONG, MPARAM, MPARAM>> posted_;
  std::vector<HWND> modal_;
  std::deque<ULONG> answers_;
  HWND nextHandle_ = 0x100;
  HWND focus_ = HWND_DESKTOP;
  HWND active_ = 0;
  HPOINTER pointer_ = 0;
  std::unique_ptr<Driver> builtIn_;
  Driver* driver_ = nullptr;
};

}  // namespace pm

// The window core: the one owner of every window, the focus, the active window, the queue
// of posted messages and the driver that presents them.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/window.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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

  // Whether a modal dialog or a message box is up: the code that opened it holds on to what
  // it shows until it returns.
  bool inModalLoop() const { return !modal_.empty() || messageBoxes_ > 0; }
  // A message box is shown (WinMessageBox) until its matching end.
  void messageBoxShown() { ++messageBoxes_; }
  void messageBoxEnded() { --messageBoxes_; }

  // The session ends (the program was asked to end by a signal or the desktop session): every
  // modal loop ends as if no input remained, a message box shown meanwhile takes the answer of
  // its Escape without being shown, and the driver puts away the boxes it shows. The loops
  // unwind to the top, where the shell ends.
  void endSession();
  bool sessionEnding() const { return sessionEnding_; }

  // Descriptors that the loops wait on beside the input (descriptors.cpp). `ready` is called
  // when the descriptor is readable and when the time it last asked for has come; it returns
  // the milliseconds after which it wants to be called again without input, or -1. The
  // driver is told of each watch (Driver::descriptorWatched).
  using DescriptorReady = std::function<LONG()>;
  void watchDescriptor(int fd, DescriptorReady ready);
  void unwatchDescriptor(int fd);
  // Calls the descriptor's `ready` (for the driver), then, unless a modal window is up,
  // dispatches what it posted; returns what `ready` returned (-1 for a descriptor not
  // watched).
  LONG descriptorReady(int fd);
  // Calls `ready` of each descriptor that is readable now or whose time has come, without
  // waiting: the loops of a driver without descriptors of its own (between a script's
  // commands, in a modal loop).
  void pollDescriptors();
  // Waits until fd is readable, calling `ready` of the watched descriptors as they become
  // readable or due meanwhile: a loop of a driver without descriptors of its own waiting for
  // its next input (a script on standard input). FALSE when the session ends first.
  bool waitReadable(int fd);
  // The time of the driver's clock, which the wakes of watched descriptors and the layers
  // above count in (Driver::now).
  std::chrono::steady_clock::time_point now() const { return driver_->now(); }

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
  int messageBoxes_ = 0;
  bool sessionEnding_ = false;
  struct DescriptorWatch {
    int fd = -1;
    DescriptorReady ready;
    std::optional<std::chrono::steady_clock::time_point> wake;
  };
  std::vector<DescriptorWatch> descriptors_;
};

}  // namespace pm

// A window as the core keeps it. Drivers read windows through Core::window() to present
// them; only the core and the window procedures change them.
#pragma once

#include "platform/pm/pmdef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pm {

enum class WindowKind { Desktop, Frame, Button, Static, EntryField, Mle, ListBox, Notebook,
                        Container, Menu, User };

// What changed about a window, as the driver is told (Driver::windowChanged).
enum WindowChange : ULONG {
  kChangedText = 0x01,
  kChangedPosition = 0x02,
  kChangedStyle = 0x04,  // also the enabled and visible state, which are style bits
  kChangedRelations = 0x08,
  kChangedState = 0x10,  // the control's own state (check, items, pages, records, ...)
  kChangedPresParams = 0x20,
};

// The state that a control class keeps beyond what every window has.
class ControlState {
public:
  virtual ~ControlState() = default;
  // Applies the control's rules to a new text (an entry field cuts it at its limit).
  virtual void adjustText(std::string&) const {}
  // Tells the owner that the text changed (EN_CHANGE, MLN_CHANGE).
  virtual void textChanged(HWND) const {}
};

struct Window {
  HWND hwnd = 0;
  WindowKind kind = WindowKind::User;
  std::string className;  // "#3" for WC_BUTTON and so on, or a registered class's name
  USHORT id = 0;
  std::string text;
  LONG x = 0;  // pixels, relative to the parent, from its bottom left corner
  LONG y = 0;
  LONG cx = 0;
  LONG cy = 0;
  ULONG style = 0;
  HWND parent = 0;
  HWND owner = 0;
  std::vector<HWND> children;  // in creation order, which is the tab and group order
  PFNWP proc = nullptr;
  std::map<LONG, std::uintptr_t> words;
  std::map<ULONG, std::string> presParams;  // the parameter's bytes
  std::unique_ptr<ControlState> state;

  // A dialog created from a template.
  bool dialog = false;
  USHORT templateId = 0;
  bool dismissed = false;
  ULONG result = 0;

  // Changes held back from the driver while updates are off (WinEnableWindowUpdate).
  bool updatesEnabled = true;
  ULONG pendingChanges = 0;
  bool destroying = false;

  bool enabled() const { return (style & WS_DISABLED) == 0; }
  bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
  template <class T>
  T* stateAs() const {
    return dynamic_cast<T*>(state.get());
  }
};

}  // namespace pm

// The driver interface. The core owns every window and all control state; a driver presents
// them (or, the null driver, journals what a person would see) and turns a person's actions
// into calls of the input API (platform/pm/input.h). A driver never changes core state in any
// other way.
#pragma once

#include "platform/pm/window.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct IconTemplate;

namespace pm {

// A message box as the core asks the driver to show it.
struct MessageBoxRequest {
  HWND parent = 0;
  HWND owner = 0;
  std::string text;
  std::string title;
  ULONG id = 0;
  ULONG style = 0;
  std::vector<ULONG> buttons;  // MBID_ values, left to right
  ULONG defaultButton = MBID_OK;
  // The answer given beforehand through the input API, if any.
  std::optional<ULONG> answer;
};

// One panel of a help library.
struct HelpTopic {
  ULONG panel = 0;
  std::string heading;
  std::string text;
};

// A help panel as the shell found it in its library, and the library's contents: all its
// panels in the order of their numbers (empty when the shell gives none).
struct HelpPanel {
  ULONG panel = 0;
  std::string library;
  std::string heading;
  std::string text;
  std::vector<HelpTopic> contents;
};

// A record's place in a container: its parent (null for the roots) and its index among the
// parent's records.
struct RecordPlace {
  PRECORDCORE record = nullptr;
  PRECORDCORE parent = nullptr;
  ULONG index = 0;
};

// What a container tells the driver about its records, one message at a time. The places of
// a change apply in their order: each index counts what the places before it did already.
struct RecordChange {
  enum Kind {
    Inserted,  // new records (without children), each at its place, by increasing index
    Removed,   // records with all their descendants, each from the place it had; the records
               // are still allocated while the driver is told, but may be freed right after
    Changed,   // what the records show: parts is a mask of RecordPart
    Cleared,   // every record removed
  };
  // The parts of a record that a Changed names.
  enum RecordPart : ULONG {
    kText = 0x01,
    kIcon = 0x02,
    kEmphasis = 0x04,   // flRecordAttr: selection and the other emphasis
    kExpansion = 0x08,  // CRA_EXPANDED, CRA_COLLAPSED
  };
  Kind kind = Changed;
  ULONG parts = 0;
  std::vector<RecordPlace> records;
};

// What the driver did when the modal loop asked for the next input.
enum class ModalInput {
  Handled,    // an input was delivered; the loop checks whether the window was dismissed
  Waiting,    // the next input is meant for another window and waits until this one ends
  Exhausted,  // no input remains
};

// The pointer to show: a system pointer or one loaded from a module.
struct PointerShape {
  LONG systemPointer = 0;  // SPTR_ value, or 0
  HMODULE module = 0;
  ULONG resourceId = 0;
  const IconTemplate* icon = nullptr;
  std::vector<const IconTemplate*> overlays;  // drawn over the icon, bottom first
};

class Driver {
public:
  virtual ~Driver() = default;

  // Windows. `changes` is a mask of WindowChange; `index` names the item of a list or the
  // page concerned, or -1 when any part of the state may have changed.
  virtual void windowCreated(const Window&) {}
  virtual void windowChanged(const Window&, ULONG /*changes*/, LONG /*index*/) {}
  virtual void windowDestroyed(const Window&) {}
  // Records of a container changed. A change of the container as a whole (its view, its
  // order after a sort, all records invalidated, updates switched on again) comes as
  // windowChanged with kChangedState instead.
  virtual void recordsChanged(const Window& /*container*/, const RecordChange&) {}
  virtual void focusChanged(HWND /*from*/, HWND /*to*/) {}
  // The active top-level window changed, or WinSetActiveWindow named the active one again:
  // either way it belongs in front of the others, restored when minimised.
  virtual void activeChanged(HWND /*active*/) {}
  virtual void menuPoppedUp(const Window& /*menu*/, LONG /*x*/, LONG /*y*/) {}

  // Modal dialogs: opened, ended for want of input (the core then cancels it), closed.
  virtual void dialogOpened(const Window&) {}
  virtual void dialogAbandoned(const Window&) {}
  virtual void dialogClosed(const Window&, ULONG /*result*/) {}
  // Delivers the next input while the modal window is up (through the input API).
  virtual ModalInput nextInput(HWND modalWindow) = 0;

  // Shows the box until it is answered; returns the MBID_ of the answer.
  virtual ULONG messageBox(const MessageBoxRequest&) = 0;
  // The session ends (Core::endSession): the boxes shown now are put away, each giving the
  // answer of its Escape, and the loop waiting for a modal window's input returns.
  virtual void sessionEnding() {}

  virtual void beep(ULONG /*frequency*/, ULONG /*duration*/) {}
  virtual void pointerChanged(const PointerShape&) {}
  virtual void helpPanel(const HelpPanel&) {}
  // Starts the session's program in a window of its own; NO_ERROR once it started, which
  // DosStartSession then reports to its caller, as it does any other result.
  virtual APIRET sessionStarted(const std::string& /*program*/, const std::string& /*inputs*/) {
    return NO_ERROR;
  }

  // A descriptor that the core waits on beside the input (Core::watchDescriptor). A driver
  // with an event loop of its own calls Core::descriptorReady when it is readable, and again
  // after the delay that call returns; a driver without one leaves it to Core::pollDescriptors,
  // which its loops call.
  virtual void descriptorWatched(int /*fd*/) {}
  virtual void descriptorUnwatched(int /*fd*/) {}

  // The time that the core's waits count in (Core::now): the host's steady clock.
  virtual std::chrono::steady_clock::time_point now() const {
    return std::chrono::steady_clock::now();
  }
};

}  // namespace pm

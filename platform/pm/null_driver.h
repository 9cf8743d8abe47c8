// The null driver: shows nothing, journals what a person would have seen or heard, one line
// per event, and takes the inputs of modal loops from a queue (tests) or an input source (the
// script runner).
#pragma once

#include "platform/pm/driver.h"

#include <chrono>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pm {

// Supplies the inputs of modal loops, one at a time, through the input API.
class InputSource {
public:
  virtual ~InputSource() = default;
  virtual ModalInput nextInput(HWND modalWindow) = 0;
};

class NullDriver : public Driver {
public:
  // Every journal line is also written to echo, when given, as it happens; with keep FALSE
  // the lines are not kept (the core's built-in driver, which nobody reads).
  explicit NullDriver(std::ostream* echo = nullptr, bool keep = true);

  const std::vector<std::string>& journal() const { return journal_; }
  void clearJournal() { journal_.clear(); }
  // Adds a line of the caller's to the journal (the script runner's `show`).
  void write(const std::string& line);

  // An input for the next modal loop; queued inputs run before the input source's.
  void queueInput(std::function<void()> input);
  void setInputSource(InputSource* source) { source_ = source; }
  // With run TRUE a started session is also run to its end and each line it prints is
  // journalled as "session output: TEXT".
  void setRunSessions(bool run) { runSessions_ = run; }
  // A held clock stands still but for advanceClock (which holds it too): what waits on a
  // time (the shell's gathering of disk changes) comes due at a given input however fast the
  // inputs come, so a run of the same inputs does the same work.
  void holdClock();
  void advanceClock(std::chrono::milliseconds by);

  void dialogOpened(const Window&) override;
  void dialogAbandoned(const Window&) override;
  void dialogClosed(const Window&, ULONG result) override;
  ModalInput nextInput(HWND modalWindow) override;
  ULONG messageBox(const MessageBoxRequest&) override;
  void beep(ULONG frequency, ULONG duration) override;
  void pointerChanged(const PointerShape&) override;
  void helpPanel(const HelpPanel& help) override;
  APIRET sessionStarted(const std::string& program, const std::string& inputs) override;
  std::chrono::steady_clock::time_point now() const override;

private:
  std::ostream* echo_;
  bool keep_;
  std::vector<std::string> journal_;
  std::deque<std::function<void()>> queued_;
  InputSource* source_ = nullptr;
  bool runSessions_ = false;
  std::optional<std::chrono::steady_clock::time_point> heldTime_;
};

}  // namespace pm

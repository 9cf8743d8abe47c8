/*
 * Turns window system events into lines of text and feeds modal loops their input, with no screen
 * involved. The event overrides each build a line and hand it to write, which sends it to the
 * journal, the echo stream, both or neither. Input goes the other way: nextInput takes queued
 * closures first, in the order they were queued, then asks the input source. Time follows the base
 * driver until the clock is first held, and from then on moves only by advanceClock.
 */
#include "platform/pm/null_driver.h"

#include "platform/dos/session.h"

#include "platform/pm/core.h"
#include "platform/pm/messagebox.h"
#include "platform/pm/text.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>

namespace pm {
namespace {

struct SystemPointerName {
  LONG id;
  const char* name;
};

constexpr std::array kPointerNames = {
    SystemPointerName{SPTR_ARROW, "arrow"},
    SystemPointerName{SPTR_TEXT, "text"},
    SystemPointerName{SPTR_WAIT, "wait"},
    SystemPointerName{SPTR_SIZE, "size"},
    SystemPointerName{SPTR_MOVE, "move"},
    SystemPointerName{SPTR_SIZENWSE, "sizenwse"},
    SystemPointerName{SPTR_SIZENESW, "sizenesw"},
    SystemPointerName{SPTR_SIZEWE, "sizewe"},
    SystemPointerName{SPTR_SIZENS, "sizens"},
    SystemPointerName{SPTR_APPICON, "appicon"},
    SystemPointerName{SPTR_ICONINFORMATION, "iconinformation"},
    SystemPointerName{SPTR_ICONQUESTION, "iconquestion"},
    SystemPointerName{SPTR_ICONERROR, "iconerror"},
    SystemPointerName{SPTR_ICONWARNING, "iconwarning"},
    SystemPointerName{SPTR_ILLEGAL, "illegal"},
    SystemPointerName{SPTR_FILE, "file"},
    SystemPointerName{SPTR_FOLDER, "folder"},
    SystemPointerName{SPTR_MULTFILE, "multfile"},
    SystemPointerName{SPTR_PROGRAM, "program"},
};

}  // namespace

NullDriver::NullDriver(std::ostream* echo, bool keep) : echo_(echo), keep_(keep) {}

// The echo is flushed after each line, so it is up to date even if the program stops abruptly.
void NullDriver::write(const std::string& line) {
  if (keep_) journal_.push_back(line);
  if (echo_ != nullptr) *echo_ << line << std::endl;
}

void NullDriver::queueInput(std::function<void()> input) { queued_.push_back(std::move(input)); }

void NullDriver::dialogOpened(const Window& dialog) {
  write("dialog " + std::to_string(dialog.templateId) + " opened");
}

void NullDriver::dialogAbandoned(const Window& dialog) {
  write("dialog " + std::to_string(dialog.templateId) + " has no more input -> escape");
}

void NullDriver::dialogClosed(const Window& dialog, ULONG) {
  write("dialog " + std::to_string(dialog.templateId) + " closed");
}

ModalInput NullDriver::nextInput(HWND modalWindow) {
  // What the watched descriptors have waiting is taken in (the shell gathers the changes of
  // its folders' directories and applies them once the modal window is gone).
  Core::get().pollDescriptors();
  // The closure is moved out and popped before it runs, because it may queue more input or open a
  // nested modal loop that calls back here; that call must find the next input, not this one
  // again.
  if (!queued_.empty()) {
    std::function<void()> input = std::move(queued_.front());
    queued_.pop_front();
    input();
    return ModalInput::Handled;
  }
  // The source is a plain pointer that the driver does not own, so it must stay alive for as long
  // as it is set.
  if (source_ != nullptr) return source_->nextInput(modalWindow);
  return ModalInput::Exhausted;
}

ULONG NullDriver::messageBox(const MessageBoxRequest& request) {
  // A scripted answer counts when the box offers it; otherwise the default button answers.
  ULONG answer = request.defaultButton;
  // With buttons Yes (6) and No (7) and default 7, a scripted 6 answers 6, while a scripted 2 is
  // not offered and gives 7.
  if (request.answer && std::find(request.buttons.begin(), request.buttons.end(),
                                  *request.answer) != request.buttons.end())
    answer = *request.answer;
  write("message " + quoted(request.title) + " " + quoted(request.text) + " -> " +
        answerName(answer));
  return answer;
}

void NullDriver::beep(ULONG frequency, ULONG duration) {
  write("beep " + std::to_string(frequency) + " " + std::to_string(duration));
}

void NullDriver::pointerChanged(const PointerShape& shape) {
  if (shape.systemPointer != 0) {
    // Id 3 gives "pointer wait"; an id that is not in the table falls through to the resource line
    // below.
    for (const SystemPointerName& p : kPointerNames)
      if (p.id == shape.systemPointer) return write(std::string("pointer ") + p.name);
  }
  write("pointer resource " + std::to_string(shape.resourceId));
}

void NullDriver::helpPanel(const HelpPanel& help) {
  write("help " + std::to_string(help.panel) + " " + quoted(help.library));
}

APIRET NullDriver::sessionStarted(const std::string& program, const std::string& inputs) {
  write("session " + quoted(program) + " " + quoted(inputs));
  if (!runSessions_) return NO_ERROR;
  DosSessionRun run = DosRunSession(program.c_str(), inputs.c_str());
  for (const std::string& line : run.output) write("session output: " + line);
  // A failed run shows only in the journal, since the caller gets NO_ERROR either way. An error
  // code takes precedence over a timeout.
  if (run.rc != NO_ERROR)
    write("session failed: error " + std::to_string(run.rc));
  else if (run.timedOut)
    write("session timed out");
  return NO_ERROR;
}

void NullDriver::holdClock() {
  // Holding again keeps the time already held, so two advances of 200 ms add up to 400.
  if (!heldTime_) heldTime_ = std::chrono::steady_clock::now();
}

void NullDriver::advanceClock(std::chrono::milliseconds by) {
  holdClock();
  *heldTime_ += by;
}

std::chrono::steady_clock::time_point NullDriver::now() const {
  return heldTime_ ? *heldTime_ : Driver::now();
}

}  // namespace pm

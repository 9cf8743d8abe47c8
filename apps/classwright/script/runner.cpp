/*
 * Runs script commands one at a time, from run() or, while a command's modal window is up, from
 * nextInput(). Both take from the same queue and stream, so a modal loop continues where the
 * script stands. Both also share failed_ and stopped_, so an error inside a dialog ends the outer
 * loop too once its command returns.
 */
#include "apps/classwright/script/runner.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <cerrno>
#include <cstdlib>
#include <istream>
#include <ostream>

namespace script {

bool CommandTable::add(const std::string& name, Handler handler) {
  return handlers_.emplace(name, std::move(handler)).second;
}

const Handler* CommandTable::find(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

long parseNumber(const std::string& word, const char* what) {
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  // The empty word needs its own test, since strtol leaves end on its terminating NUL and returns
  // 0. "12x" stops at the x and is refused; ERANGE shows only because errno was cleared first.
  if (word.empty() || *end != '\0' || errno == ERANGE)
    throw ScriptError(std::string("not a number for ") + what + ": \"" + word + "\"");
  return value;
}

Runner::Runner(std::istream& in, std::ostream& out, std::ostream& err, const CommandTable& table)
    : in_(in), err_(err), table_(table), driver_(&out) {
  pm::Core::get().setDriver(&driver_);
  driver_.setInputSource(this);
}

// The core was given the address of driver_, so it must let go of it before the members are
// destroyed.
Runner::~Runner() {
  pm::Core::get().reset();
  pm::Core::get().setDriver(nullptr);
}

void Runner::prepend(std::vector<std::string> words) {
  pending_.push_front(Command{0, std::move(words)});
}

// Queued commands come before the stream. Blank and comment lines are skipped but still counted,
// so reported numbers match the script.
std::optional<Command> Runner::take() {
  if (!pending_.empty()) {
    Command c = std::move(pending_.front());
    pending_.pop_front();
    return c;
  }
  std::string line;
  while (std::getline(in_, line)) {
    ++lineNumber_;
    std::vector<std::string> words = splitWords(line);  // may throw with lineNumber_ set
    if (!words.empty()) return Command{lineNumber_, std::move(words)};
  }
  return std::nullopt;
}

void Runner::execute(const Command& command) {
  const Handler* handler = table_.find(command.words[0]);
  if (handler == nullptr) throw ScriptError("unknown command \"" + command.words[0] + "\"");
  (*handler)(*this, command);
}

pm::ModalInput Runner::nextInput(HWND) {
  if (failed_ || stopped_) return pm::ModalInput::Exhausted;
  std::optional<Command> command;
  try {
    command = take();
    if (!command) return pm::ModalInput::Exhausted;
    execute(*command);
    return pm::ModalInput::Handled;
  } catch (const WaitForOtherWindow&) {
    // The command is put back whole with its line number and runs again from its start once input
    // is next asked for, so no script line is lost.
    pending_.push_front(std::move(*command));
    return pm::ModalInput::Waiting;
  } catch (const ScriptError& e) {
    failed_ = true;
    err_ << "error: line " << (command ? command->line : lineNumber_) << ": "
         << printable(e.what()) << std::endl;
    return pm::ModalInput::Exhausted;
  }
}

int Runner::run() {
  while (!failed_ && !stopped_) {
    std::optional<Command> command;
    // What the watched descriptors have waiting is taken between commands (another program's
    // changes in the directories of open folder views).
    pm::Core::get().pollDescriptors();
    // Serving the descriptors may have called stop(); without this second test one more command
    // would be taken.
    if (stopped_) break;
    try {
      command = take();
      if (!command) break;
      execute(*command);
    } catch (const WaitForOtherWindow&) {
      // Only execute() throws this, so command is set. No modal loop is left at this level to
      // retry it, so it counts as an error.
      failed_ = true;
      err_ << "error: line " << command->line << ": the window is not available" << std::endl;
    } catch (const ScriptError& e) {
      failed_ = true;
      err_ << "error: line " << (command ? command->line : lineNumber_) << ": "
           << printable(e.what()) << std::endl;
    }
  }
  return failed_ ? 2 : 0;
}

HWND Runner::activeWindow() const {
  pm::Core& core = pm::Core::get();
  if (!core.modalStack().empty()) return core.modalStack().back();
  return core.active();
}

HWND Runner::control(const std::string& idWord) {
  long id = parseNumber(idWord, "a control id");
  // Checked before the cast to USHORT, which would turn 65536 into 0 and find the wrong control.
  if (id < 0 || id > 0xffff) throw ScriptError("no control " + idWord);
  pm::Core& core = pm::Core::get();
  HWND active = activeWindow();
  if (HWND found = active != 0 ? pm::input::findShowing(active, static_cast<USHORT>(id)) : 0)
    return found;
  // Another window has it: with a modal window up, the input waits until that one ends.
  pm::Window* desktop = core.window(HWND_DESKTOP);
  // Children are searched from last to first, so the later one wins when two windows show the same
  // id.
  for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
    if (*it == active) continue;
    if (HWND found = pm::input::findShowing(*it, static_cast<USHORT>(id))) {
      // Thrown only after the control was found elsewhere; an id that no window shows fails at
      // once instead of waiting.
      if (!core.modalStack().empty()) throw WaitForOtherWindow{};
      return found;
    }
  }
  throw ScriptError("no control " + idWord + " in the active window");
}

HWND Runner::notebook() {
  pm::Core& core = pm::Core::get();
  // Breadth first through the showing windows of the active window.
  std::vector<HWND> queue{activeWindow()};
  // Indexed because the insert below can reallocate the queue. A hidden window is skipped before
  // its children are queued, so nothing beneath it is found.
  for (size_t i = 0; i < queue.size(); ++i) {
    pm::Window* w = core.window(queue[i]);
    if (w == nullptr || !w->visibleFlag()) continue;
    if (w->kind == pm::WindowKind::Notebook) return queue[i];
    queue.insert(queue.end(), w->children.begin(), w->children.end());
  }
  throw ScriptError("no notebook in the active window");
}

void Runner::check(pm::input::Result result, const std::string& what) const {
  if (result != pm::input::Result::Done)
    throw ScriptError(what + ": " + pm::input::describe(result));
}

}  // namespace script

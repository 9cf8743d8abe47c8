// The script runner: reads commands one a line and carries them out through the input API
// on the null driver, whose journal it prints. Modal loops take their inputs from the same
// script, so a command after one that opens a modal dialog acts on that dialog.
#pragma once

#include "apps/classwright/script/words.h"
#include "platform/pm/input.h"
#include "platform/pm/null_driver.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace script {

struct Command {
  int line = 0;
  std::vector<std::string> words;  // words[0] is the command's name
};

class Runner;
using Handler = std::function<void(Runner&, const Command&)>;

// The commands by name. Later layers add theirs (object commands) with add().
class CommandTable {
public:
  // FALSE when a command of that name is already there.
  bool add(const std::string& name, Handler handler);
  const Handler* find(const std::string& name) const;

private:
  std::map<std::string, Handler> handlers_;
};

// The window commands: page, focus, type, click, dblclick, select, enter, escape, close,
// answer, show and dialog.
void addWindowCommands(CommandTable& table);

class Runner : public pm::InputSource {
public:
  // Journal lines go to out as they happen, errors to err.
  Runner(std::istream& in, std::ostream& out, std::ostream& err, const CommandTable& table);
  ~Runner() override;
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs a command before the script's lines (the program's `dialog` subcommand).
  void prepend(std::vector<std::string> words);
  // Runs the script to its end, its first error or a stop; 0, or 2 after an error.
  int run();
  // No command is taken after the one that runs now (the session ends).
  void stop() { stopped_ = true; }

  pm::NullDriver& driver() { return driver_; }
  // The window that commands act on: the innermost modal window, else the active one.
  HWND activeWindow() const;
  // The showing control with that id in the active window (or, when no modal window is up,
  // in another window). Throws ScriptError when there is none; when only another window than
  // the modal one has it, the command waits until the modal window ends.
  HWND control(const std::string& idWord);
  // The showing notebook of the active window.
  HWND notebook();
  // Throws ScriptError unless the result is Done.
  void check(pm::input::Result result, const std::string& what) const;

  pm::ModalInput nextInput(HWND modalWindow) override;

private:
  struct WaitForOtherWindow {};
  std::optional<Command> take();
  void execute(const Command& command);

  std::istream& in_;
  std::ostream& err_;
  const CommandTable& table_;
  pm::NullDriver driver_;
  std::deque<Command> pending_;
  int lineNumber_ = 0;
  bool failed_ = false;
  bool stopped_ = false;
};

// Numbers of commands: a whole decimal number, or ScriptError naming what it is.
long parseNumber(const std::string& word, const char* what);

}  // namespace script

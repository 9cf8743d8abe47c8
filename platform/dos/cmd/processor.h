// The command processor \OS2\CMD.EXE: runs lines of commands joined by "&", "&&" and "||".
// SET, ECHO and EXIT are its own; every other command names a program, which runs as a host
// process with an argument vector (never through a shell), the processor's environment, the
// drive map in CLASSWRIGHT_DRIVES and the current DOS directory as its working directory.
// ECHO and the programs write to standard output, the processor's messages go to standard
// error.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/cmd/commandline.h"
#include "platform/dos/cmd/environment_block.h"

namespace cmd {

class Processor {
 public:
  explicit Processor(Environment environment) : environment_(std::move(environment)) {}

  // Runs the commands of one line; returns the status of the last command that ran.
  int runLine(std::string_view line);
  // Whether an EXIT ended the processor.
  bool exited() const { return exited_; }
  int status() const { return status_; }
  // The status of the first command of the run that failed (a line that could not be read
  // counts as a command with status 1); 0 while none failed.
  int firstFailure() const { return firstFailure_; }
  const Environment& environment() const { return environment_; }

 private:
  int run(const std::string& text);
  int setCommand(std::string_view arguments);
  int echoCommand(std::string_view arguments);
  int exitCommand(std::string_view arguments);
  int startProgram(const std::string& text);
  // The status of the command that just ran; the first failure is kept.
  void setStatus(int status);

  Environment environment_;
  int status_ = 0;
  int firstFailure_ = 0;
  bool exited_ = false;
};

// Runs a parameter line: /C runs its command and ends, /K runs it and then every line of
// standard input until its end or EXIT. Returns the status of the last command; the status of
// the first command that failed goes to *firstFailure when given.
int RunCommandProcessor(const Parameters& parameters, Environment environment,
                        int* firstFailure = nullptr);

// `classwright cmd`: the command processor on a parameter line ("/c SET A=1 & echo done"), in
// the DOS world of this process, as a session would run it. Returns its exit status; a line
// without /C or /K gives a message and 1.
int runCommandProcessor(const std::string& parameters);

}  // namespace cmd

/*
 * Runs command lines: the parser splits a line, runLine decides from the last status which
 * commands are due, and run hands each to a builtin or to startProgram. Every result goes through
 * setStatus, which feeds both the next joiner and the first failure. SET changes the environment
 * that later commands search for PATH and pass to their programs. RunCommandProcessor drives one
 * Processor over the parameter command and then, in Stay mode, over standard input until its end
 * or an EXIT.
 */
#include "platform/dos/cmd/processor.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/dos/cmd/arguments.h"
#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/cmd/hostprocess.h"
#include "platform/dos/cmd/programs.h"
#include "platform/dos/currentdir.h"
#include "platform/dos/environment.h"

namespace cmd {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  return text;
}

// Folds only a to upper case, so b must already be in capitals, as the builtin table is.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

// Flushing standard output first keeps earlier ECHO text ahead of the message when both streams go
// to the same place.
void Message(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "CMD: %s\n", text.c_str());
  std::fflush(stderr);
}

void Print(std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

using Builtin = int (Processor::*)(std::string_view);

std::string Prompt() {
  ULONG disk = 0, map = 0;
  BYTE directory[CCHMAXPATH];
  ULONG length = sizeof directory;
  if (DosQueryCurrentDisk(&disk, &map) != NO_ERROR ||
      DosQueryCurrentDir(0, directory, &length) != NO_ERROR)
    return "[]";
  // Disk numbers start at 1 for A, so 3 gives 'A' + 3 - 1 = 'C'. The queried directory has no
  // leading backslash, hence the one added here.
  return std::string("[") + static_cast<char>('A' + disk - 1) + ":\\" +
         reinterpret_cast<const char*>(directory) + "]";
}

}  // namespace

int Processor::runLine(std::string_view line) {
  std::vector<Command> commands;
  std::string error;
  // The whole line is parsed before anything runs, so a syntax error near its end also stops the
  // commands before it.
  if (!ParseCommandLine(line, &commands, &error)) {
    Message("syntax error: " + error);
    setStatus(1);
    return status_;
  }
  for (const Command& command : commands) {
    // Joiners are taken left to right without precedence, and a skipped command leaves status_
    // alone. In "a && b || c" a failing a skips b, and c still sees the failure and runs.
    bool due = command.joiner == Joiner::First || command.joiner == Joiner::Always ||
               (command.joiner == Joiner::IfSuccess && status_ == 0) ||
               (command.joiner == Joiner::IfFailure && status_ != 0);
    if (due) setStatus(run(command.text));
    if (exited_) break;
  }
  return status_;
}

void Processor::setStatus(int status) {
  status_ = status;
  // Zeros do not settle it: statuses 0, 2, 0, 5 leave 2 here and 5 in status_.
  if (firstFailure_ == 0) firstFailure_ = status;
}

int Processor::run(const std::string& text) {
  struct Entry {
    const char* word;
    Builtin builtin;
  };
  static constexpr std::array<Entry, 3> kBuiltins = {
      Entry{"SET", &Processor::setCommand}, Entry{"ECHO", &Processor::echoCommand},
      Entry{"EXIT", &Processor::exitCommand}};
  std::string_view view = text;
  std::size_t end = 0;
  while (end < view.size() && !Blank(view[end])) ++end;
  // Only a blank ends the word, so "SET=1" is taken as a program name. For "ECHO  hi" with two
  // blanks, the rest is " hi".
  for (const Entry& entry : kBuiltins) {
    if (!SameWord(view.substr(0, end), entry.word)) continue;
    // One blank separates the word from its text; ECHO keeps any further ones.
    std::string_view rest = end < view.size() ? view.substr(end + 1) : std::string_view();
    return (this->*entry.builtin)(rest);
  }
  return startProgram(text);
}

int Processor::setCommand(std::string_view arguments) {
  arguments = TrimLeft(arguments);
  if (arguments.empty()) {
    for (const std::string& entry : environment_.entries()) Print(entry);
    return 0;
  }
  std::size_t equals = arguments.find('=');
  // Without "=", equals is npos and the name is the whole text. Blanks before "=" are dropped but
  // those after it belong to the value: "A = 1" sets A to " 1".
  std::string_view name = arguments.substr(0, equals);
  while (!name.empty() && Blank(name.back())) name.remove_suffix(1);
  if (name.empty()) {
    Message("SET: a name is missing before \"=\"");
    return 1;
  }
  if (equals == std::string_view::npos) {
    std::optional<std::string> value = environment_.find(name);
    if (!value) {
      Message("SET: " + std::string(name) + " is not set");
      return 1;
    }
    Print(std::string(name) + "=" + *value);
    return 0;
  }
  // The first "=" splits, so "A=b=c" gives A the value "b=c". "SET A=" passes an empty value,
  // which removes A and succeeds even if it was not set.
  environment_.set(name, arguments.substr(equals + 1));
  return 0;
}

int Processor::echoCommand(std::string_view arguments) {
  Print(arguments);
  return 0;
}

int Processor::exitCommand(std::string_view arguments) {
  arguments = TrimLeft(arguments);
  // A plain EXIT hands on the status of the last command that ran.
  int status = status_;
  if (!arguments.empty()) {
    auto [end, failure] =
        std::from_chars(arguments.data(), arguments.data() + arguments.size(), status);
    // The number must fill the whole text and fit an int. "EXIT 3x" fails with 1 and does not end
    // the processor, so the commands after it go on.
    if (failure != std::errc() || end != arguments.data() + arguments.size()) {
      Message("EXIT: \"" + std::string(arguments) + "\" is not a number");
      return 1;
    }
  }
  exited_ = true;
  return status;
}

int Processor::startProgram(const std::string& text) {
  std::vector<std::string> arguments = SplitArguments(text);
  if (arguments.empty() || arguments[0].empty()) {
    Message("no program named in \"" + text + "\"");
    return 1;
  }
  Program program;
  // PATH comes from this processor's own environment, so an earlier SET PATH takes effect here.
  APIRET rc = FindProgram(arguments[0], environment_.find("PATH").value_or(""), &program);
  if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) {
    Message("program not found: " + arguments[0]);
    return 1;
  }
  if (rc != NO_ERROR) {
    Message(arguments[0] + " is not a valid program path (error " + std::to_string(rc) + ")");
    return 1;
  }
  // The program sees its full DOS path as argv[0], whatever was typed. This must come before the
  // arguments are moved into the command, and later messages use program.dosPath for that reason.
  arguments[0] = program.dosPath;
  HostCommand command{program.hostPath, std::move(arguments),
                      ChildEnvironment(environment_.entries()), CurrentHostDirectory()};
  // The child writes straight to the shared descriptors, so buffered text must go out first to
  // keep the order.
  std::fflush(stdout);
  std::fflush(stderr);
  HostOutcome outcome = RunHostProcess(command);
  if (outcome.startError == ENOEXEC) {
    Message(program.dosPath + " cannot be run: it is not a program of this host");
    return 1;
  }
  if (outcome.startError != 0) {
    Message(program.dosPath + " cannot be run: " + std::strerror(outcome.startError));
    return 1;
  }
  return outcome.status;
}

int RunCommandProcessor(const Parameters& parameters, Environment environment,
                        int* firstFailure) {
  Processor processor(std::move(environment));
  auto ended = [&] {
    if (firstFailure != nullptr) *firstFailure = processor.firstFailure();
    return processor.status();
  };
  if (!parameters.command.empty()) processor.runLine(parameters.command);
  // "/C" with nothing after it ends here with status 0.
  if (parameters.mode == Mode::Once || processor.exited()) return ended();
  const bool interactive = ::isatty(STDIN_FILENO) == 1;
  std::string line;
  while (true) {
    if (interactive) {
      std::fputs(Prompt().c_str(), stdout);
      std::fflush(stdout);
    }
    if (!std::getline(std::cin, line)) break;
    // Lines that end in CR LF would otherwise leave the CR in the last argument or value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    processor.runLine(line);
    if (processor.exited()) break;
  }
  return ended();
}

int runCommandProcessor(const std::string& parameters) {
  Parameters parsed;
  std::string error;
  if (!ParseParameters(parameters, &parsed, &error)) {
    Message(error);
    return 1;
  }
  return RunCommandProcessor(parsed, Environment(DosEnvironmentList()));
}

}  // namespace cmd

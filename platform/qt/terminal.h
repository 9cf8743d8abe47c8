// Sessions in a terminal window: the session's program (a DOS path, resolved to its host
// file) runs in a maximised terminal with the DOS environment and in the current DOS
// directory, and the window stays open after the program ends until a person presses Enter.
// The terminal is the program named by CLASSWRIGHT_TERMINAL, else x-terminal-emulator, else
// xterm; it is started as a program with its arguments, never through a shell command line
// built from the texts, so the session's inputs cannot change what runs.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace qtdriver {

struct TerminalCommand {
  QString program;          // the terminal
  QStringList arguments;    // its options, then -e and the command
  QString workingDirectory;
  QStringList environment;  // NAME=VALUE
};

// The command that runs the session, or an error text when the program cannot be found.
bool terminalCommand(const std::string& program, const std::string& inputs,
                     TerminalCommand* command, std::string* error);
// Starts the terminal; FALSE with an error text when it could not be started.
bool openTerminal(const std::string& program, const std::string& inputs, std::string* error);

}  // namespace qtdriver

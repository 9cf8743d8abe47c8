#include "platform/qt/terminal.h"

#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/environment.h"
#include "platform/dos/path.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qtdriver {
namespace {

// Runs the command given as its arguments with nothing but the DOS environment (the
// NAME=VALUE arguments before it), then keeps the window open.
const char* const kKeepOpen =
    "/usr/bin/env -i \"$@\"; status=$?; printf '\\n[The session ended with status %s. Press "
    "Enter to close this window.]' \"$status\"; read -r _";
// Runs the program with its one parameter line, which it splits itself.
const char* const kRunProgram = "exec \"$0\" \"$1\"";

// The terminal to use and the options that maximise it.
bool chooseTerminal(QString* program, QStringList* options) {
  QString chosen = qEnvironmentVariable("CLASSWRIGHT_TERMINAL");
  if (!chosen.isEmpty()) {
    *program = QStandardPaths::findExecutable(chosen);
  } else {
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
      QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
      if (!found.isEmpty()) {
        *program = found;
        break;
      }
    }
  }
  if (program->isEmpty()) return false;
  QString base = QFileInfo(*program).fileName();
  if (base == QLatin1String("xterm") || base == QLatin1String("uxterm"))
    *options = {QStringLiteral("-maximized")};
  else if (base == QLatin1String("gnome-terminal") || base == QLatin1String("xfce4-terminal") ||
           base == QLatin1String("konsole") || base == QLatin1String("mate-terminal"))
    *options = {QStringLiteral("--maximize")};
  return true;
}

}  // namespace

bool terminalCommand(const std::string& program, const std::string& inputs,
                     TerminalCommand* command, std::string* error) {
  DosResolvedPath resolved;
  if (DosResolvePath(program.c_str(), &resolved) != NO_ERROR || !resolved.exists ||
      resolved.isDirectory) {
    *error = "the program " + program + " cannot be found";
    return false;
  }
  QStringList options;
  if (!chooseTerminal(&command->program, &options)) {
    *error = "no terminal program: set CLASSWRIGHT_TERMINAL or install xterm";
    return false;
  }
  // The terminal runs with the host's environment (it needs the display); the program gets
  // the DOS environment and the platform's entries only.
  command->arguments = options;
  command->arguments << QStringLiteral("-e") << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                     << QString::fromLatin1(kKeepOpen) << QStringLiteral("classwright-session");
  for (const std::string& entry : cmd::ChildEnvironment(DosEnvironmentList()))
    command->arguments << QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
  command->arguments << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                     << QString::fromLatin1(kRunProgram) << QString::fromStdString(resolved.hostPath)
                     << QString::fromLatin1(inputs.data(), static_cast<qsizetype>(inputs.size()));
  command->workingDirectory = QString::fromStdString(cmd::CurrentHostDirectory());
  command->environment = QProcess::systemEnvironment();
  return true;
}

bool openTerminal(const std::string& program, const std::string& inputs, std::string* error) {
  TerminalCommand command;
  if (!terminalCommand(program, inputs, &command, error)) return false;
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  process.setWorkingDirectory(command.workingDirectory);
  process.setEnvironment(command.environment);
  if (!process.startDetached()) {
    *error = "the terminal " + command.program.toStdString() + " could not be started";
    return false;
  }
  return true;
}

}  // namespace qtdriver

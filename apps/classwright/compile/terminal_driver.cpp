/*
 * Turns message boxes into single lines on a stream and runs each started session at once, keeping
 * its result until the caller takes it.
 */
#include "apps/classwright/compile/terminal_driver.h"

#include <ostream>
#include <utility>

namespace compile {

std::string MessageBoxLine(const std::string& title, const std::string& text) {
  std::string line = title;
  if (!line.empty()) line += line.back() == '.' ? " " : ": ";
  bool lineEnd = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      lineEnd = true;
      continue;
    }
    // The blank waits for the next character, so line ends at the close add nothing: title "Error"
    // with text "\nNo file\r\nfound\n" gives "Error: No file found".
    if (lineEnd && !line.empty() && line.back() != ' ') line += ' ';
    lineEnd = false;
    line += c;
  }
  return line;
}

TerminalDriver::TerminalDriver(std::ostream& messages, int sessionOutput)
    : NullDriver(nullptr, false), messages_(messages), sessionOutput_(sessionOutput) {}

ULONG TerminalDriver::messageBox(const pm::MessageBoxRequest& request) {
  messages_ << MessageBoxLine(request.title, request.text) << std::endl;
  return NullDriver::messageBox(request);
}

APIRET TerminalDriver::sessionStarted(const std::string& program, const std::string& inputs) {
  // A session that could not run is told by the compile, with the reason.
  sessions_.push_back(RunForegroundSession(program, inputs, sessionOutput_));
  return NO_ERROR;
}

// Leaves the list empty, so results of one compile are not taken for the next one's.
std::vector<ForegroundRun> TerminalDriver::takeSessions() { return std::exchange(sessions_, {}); }

}  // namespace compile

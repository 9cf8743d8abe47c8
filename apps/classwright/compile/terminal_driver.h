// The window system's driver of `classwright compile`: headless like the null driver, but a
// message box is one line on a stream (standard error) and a started session runs in the
// foreground with its output on a descriptor (standard output) before the start returns.
#pragma once

#include "apps/classwright/compile/foreground_session.h"
#include "platform/pm/null_driver.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace compile {

// A message box as one line: the title, then the text with each run of line ends as one
// blank. A title that ends in a full stop ("Compilation error.") is followed by a blank, any
// other by a colon and a blank; without a title the line is the text.
std::string MessageBoxLine(const std::string& title, const std::string& text);

class TerminalDriver : public pm::NullDriver {
 public:
  TerminalDriver(std::ostream& messages, int sessionOutput);

  // Answered as on the null driver: the scripted answer, else the default button.
  ULONG messageBox(const pm::MessageBoxRequest& request) override;
  APIRET sessionStarted(const std::string& program, const std::string& inputs) override;

  // The sessions that ran since the last call, in their order.
  std::vector<ForegroundRun> takeSessions();

 private:
  std::ostream& messages_;
  int sessionOutput_;
  std::vector<ForegroundRun> sessions_;
};

}  // namespace compile

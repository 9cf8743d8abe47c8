// The syntax of the command processor's lines: the /C or /K switch of its parameter line, and
// commands joined by "&" (always), "&&" (after a success) and "||" (after a failure). Double
// quotes protect the joiners inside them; every other character is the commands' own text,
// so a lone "|", ">" or ";" means nothing here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cmd {

enum class Joiner { First, Always, IfSuccess, IfFailure };

struct Command {
  Joiner joiner = Joiner::First;  // how it joins the command before it
  std::string text;               // without the blanks around it
};

// The commands of a line; a blank line has none. False and *error when a joiner lacks the
// command before or after it.
bool ParseCommandLine(std::string_view line, std::vector<Command>* commands, std::string* error);

enum class Mode {
  Once,  // /C: run the command, then end
  Stay,  // /K: run the command, then read more lines from standard input
};

struct Parameters {
  Mode mode = Mode::Stay;
  std::string command;
};

// "/C text" or "/K text" (either case); a blank line stays for input. False and *error for
// anything else.
bool ParseParameters(std::string_view line, Parameters* parameters, std::string* error);

}  // namespace cmd

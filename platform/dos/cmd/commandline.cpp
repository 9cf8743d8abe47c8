/*
 * Splits a line into trimmed commands with their joiners, and a parameter line into its switch and
 * command. Both parsers scan views of the caller's text and copy out only the finished pieces.
 * ParseCommandLine gathers into a local list and checks it for gaps first, so a failed parse
 * leaves *commands as it was.
 */
#include "platform/dos/cmd/commandline.h"

namespace cmd {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

// Error messages name the joiner beside a gap, which is never First, so the default stands for
// Always alone.
const char* JoinerText(Joiner joiner) {
  switch (joiner) {
    case Joiner::IfSuccess: return "&&";
    case Joiner::IfFailure: return "||";
    default: return "&";
  }
}

}  // namespace

bool ParseCommandLine(std::string_view line, std::vector<Command>* commands, std::string* error) {
  std::vector<Command> parsed;
  Joiner joiner = Joiner::First;
  std::size_t start = 0;
  bool quoted = false;
  auto finish = [&](std::size_t end) {
    parsed.push_back(Command{joiner, std::string(Trim(line.substr(start, end - start)))});
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // An unclosed quote lasts to the end of the line, so any joiner after it is plain text.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    Joiner next;
    std::size_t width = 1;
    if (c == '&') {
      next = Joiner::Always;
      if (i + 1 < line.size() && line[i + 1] == '&') next = Joiner::IfSuccess, width = 2;
    } else if (c == '|' && i + 1 < line.size() && line[i + 1] == '|') {
      next = Joiner::IfFailure, width = 2;
    } else {
      continue;
    }
    finish(i);
    joiner = next;
    // In "a&&b" the joiner is at 1 with width 2: i moves to 2, start to 3, and the loop's own step
    // goes on at "b".
    i += width - 1;
    start = i + 1;
  }
  finish(line.size());

  // A blank line is no error. Clearing it here also means that an empty first command below has a
  // parsed[1] to name.
  if (parsed.size() == 1 && parsed[0].text.empty()) parsed.clear();
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i].text.empty()) continue;
    const Joiner around = i == 0 ? parsed[1].joiner : parsed[i].joiner;
    *error = std::string("a command is missing ") + (i == 0 ? "before" : "after") + " \"" +
             JoinerText(around) + "\"";
    return false;
  }
  *commands = std::move(parsed);
  return true;
}

bool ParseParameters(std::string_view line, Parameters* parameters, std::string* error) {
  std::string_view text = Trim(line);
  if (text.empty()) {
    *parameters = Parameters{Mode::Stay, ""};
    return true;
  }
  if (text.size() < 2 || text[0] != '/') {
    *error = "the parameters must begin with /C or /K";
    return false;
  }
  char letter = text[1];
  // No blank is needed after the letter: "/cecho hi" gives Once and "echo hi".
  if (letter != 'c' && letter != 'C' && letter != 'k' && letter != 'K') {
    *error = std::string("unknown switch /") + letter + ": the parameters must begin with /C or /K";
    return false;
  }
  *parameters = Parameters{letter == 'c' || letter == 'C' ? Mode::Once : Mode::Stay,
                           std::string(Trim(text.substr(2)))};
  return true;
}

}  // namespace cmd

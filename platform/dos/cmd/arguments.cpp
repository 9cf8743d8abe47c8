/*
 * Scans the text from left to right, building one argument at a time; blanks end it unless a quote
 * is open, "" gives an empty argument, and an unclosed quote runs to the end.
 */
#include "platform/dos/cmd/arguments.h"

namespace cmd {

std::vector<std::string> SplitArguments(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && blank(text[i])) ++i;
    if (i == n) break;
    std::string argument;
    bool quoted = false;
    while (i < n && (quoted || !blank(text[i]))) {
      char c = text[i];
      if (c == '\\') {
        std::size_t run = 0;
        while (i < n && text[i] == '\\') ++run, ++i;
        if (i < n && text[i] == '"') {
          // Three backslashes before a quote leave one, and the odd one makes the quote literal.
          argument.append(run / 2, '\\');
          if (run % 2 == 1) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(run, '\\');
        }
      } else if (c == '"') {
        quoted = !quoted;
        ++i;
      } else {
        argument += c;
        ++i;
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace cmd

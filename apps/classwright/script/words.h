// The words of a script line: split on blanks; "double quotes" group a word (with the
// escapes \" and \\ and \n inside); # outside quotes starts a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError for an unclosed quote, an unknown escape, or a control byte in the line
// (other than a tab or the CR of a CR LF line end): a NUL would cut a word short unseen.
std::vector<std::string> splitWords(std::string_view line);

// The text with its control bytes written as \xNN, so that an error message never carries
// them raw.
std::string printable(std::string_view text);

}  // namespace script

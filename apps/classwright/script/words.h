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

// Throws ScriptError for an unclosed quote or an unknown escape.
std::vector<std::string> splitWords(std::string_view line);

}  // namespace script

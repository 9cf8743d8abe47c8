// Splits a command's text into an argument vector by the rules of the C runtime: blanks
// separate, double quotes group (and are dropped), 2n backslashes before a quote give n
// backslashes and the quote groups, 2n+1 give n backslashes and a literal quote; other
// backslashes stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cmd {

std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace cmd

// Texts as the journal and the script show them: in double quotes, with \" \\ and \n.
#pragma once

#include <string>
#include <string_view>

namespace pm {

std::string quoted(std::string_view text);

}  // namespace pm

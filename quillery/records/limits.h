// The limits that the page records and the settings pages share.
#pragma once

#include <cstddef>

// A description, a parameter text or a list item's text: at most this many characters.
inline constexpr std::size_t kDescriptionLimit = 4095;

// The order of titles as people read them: letter case does not count (ASCII letters), and a
// run of digits counts as its number, so "Item 2" comes before "Item 10". Titles that differ
// only in case or in leading zeros still get a fixed order: fewer leading zeros first, then
// the bytes.
#pragma once

#include <string_view>

// Negative when a comes first, positive when b does, 0 only for equal titles.
int WpsCompareTitlesNaturally(std::string_view a, std::string_view b);

// sortname: the record comparison of a class tree's view. Two records compare by the titles
// of their objects without regard to ASCII letter case; a missing record compares equal.
#pragma once

#include "platform/pm/pmdef.h"

// The difference of the first pair of characters that differ (negative when p1's title sorts
// first), 0 for equal titles.
SHORT EXPENTRY sortname(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);

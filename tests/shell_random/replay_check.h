// Whether a seed gives the same script whatever the machine's load: the seed runs twice, each
// time in a fresh process of this program, the second time on one processor beside busy
// processes that take most of it, and the two scripts must be the same byte for byte.
#pragma once

#include <cstdint>
#include <string>

// Prints where the scripts part when they do; true when they are the same and both runs ended
// alike.
bool ReplaysUnderLoad(const std::string& program, std::uint64_t seed, int steps);

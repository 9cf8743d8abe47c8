// The class tree as data: the 40 system classes whose folders a class tree holds, in the
// order in which they are created, each with the class whose folder holds it.
#pragma once

#include <span>

struct ClassTreeEntry {
  const char* title;   // the class name, the title of its folder
  const char* holder;  // the class whose folder holds it; null for the class tree folder
};

inline constexpr int kClassTreeFolders = 40;

// Every holder comes before the classes it holds.
std::span<const ClassTreeEntry> ClassTreeEntries();

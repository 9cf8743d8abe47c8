// The class tree of the system classes as the tests expect it (and as the tree benchmark
// builds it by hand): each class with the class whose folder holds it, outermost first.
#pragma once

#include <vector>

struct ExpectedFolder {
  const char* title;
  const char* holder;  // null: the class tree folder itself
};
extern const std::vector<ExpectedFolder> kExpectedTree;

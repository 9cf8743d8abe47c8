// The class as it was last released: the OIDL file that clients were compiled against, read
// with the reader that the import uses, kept for its release order and versions.
#pragma once

#include <memory>
#include <string>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

struct ReleasedClass {
  std::string file;  // as it was named: a host path or a DOS path
  std::string text;  // what the definition's views point into
  ClassDefinition definition;

  ReleasedClass() = default;
  ReleasedClass(const ReleasedClass&) = delete;
  ReleasedClass& operator=(const ReleasedClass&) = delete;
};

// Reads a host or DOS path; null when it cannot be read or is no valid class definition,
// with the reasons among the problems.
std::unique_ptr<ReleasedClass> ReadReleasedClass(const std::string& file,
                                                 ImportProblems* problems);

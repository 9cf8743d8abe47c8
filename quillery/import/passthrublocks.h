// A passthru block that a reader found, put on its page: the first block of a page is kept as
// it is; a second one placed alike is joined to it, one placed otherwise is left out, each
// with a warning, since a page holds one block.
#pragma once

#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

// `page` counts from 0; `target` is the binding file as the messages name it ("C.H").
void AddPassthruBlock(int page, std::string_view target, LONG precede, std::string_view text,
                      int line, ClassDefinition* definition, ImportProblems* problems);

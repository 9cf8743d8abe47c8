// A notebook with full tables (10,240 new methods, 10,240 overrides, 10,240 variables,
// 20,480 release order entries), held in its slots as open pages hold them: what the OIDL
// benchmarks write and read.
#pragma once

#include "tests/quillery/test_notebook.h"

// Fills the notebook's slots with the records of a class with full tables.
void FillSlots(TestNotebook* notebook);

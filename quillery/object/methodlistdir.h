// Where the method-list files lie: the directory in which WPOBJECT.MTH is found.
#pragma once

#include <string>

struct ClassNotebookData;

// Searches WPOBJECT.MTH in the current directory, then along PATH: the directory of the first
// one found, cut at its last backslash ("C:\SOM\WPOBJECT.MTH" gives "C:\SOM", "D:\WPOBJECT.MTH"
// gives "D:"), or "C:\" when none is found.
std::string LocateMethodListDirectory();

// The opening of a notebook's settings locates the directory each time. A compile or a check
// in a run that has not opened them yet locates it the same way, so that the include table
// and the ancestors' method-list files are read from where the pages would read them. True.
bool LocateMethodListDirectoryOnce(ClassNotebookData& notebook);

// Where the method-list files lie: the directory in which WPOBJECT.MTH is found.
#pragma once

#include <string>

// Searches WPOBJECT.MTH in the current directory, then along PATH: the directory of the first
// one found, cut at its last backslash ("C:\SOM\WPOBJECT.MTH" gives "C:\SOM", "D:\WPOBJECT.MTH"
// gives "D:"), or "C:\" when none is found.
std::string LocateMethodListDirectory();

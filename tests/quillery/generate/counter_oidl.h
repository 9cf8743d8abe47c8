// The OIDL file of the example class Counter, which the tests build in several ways.
#pragma once

// The OIDL file of the class Counter, with "\n" line ends.
inline const char* const kCounterOidl = R"(#*******************************************************************
# INCLUDE SECTION.
#*******************************************************************
#*******************************************************************
# Include parent's class interface file.
#*******************************************************************

include <wpobject.sc>

#*******************************************************************
# CLASS SECTION.
#*******************************************************************

class:Counter,
      file stem = counter,
      function prefix = cnt_,
      major version = 1,
      minor version = 1,
      local;

/*
A counter.
*/

#*******************************************************************
# PARENT CLASS SECTION.
#*******************************************************************

parent:WPObject;

#*******************************************************************
# RELEASE ORDER SECTION.
#*******************************************************************

release order: Increment, count;

#*******************************************************************
# PASSTHRU *.H SECTION.
#*******************************************************************

passthru: C.H, before;

#include <os2.h>

endpassthru;

#*******************************************************************
# DATA SECTION.
#*******************************************************************

data:

int count, private;

#*******************************************************************
# METHODS SECTION.
#*******************************************************************

methods:

void Increment(), public, method, offset;

override wpInitData;

)";


// The OIDL files of two classes of the writer's tests beside the Counter (counter_oidl.h): the
// Counter with every section and option (the class EverySection of makeoidl_test.cpp), and the
// Counter with only its include, class and parent pages filled.
#pragma once

// With "\n" line ends.
inline const char* const kEverySectionOidl = R"(#*******************************************************************
# INCLUDE SECTION.
#*******************************************************************
#*******************************************************************
# Include parent's class interface file.
#*******************************************************************

include <wpobject.sc>

#*******************************************************************
# Include metaclass interface file.
#*******************************************************************

include <mcounter.sc>

#*******************************************************************
# Include ancestor interface file(s).
#*******************************************************************

include <somobject.sc>

include <wpabs.sc>

#*******************************************************************
# CLASS SECTION.
#*******************************************************************

class:Counter,
      file stem = counter,
      external stem = xcounter,
      external prefix = xcnt_,
      class prefix = cls_,
      major version = 1,
      minor version = 1,
      classinit = CounterInit,
      global;

/*
A counter.
It counts. */ stays
*/

#*******************************************************************
# METACLASS SECTION.
#*******************************************************************

metaclass:M_Counter;

/*
Its metaclass.
*/

#*******************************************************************
# PARENT CLASS SECTION.
#*******************************************************************

parent:WPObject;

/*
The parent.
*/

#*******************************************************************
# RELEASE ORDER SECTION.
#*******************************************************************

release order: Increment, count;

#*******************************************************************
# PASSTHRU *.H SECTION.
#*******************************************************************

passthru: C.H, after;

#include <os2.h>

endpassthru;

#*******************************************************************
# PASSTHRU *.CS2 SECTION.
#*******************************************************************

passthru: C.CS2, before;

line one
line two

endpassthru;

#*******************************************************************
# DATA SECTION.
#*******************************************************************

data:

int count, internal, private, public, class;

/*
How many.
*/

char* name;

#*******************************************************************
# METHODS SECTION.
#*******************************************************************

methods:

void Increment(ULONG by), public, private, method, procedure, offset, name lookup, class;

/*
Adds.
*/

-- comment();

override wpInitData, public, private, class;

/*
Sets up.
*/

override wpUnInitData;

)";

// What remains when OnlyIncludeClassParent has emptied the other pages. A section without content
// is left out together with its heading, so no empty release order, passthru, data or methods
// block appears. In the class statement each attribute without a value loses its line, and "local"
// stays because its flag is still set, which also makes it the item that takes the closing
// semicolon. The comparison is byte for byte after Dos() has converted the line ends, so the blank
// line after the parent statement belongs to the expected text and an editor must not trim it.
inline const char* const kOnlyIncludeClassParentOidl = R"(#*******************************************************************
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
      local;

#*******************************************************************
# PARENT CLASS SECTION.
#*******************************************************************

parent:WPObject;

)";

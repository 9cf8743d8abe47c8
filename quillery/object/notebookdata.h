// The instance data of a class notebook and the class data through which it is found.
//
// The block is created cleared with the object. Text fields are terminated and their widths
// include the terminator; a longer value is cut to the width less one (SetDataText).
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/dos/os2def.h"
#include "platform/som/som.h"
#include "quillery/object/recordslots.h"

class WPObject;

inline constexpr int kChainEntries = 256;
inline constexpr int kChainVisits = 255;  // entries that a derivation may set

struct ClassNotebookData {
  CHAR notebookId[8];
  LONG somVersionFlag;                      // not 0 for SOM V1.0
  CHAR methodListDirectory[256];            // where WPOBJECT.MTH was found
  CHAR ancestorChain[kChainEntries][13];    // method-list file names, nearest first
  CHAR ownMethodListFile[13];
  CHAR parentClassName[256];
  CHAR notebookDirectory[256];
  CHAR classPrefix[256];
  RecordSlots slots;
  ParentMethodList* parentMethodList;
};

// The class data of ClassNotebook, filled by its class-creation function: the parent's method
// table and the token of the instance data above.
struct ClassNotebookCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
extern ClassNotebookCClassDataStructure _ClassNotebookCClassData;

// The instance data of a class notebook; null (after the SOM error) for any other object.
ClassNotebookData* ClassNotebookGetData(WPObject* somSelf);

// The records find a notebook's instance data through the token in the class data, which the
// class's creation function fills in. A program that links the records and loads the class
// from its module holds a copy of the class data of its own: it takes the token from the
// class object before it reaches a notebook's records.
void ClassNotebookTakeDataToken(SOMClass* notebookClass);

// Copies a value into a text field, cut to the field's width less one; nothing beyond the
// field is touched.
template <std::size_t Width>
void SetDataText(CHAR (&field)[Width], std::string_view value) {
  std::size_t length = value.size() < Width - 1 ? value.size() : Width - 1;
  if (length) std::memmove(field, value.data(), length);
  std::memset(field + length, 0, Width - length);
}

// The text of a field as a view, up to its terminator or its width.
template <std::size_t Width>
std::string_view DataText(const CHAR (&field)[Width]) {
  return std::string_view(field, strnlen(field, Width));
}

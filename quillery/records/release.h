// The release order list (P08): "(Method) " or "(Data) " followed by a derived name.
#pragma once

#include <string_view>

#include "platform/dos/os2def.h"
#include "quillery/records/columns.h"

class WPObject;

inline constexpr ULONG kReleaseOrderSlots = 20480;

struct ReleaseOrderList {
  TextColumn<kReleaseOrderSlots> entries;  // an empty text ends a list that is not full
};

// The name that a method declaration or a variable's type and name gives in the release order
// (and that a method of a user class's method-list file overrides by): the text after its
// first blank, less one leading asterisk; a text without a blank is its own name. Always a
// tail of the text.
inline std::string_view DerivedName(std::string_view typeName) {
  std::size_t blank = typeName.find(' ');
  if (blank == std::string_view::npos) return typeName;
  std::string_view name = typeName.substr(blank + 1);
  if (!name.empty() && name.front() == '*') name.remove_prefix(1);
  return name;
}

// The name an entry gives in the OIDL file: the entry without its "(Method) " prefix when its
// second character is "M", else without its "(Data) " prefix; null when nothing follows the
// prefix.
inline PCSZ ReleaseEntryName(PCSZ entry) {
  std::size_t prefix = entry[1] == 'M' ? 9 : 7;
  for (std::size_t i = 0; i < prefix; ++i)
    if (entry[i] == '\0') return nullptr;
  return entry + prefix;
}

BOOL getrels1(WPObject* somSelf, ReleaseOrderList* list);
BOOL putrels1(WPObject* somSelf, ReleaseOrderList* list);

void ReleaseRecord(NotebookMemory& memory, ReleaseOrderList& list);

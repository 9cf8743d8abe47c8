// Control ids of Class Section page 1 (dialog template 10), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace class1_ids {
inline constexpr USHORT kFrame = 10;  // the template's id
inline constexpr USHORT kClassNameGroup = 106;
inline constexpr USHORT kClassNameLabel = 107;
inline constexpr USHORT kClassNameField = 108;
inline constexpr USHORT kStemsGroup = 102;
inline constexpr USHORT kFileStemLabel = 101;
inline constexpr USHORT kFileStemField = 104;
inline constexpr USHORT kExternalStemLabel = 103;
inline constexpr USHORT kExternalStemField = 105;
inline constexpr USHORT kPrefixesGroup = 109;
inline constexpr USHORT kNoPrefixButton = 117;
inline constexpr USHORT kFunctionPrefixButton = 113;
inline constexpr USHORT kExternalPrefixButton = 114;
inline constexpr USHORT kFunctionPrefixField = 115;
inline constexpr USHORT kExternalPrefixField = 116;
}  // namespace class1_ids

// Control ids of the Include page (dialog template 4), named once for its dialog template, its
// page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace include1_ids {
inline constexpr USHORT kFrame = 4;  // the template's id
inline constexpr USHORT kParentGroup = 71;
inline constexpr USHORT kParentLabel = 72;
inline constexpr USHORT kParentField = 73;
inline constexpr USHORT kMetaclassGroup = 74;
inline constexpr USHORT kMetaclassLabel = 75;
inline constexpr USHORT kMetaclassField = 76;
inline constexpr USHORT kAncestorGroup = 77;
inline constexpr USHORT kAncestorLabel = 78;
inline constexpr USHORT kAncestorField = 79;
inline constexpr USHORT kAddButton = 80;
inline constexpr USHORT kDeleteButton = 81;
inline constexpr USHORT kRootLabel = 82;
inline constexpr USHORT kAncestorList = 83;
}  // namespace include1_ids

// Control ids of the Data page (dialog template 60), named once for its dialog template, its
// page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace data1_ids {
inline constexpr USHORT kFrame = 700;
inline constexpr USHORT kDataGroup = 701;
inline constexpr USHORT kTypeNameLabel = 702;
inline constexpr USHORT kTypeName = 703;
inline constexpr USHORT kPrivate = 704;
inline constexpr USHORT kPublic = 705;
inline constexpr USHORT kInternal = 706;
inline constexpr USHORT kClass = 707;
inline constexpr USHORT kDescriptionLabel = 712;
inline constexpr USHORT kDescription = 713;
inline constexpr USHORT kVariableListLabel = 714;
inline constexpr USHORT kVariableList = 715;
inline constexpr USHORT kAddButton = 716;
inline constexpr USHORT kDeleteButton = 717;
inline constexpr USHORT kClearButton = 718;
}  // namespace data1_ids

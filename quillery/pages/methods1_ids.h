// Control ids of the New Methods page (dialog template 70), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace methods1_ids {
inline constexpr USHORT kFrame = 800;
inline constexpr USHORT kMethodsGroup = 801;
inline constexpr USHORT kUnnamed = 0xFFFF;  // the invisible group boxes, which nothing addresses
inline constexpr USHORT kTypeNameLabel = 802;
inline constexpr USHORT kTypeName = 803;
inline constexpr USHORT kParametersLabel = 804;
inline constexpr USHORT kParameters = 805;
inline constexpr USHORT kDescriptionLabel = 806;
inline constexpr USHORT kDescription = 807;
inline constexpr USHORT kPublic = 808;
inline constexpr USHORT kPrivate = 809;
inline constexpr USHORT kMethod = 812;
inline constexpr USHORT kProcedure = 813;
inline constexpr USHORT kOffset = 815;
inline constexpr USHORT kNameLookup = 816;
inline constexpr USHORT kClass = 817;
inline constexpr USHORT kPrefixLabel = 102;
inline constexpr USHORT kPrefix = 825;
inline constexpr USHORT kAddButton = 818;
inline constexpr USHORT kDeleteButton = 819;
inline constexpr USHORT kMethodListLabel = 820;
inline constexpr USHORT kMethodList = 821;
inline constexpr USHORT kClearButton = 822;
}  // namespace methods1_ids

// Control ids of the Overridden Methods page (dialog template 71), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace methods2_ids {
inline constexpr USHORT kFrame = 850;
inline constexpr USHORT kOverridesGroup = 851;
inline constexpr USHORT kNameLabel = 852;
inline constexpr USHORT kName = 853;
inline constexpr USHORT kKnownListLabel = 854;
inline constexpr USHORT kKnownList = 855;
inline constexpr USHORT kDescriptionLabel = 856;
inline constexpr USHORT kDescription = 857;
inline constexpr USHORT kPublic = 858;
inline constexpr USHORT kPrivate = 859;
inline constexpr USHORT kClass = 860;
inline constexpr USHORT kPrefixLabel = 867;
inline constexpr USHORT kPrefix = 868;
inline constexpr USHORT kAddButton = 861;
inline constexpr USHORT kDeleteButton = 862;
inline constexpr USHORT kOverrideListLabel = 863;
inline constexpr USHORT kOverrideList = 865;
inline constexpr USHORT kClearButton = 866;
}  // namespace methods2_ids

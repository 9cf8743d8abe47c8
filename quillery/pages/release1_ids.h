// Control ids of the Release Order page (dialog template 20), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace release1_ids {
inline constexpr USHORT kFrame = 300;
inline constexpr USHORT kReleaseGroup = 301;
inline constexpr USHORT kMethodLabel = 302;
inline constexpr USHORT kDataLabel = 303;
inline constexpr USHORT kMethodList = 304;
inline constexpr USHORT kDataList = 305;
inline constexpr USHORT kAddButton = 306;
inline constexpr USHORT kRemoveButton = 307;
inline constexpr USHORT kReleaseLabel = 310;
inline constexpr USHORT kReleaseList = 312;
}  // namespace release1_ids

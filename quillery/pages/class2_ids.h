// Control ids of Class Section page 2 (dialog template 11), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace class2_ids {
inline constexpr USHORT kFrame = 11;  // the template's id
inline constexpr USHORT kVersionsGroup = 200;
inline constexpr USHORT kMajorVersionLabel = 201;
inline constexpr USHORT kMinorVersionLabel = 202;
inline constexpr USHORT kMajorVersionField = 203;
inline constexpr USHORT kMinorVersionField = 204;
inline constexpr USHORT kBindingsGroup = 205;
inline constexpr USHORT kGlobalButton = 206;
inline constexpr USHORT kLocalButton = 207;
inline constexpr USHORT kInitFunctionGroup = 208;
inline constexpr USHORT kInitFunctionLabel = 209;
inline constexpr USHORT kInitFunctionField = 210;
}  // namespace class2_ids

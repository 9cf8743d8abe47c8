// Control ids of Class Section page 3 (dialog template 12), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace class3_ids {
inline constexpr USHORT kFrame = 12;  // the template's id
inline constexpr USHORT kDescriptionGroup = 251;
inline constexpr USHORT kDescriptionField = 252;
}  // namespace class3_ids

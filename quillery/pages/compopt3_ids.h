// Control ids of Compiler Options page 3 (dialog template 3), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace compopt3_ids {
inline constexpr USHORT kFrame = 3;  // the template's id
inline constexpr USHORT kOptionsGroup = 21;
// The check boxes of the flags in record order.
inline constexpr USHORT kSuppressWarnings = 22;
inline constexpr USHORT kVerifyReleaseOrder = 23;
inline constexpr USHORT kDisplayVersion = 24;
inline constexpr USHORT kPragmas = 25;
}  // namespace compopt3_ids

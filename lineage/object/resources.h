// The ids of the Lineage module's resources.
#pragma once

#include "platform/dos/os2def.h"

inline constexpr ULONG kClassTreeIcon = 2;
inline constexpr ULONG kProductInfoMenu = 28700;  // a separator, item 28700
inline constexpr ULONG kProductInfoItem = 28700;  // "~Product Information"
inline constexpr ULONG kProductInfoDialog = 1;

// The ids of the Lore module's resources and of its menu items.
#pragma once

#include "platform/dos/os2def.h"

inline constexpr ULONG kLorebookIcon = 1;
inline constexpr ULONG kClassHelpMenu = 1;       // item 1 "Help for ~SOM Classes", checked
inline constexpr ULONG kProductInfoMenu = 28700;  // a separator, item 28700 "~Product Information"
inline constexpr ULONG kClassHelpItem = 1;
inline constexpr ULONG kProductInfoItem = 28700;
inline constexpr ULONG kProductInfoDialog = 1;

// The ids of the Quillery module's own resources beside the page dialogs.
#pragma once

#include "platform/dos/os2def.h"

inline constexpr ULONG kClassNotebookIcon = 1;
inline constexpr ULONG kCompileMenu = 1;      // item 1 "Com~pile"
inline constexpr ULONG kProductInfoMenu = 2;  // a separator, item 2 "Product ~Information"
inline constexpr ULONG kCompileItem = 1;
inline constexpr ULONG kProductInfoItem = 2;
inline constexpr ULONG kProductInfoDialog = 999;

// Control ids of Compiler Options page 1 (dialog template 1), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace compopt1_ids {
inline constexpr USHORT kFrame = 1;  // the template's id
inline constexpr USHORT kDirectoriesGroup = 1;
inline constexpr USHORT kCompilerLabel = 2;
inline constexpr USHORT kCompilerField = 3;
inline constexpr USHORT kIncludeLabel = 4;
inline constexpr USHORT kIncludeField = 5;
inline constexpr USHORT kOutputLabel = 8;
inline constexpr USHORT kOutputField = 9;
inline constexpr USHORT kBufferSizesGroup = 10;
inline constexpr USHORT kCommentBufferLabel = 11;
inline constexpr USHORT kCommentBufferField = 12;
inline constexpr USHORT kStringSpaceLabel = 13;
inline constexpr USHORT kStringSpaceField = 14;
inline constexpr USHORT kOidlFileGroup = 15;
inline constexpr USHORT kOidlFileLabel = 16;
inline constexpr USHORT kOidlFileField = 17;
inline constexpr USHORT kV10Button = 18;
inline constexpr USHORT kV20Button = 19;
}  // namespace compopt1_ids

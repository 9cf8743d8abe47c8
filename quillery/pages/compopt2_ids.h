// Control ids of Compiler Options page 2 (dialog template 2), named once for its dialog
// template, its page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace compopt2_ids {
inline constexpr USHORT kFrame = 2;  // the template's id
inline constexpr USHORT kEmittersGroup = 41;
inline constexpr USHORT kV10Group = 101;
inline constexpr USHORT kV20Group = 76;

// The check boxes of the emitter flags in record order, and the label beside each: SOM V1.0
// *.C, *.H, *.IH, *.PH, *.DEF, *.SC, *.PSC, *.CS2; SOM V2.0 *.C, *.H, *.IH, *.XC, *.XH, *.XIH,
// *.DEF, *.IR.
inline constexpr USHORT kV10Boxes[8] = {42, 43, 44, 45, 46, 47, 48, 49};
inline constexpr USHORT kV10Labels[8] = {50, 51, 52, 53, 54, 55, 56, 57};
inline constexpr USHORT kV20Boxes[8] = {58, 59, 60, 61, 62, 63, 64, 65};
inline constexpr USHORT kV20Labels[8] = {67, 68, 69, 70, 71, 72, 73, 74};
}  // namespace compopt2_ids

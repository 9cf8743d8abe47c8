// Control ids of the Notes page (dialog template 90), named once for its dialog template, its
// page module and its tests.
#pragma once

#include "platform/dos/os2def.h"

namespace notes_ids {
inline constexpr USHORT kFrame = 90;  // the template's id
inline constexpr USHORT kNotesGroup = 900;
inline constexpr USHORT kNotesField = 901;
}  // namespace notes_ids

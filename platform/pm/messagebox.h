// The buttons and answers of message boxes.
#pragma once

#include "platform/pm/pmdef.h"

#include <optional>
#include <string_view>
#include <vector>

namespace pm {

// The buttons of a message box style, left to right (MBID_ values).
std::vector<ULONG> messageBoxButtons(ULONG style);
// The default button: the one MB_DEFBUTTON2/3 names, else the first.
ULONG messageBoxDefault(ULONG style);
// What Escape answers: Cancel where the box has it, else the default button.
ULONG messageBoxEscape(const std::vector<ULONG>& buttons, ULONG defaultButton);
// "OK", "YES", ... for an MBID_ value.
const char* answerName(ULONG mbid);
// The MBID_ of an answer name, in any letter case ("yes" -> MBID_YES).
std::optional<ULONG> answerFromName(std::string_view name);

}  // namespace pm

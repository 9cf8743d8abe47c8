// Dialog template 3: Compiler Options page 3. Four switches of the compiler run, one below the
// other.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// The ids 22 to 25 are repeated in kBoxes of compopt3.cpp, where their position is the flag
// number: id 24 is flag 2. An id changed here must change there too. WS_GROUP on 22 and on Help
// bounds the arrow keys to the four switches.
const DialogItem kItems[] = {
    {WC_STATIC, 21, "Miscellaneous Options (optional)", 6, 90, 282, 72, kGroupBox},
    {WC_BUTTON, 22, "Suppress warning messages", 16, 138, 200, 10, kCheck | WS_GROUP},
    {WC_BUTTON, 23, "Verify all release-order entries", 16, 124, 200, 10, kCheck},
    {WC_BUTTON, 24, "Display version", 16, 110, 200, 10, kCheck},
    {WC_BUTTON, 25, "Generate IBM C Set/2 pragmas", 16, 96, 200, 10, kCheck},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kCompopt3Dialog = {3, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

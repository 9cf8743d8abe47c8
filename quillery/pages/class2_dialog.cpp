// Dialog template 11: Class Section page 2. The version numbers at the top, the link bindings
// context in the middle, the class initialization function at the bottom.
#include "quillery/pages/pages.h"

namespace {

// Lays out the page as a table of controls, whose ids class2.cpp uses to fill and read them.
constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
// No WS_TABSTOP here: only the first button of the group adds it, and the arrow keys move within
// the group.
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// The order of the items is the tab order, and each WS_GROUP starts a group that runs to the next
// one. Global and Local therefore exclude each other, and the function name field ends their
// group. Heights count from the bottom, so the major version at 136 stands above the minor at 120.
const DialogItem kItems[] = {
    {WC_STATIC, 200, "Versions (optional)", 6, 112, 282, 50, kGroupBox},
    {WC_STATIC, 201, "Major version number", 16, 136, 90, 8, kLabel},
    {WC_ENTRYFIELD, 203, "Major Version", 112, 136, 60, 8, kEntry | WS_GROUP},
    {WC_STATIC, 202, "Minor version number", 16, 120, 90, 8, kLabel},
    {WC_ENTRYFIELD, 204, "Minor Version", 112, 120, 60, 8, kEntry},
    {WC_STATIC, 205, "Link Bindings Context (optional)", 6, 64, 282, 44, kGroupBox},
    {WC_BUTTON, 206, "Global", 16, 86, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, 207, "Local", 16, 72, 60, 10, kRadio},
    {WC_STATIC, 208, "Class Initialization Function (optional)", 6, 18, 282, 42, kGroupBox},
    {WC_STATIC, 209, "Function name", 16, 34, 60, 8, kLabel},
    {WC_ENTRYFIELD, 210, "Function Name", 82, 34, 196, 8, kEntry | WS_GROUP},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kClass2Dialog = {11, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

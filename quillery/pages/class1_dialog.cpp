// Dialog template 10: Class Section page 1. The class name at the top, the two stems below it,
// the prefixes with their radio buttons at the bottom.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// The three radio buttons follow one another, so that they form one group; the prefix fields
// beside two of them come after the group.
const DialogItem kItems[] = {
    {WC_STATIC, 106, "Class Name (required)", 6, 128, 282, 34, kGroupBox},
    {WC_STATIC, 107, "Class name", 16, 138, 60, 8, kLabel},
    {WC_ENTRYFIELD, 108, "Class Name", 96, 138, 182, 8, kEntry | WS_GROUP},
    {WC_STATIC, 102, "Stems (optional)", 6, 80, 282, 44, kGroupBox},
    {WC_STATIC, 101, "File stem", 16, 102, 60, 8, kLabel},
    {WC_ENTRYFIELD, 104, "Stem Name", 96, 102, 182, 8, kEntry | WS_GROUP},
    {WC_STATIC, 103, "External stem", 16, 88, 60, 8, kLabel},
    {WC_ENTRYFIELD, 105, "Stem Name", 96, 88, 182, 8, kEntry},
    {WC_STATIC, 109, "Prefixes (optional)", 6, 18, 282, 58, kGroupBox},
    {WC_BUTTON, 117, "None", 16, 56, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, 113, "Function prefix", 16, 42, 76, 10, kRadio},
    {WC_BUTTON, 114, "External prefix", 16, 28, 76, 10, kRadio},
    {WC_ENTRYFIELD, 115, "Function Prefix", 96, 43, 182, 8, kEntry | WS_GROUP},
    {WC_ENTRYFIELD, 116, "External Prefix", 96, 29, 182, 8, kEntry},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kClass1Dialog = {10, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

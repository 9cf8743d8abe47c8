// Dialog template 60: the Data page. The editor of one instance variable (type and name,
// kind, class flag, description) on the left, the variable list on the right.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kStatic = WS_VISIBLE | SS_TEXT | DT_LEFT;
// A click on an automatic radio button clears the others of its group, so the user's choice leaves
// one kind set.
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

// Item order forms the groups: WS_GROUP on Internal opens the radio group and WS_GROUP on Class
// ends it, so Class can be combined with whichever kind is set. BS_DEFAULT lets Enter in the entry
// field press Add, and BS_NOPOINTERFOCUS leaves the focus where it was when a button is clicked
// with the mouse.
const DialogItem kItems[] = {
    {WC_STATIC, 701, "Data (optional)", 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
    {WC_STATIC, 702, "Instance variable type & name", 25, 144, 95, 8, kStatic},
    {WC_ENTRYFIELD, 703, nullptr, 20, 136, 106, 6,
     WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL},
    {WC_BUTTON, 706, "Internal", 32, 117, 36, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, 704, "Private", 32, 105, 36, 10, kRadio},
    {WC_BUTTON, 705, "Public", 32, 93, 30, 10, kRadio},
    {WC_BUTTON, 707, "Class", 80, 105, 30, 10,
     WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {WC_STATIC, 712, "Description", 51, 79, 38, 8, kStatic},
    {WC_MLE, 713, nullptr, 18, 24, 114, 54,
     WS_VISIBLE | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL},
    {WC_BUTTON, 716, "Add", 130, 108, 34, 14, kButton | WS_GROUP | BS_DEFAULT | BS_NOPOINTERFOCUS},
    {WC_STATIC, 714, "Variable list", 204, 144, 36, 8, kStatic},
    {WC_LISTBOX, 715, nullptr, 168, 24, 110, 120, WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL},
    {WC_BUTTON, 717, "Delete", 129, 84, 34, 14, kButton | BS_NOPOINTERFOCUS},
    {WC_BUTTON, 718, "Clear", 54, 0, 40, 14, kButton | BS_NOPOINTERFOCUS},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton},
};

}  // namespace

// 60 numbers the template only; data1.cpp knows the page as 18.
const DialogTemplate kData1Dialog = {60, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

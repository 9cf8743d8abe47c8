// The Overridden Methods page (dialog template 71).
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP;
// The fields scroll sideways, so their width on the page does not bound the length of a name or
// prefix.
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
// Without LS_MULTIPLESEL a list holds at most one selected item, so the first selection that
// ListSelection asks for is the whole selection. LS_HORZSCROLL makes names wider than the box
// readable.
constexpr ULONG kList = WS_VISIBLE | LS_HORZSCROLL;
// A click posts WM_SYSCOMMAND and does not move the focus. AddOverride therefore sends the prefix
// field's EN_KILLFOCUS itself and reads the name and description straight from their controls.
constexpr ULONG kButton = WS_VISIBLE | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_NOPOINTERFOCUS;

// Add is not the default button here.
const DialogItem kItems[] = {
    {WC_STATIC, 851, "Overridden Methods (optional)", 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
    {WC_STATIC, 852, "Overridden method name", 30, 147, 81, 7, kLabel},
    {WC_ENTRYFIELD, 853, nullptr, 13, 139, 131, 6, kEntry},
    {WC_STATIC, 854, "Known parent methods", 36, 126, 74, 8, kLabel},
    {WC_LISTBOX, 855, nullptr, 12, 72, 132, 57, kList},
    {WC_STATIC, 856, "Description", 54, 61, 38, 8, kLabel},
    {WC_MLE, 857, nullptr, 12, 24, 134, 36, WS_VISIBLE | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL},
    {WC_BUTTON, 858, "Public", 183, 143, 30, 10,
     WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 859, "Private", 221, 143, 36, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, 860, "Class", 176, 129, 30, 10,
     WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
    {WC_STATIC, 867, "Prefix", 214, 129, 18, 8, kLabel},
    {WC_ENTRYFIELD, 868, nullptr, 235, 131, 44, 6, kEntry | WS_GROUP},
    {WC_BUTTON, 861, "Add", 174, 111, 34, 14, kButton},
    {WC_BUTTON, 862, "Delete", 228, 111, 34, 14, kButton},
    {WC_STATIC, 863, "Overridden method list", 179, 98, 73, 8, kLabel},
    {WC_LISTBOX, 865, nullptr, 156, 24, 126, 74, kList},
    {WC_BUTTON, 866, "Clear", 54, 0, 40, 14, kButton},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton},
};

}  // namespace

// Position and size equal those of kMethods1Dialog, so the two method pages fill the same area of
// the notebook.
const DialogTemplate kMethods2Dialog = {71, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

// The New Methods page (dialog template 70).
#include "quillery/pages/pages.h"

namespace {

constexpr USHORT kUnnamed = 0xFFFF;  // the invisible group boxes, which nothing addresses

constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP;
// ES_AUTOSCROLL lets the text run past the visible width, which the prefix field needs: it is 44
// units wide but takes a much longer text.
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kEditor = WS_VISIBLE | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL;
// WS_GROUP starts a new group, and an automatic radio button clears the others of its own group.
// The second button of each pair goes without it, so Public and Private exclude each other but
// leave Method and Procedure alone.
constexpr ULONG kFirstRadio = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
// BS_SYSCOMMAND makes a button post WM_SYSCOMMAND, where PageProcedure looks for it, instead of
// WM_COMMAND, which WinDefDlgProc answers by dismissing the dialog. With BS_NOPOINTERFOCUS a click
// leaves the focus in the field being edited.
constexpr ULONG kButton = WS_VISIBLE | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_NOPOINTERFOCUS;

// Positions count from the lower left corner, in dialog units. The outer box starts at 18 and is
// 144 high, so it ends at 162, inside the page's 164; Clear and Help, 14 high from 0, fit below
// it.
const DialogItem kItems[] = {
    {WC_STATIC, 801, "New Methods (optional)", 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
    // Behind the three radio pairs.
    {WC_STATIC, kUnnamed, nullptr, 167, 146, 102, 15, SS_GROUPBOX},
    {WC_STATIC, kUnnamed, nullptr, 167, 134, 102, 16, SS_GROUPBOX},
    {WC_STATIC, kUnnamed, nullptr, 167, 122, 102, 16, SS_GROUPBOX},
    {WC_STATIC, 802, "New method type & name", 34, 143, 81, 7, kLabel},
    {WC_ENTRYFIELD, 803, nullptr, 14, 135, 128, 6, kEntry},
    {WC_STATIC, 804, "New method parameters", 36, 120, 79, 8, kLabel},
    {WC_MLE, 805, nullptr, 12, 78, 132, 41, kEditor},
    {WC_STATIC, 806, "Description", 54, 66, 38, 8, kLabel},
    {WC_MLE, 807, nullptr, 12, 24, 132, 41, kEditor},
    {WC_BUTTON, 808, "Public", 173, 146, 30, 10, kFirstRadio},
    {WC_BUTTON, 809, "Private", 215, 146, 36, 10, kRadio},
    {WC_BUTTON, 812, "Method", 173, 134, 34, 10, kFirstRadio},
    {WC_BUTTON, 813, "Procedure", 215, 134, 44, 10, kRadio},
    {WC_BUTTON, 815, "Offset", 173, 122, 29, 10, kFirstRadio},
    {WC_BUTTON, 816, "Name lookup", 215, 122, 52, 10, kRadio},
    {WC_BUTTON, 817, "Class", 174, 111, 30, 10,
     WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
    {WC_STATIC, 102, "Prefix", 212, 111, 19, 8, kLabel},
    {WC_ENTRYFIELD, 825, nullptr, 234, 113, 44, 6, kEntry | WS_GROUP},
    {WC_BUTTON, 818, "Add", 174, 95, 34, 14, kButton | BS_DEFAULT},
    {WC_BUTTON, 819, "Delete", 228, 95, 34, 14, kButton},
    {WC_STATIC, 820, "New method list", 192, 85, 55, 8, kLabel},
    {WC_LISTBOX, 821, nullptr, 156, 24, 122, 59, WS_VISIBLE | LS_HORZSCROLL},
    {WC_BUTTON, 822, "Clear", 54, 0, 40, 14, kButton},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton},
};

}  // namespace

const DialogTemplate kMethods1Dialog = {70, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

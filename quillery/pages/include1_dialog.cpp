// Dialog template 4: the Include page. The parent's and the metaclass's interface files at the
// top; below them the ancestor file to add, Add and Delete, and the ancestor file list.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kStatic = WS_VISIBLE | SS_TEXT | DT_LEFT;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

const DialogItem kItems[] = {
    {WC_STATIC, 71, "Parent Class *.SC Filename (required)", 6, 128, 282, 32, kGroupBox},
    {WC_STATIC, 72, "Parent filename", 18, 140, 64, 8, kStatic},
    {WC_ENTRYFIELD, 73, "Filename", 100, 140, 170, 8, kEntry},
    {WC_STATIC, 74, "Metaclass *.SC Filename (optional)", 6, 92, 282, 32, kGroupBox},
    {WC_STATIC, 75, "Metaclass filename", 18, 104, 64, 8, kStatic},
    {WC_ENTRYFIELD, 76, "Filename", 100, 104, 170, 8, kEntry},
    {WC_STATIC, 77, "Ancestor *.SC Filenames (optional)", 6, 18, 282, 70, kGroupBox},
    {WC_STATIC, 78, "Ancestor filename", 18, 66, 64, 8, kStatic},
    {WC_ENTRYFIELD, 79, "Filename", 18, 54, 110, 8, kEntry},
    {WC_BUTTON, 80, "Add", 18, 30, 40, 14, kButton | WS_GROUP | BS_DEFAULT},
    {WC_BUTTON, 81, "Delete", 66, 30, 40, 14, kButton},
    {WC_STATIC, 82, "Root", 140, 68, 20, 8, kStatic},
    {WC_LISTBOX, 83, "Filenames", 164, 24, 112, 52,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | LS_HORZSCROLL},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kInclude1Dialog = {4, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

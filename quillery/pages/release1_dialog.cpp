// Dialog template 20: the Release Order page. The class's new methods and its instance
// variables that are not yet in the release order on the left, the release order on the right,
// Add and Remove between them.
#include "quillery/pages/pages.h"

namespace {

constexpr ULONG kStatic = WS_VISIBLE | SS_TEXT | DT_LEFT;
constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;

const DialogItem kItems[] = {
    {WC_STATIC, 301, "Release Order (optional)", 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
    {WC_STATIC, 302, "Methods", 42, 144, 30, 8, kStatic},
    {WC_LISTBOX, 304, nullptr, 12, 90, 96, 54, kList | WS_GROUP},
    {WC_STATIC, 303, "Non-internal instance data", 18, 78, 84, 8, kStatic},
    {WC_LISTBOX, 305, nullptr, 12, 24, 96, 54, kList | WS_GROUP},
    {WC_BUTTON, 306, "Add", 120, 90, 40, 14, kButton | WS_GROUP},
    {WC_BUTTON, 307, "Remove", 120, 66, 40, 14, kButton},
    {WC_STATIC, 310, "Release Order", 198, 144, 51, 8, kStatic},
    {WC_LISTBOX, 312, nullptr, 168, 24, 114, 120, kList | WS_GROUP},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton | WS_GROUP},
};

}  // namespace

const DialogTemplate kRelease1Dialog = {20, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

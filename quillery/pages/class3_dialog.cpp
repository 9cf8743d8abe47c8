// Dialog template 12: Class Section page 3. The class's description fills the page.
#include "quillery/pages/pages.h"

namespace {

const DialogItem kItems[] = {
    {WC_STATIC, 251, "Description (optional)", 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
    {WC_MLE, 252, "Description", 14, 24, 266, 126,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL},
    {WC_BUTTON, 999, "Help", 6, 0, 40, 14,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND},
};

}  // namespace

const DialogTemplate kClass3Dialog = {12, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

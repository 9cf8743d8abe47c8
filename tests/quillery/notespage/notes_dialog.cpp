// Dialog template 90: the Notes page of the test build. One multi-line field fills the page.
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pagetable.h"

namespace {

const DialogItem kItems[] = {
    {WC_STATIC, 900, "Notes", 6, 18, 282, 144, kGroupBoxStyle},
    {WC_MLE, 901, "Notes", 14, 24, 266, 126, kEditorStyle | WS_TABSTOP | WS_GROUP},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kNotes1Dialog = {90, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems};

// Dialog template 12: Class Section page 3. The class's description fills the page.
#include "quillery/pages/class3_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace class3_ids;

const DialogItem kItems[] = {
    {WC_STATIC, kDescriptionGroup, "Description (optional)", 6, 18, 282, 144, kGroupBoxStyle},
    {WC_MLE, kDescriptionField, "Description", 14, 24, 266, 126,
     kEditorStyle | WS_TABSTOP | WS_GROUP},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kClass3Dialog = {12, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems, kFrame};

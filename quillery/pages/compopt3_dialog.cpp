// Dialog template 3: Compiler Options page 3. Four switches of the compiler run, one below the
// other.
#include "quillery/pages/compopt3_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace compopt3_ids;

// The group box spans y 90 to 162, and y grows upward, so the check boxes step down by 14 from 138
// to 96. WS_GROUP on the first box and on Help makes the four one group for the arrow keys.
const DialogItem kItems[] = {
    {WC_STATIC, kOptionsGroup, "Miscellaneous Options (optional)", 6, 90, 282, 72,
     kGroupBoxStyle},
    {WC_BUTTON, kSuppressWarnings, "Suppress warning messages", 16, 138, 200, 10,
     kCheckStyle | WS_GROUP},
    {WC_BUTTON, kVerifyReleaseOrder, "Verify all release-order entries", 16, 124, 200, 10,
     kCheckStyle},
    {WC_BUTTON, kDisplayVersion, "Display version", 16, 110, 200, 10, kCheckStyle},
    {WC_BUTTON, kPragmas, "Generate IBM C Set/2 pragmas", 16, 96, 200, 10, kCheckStyle},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

// The group box ends at x 288 and y 162, inside the 293 by 164 dialog.
const DialogTemplate kCompopt3Dialog = {3, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};

// Dialog template 11: Class Section page 2. The version numbers at the top, the link bindings
// context in the middle, the class initialization function at the bottom.
#include "quillery/pages/class2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace class2_ids;

// Dialog units count upward from the bottom edge, so a larger y is higher on the page: the boxes
// span 112 to 162, 64 to 108 and 18 to 60, 4 units apart. Global opens a group with WS_GROUP and
// Local must follow it directly, as the pair excludes each other only inside one group. The texts
// given to the entry fields are replaced when Create in class2.cpp shows the record's texts.
const DialogItem kItems[] = {
    {WC_STATIC, kVersionsGroup, "Versions (optional)", 6, 112, 282, 50, kGroupBoxStyle},
    {WC_STATIC, kMajorVersionLabel, "Major version number", 16, 136, 90, 8, kLabelStyle},
    {WC_ENTRYFIELD, kMajorVersionField, "Major Version", 112, 136, 60, 8,
     kEntryStyle | WS_GROUP},
    {WC_STATIC, kMinorVersionLabel, "Minor version number", 16, 120, 90, 8, kLabelStyle},
    {WC_ENTRYFIELD, kMinorVersionField, "Minor Version", 112, 120, 60, 8, kEntryStyle},
    {WC_STATIC, kBindingsGroup, "Link Bindings Context (optional)", 6, 64, 282, 44,
     kGroupBoxStyle},
    {WC_BUTTON, kGlobalButton, "Global", 16, 86, 60, 10, kRadioStyle | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, kLocalButton, "Local", 16, 72, 60, 10, kRadioStyle},
    {WC_STATIC, kInitFunctionGroup, "Class Initialization Function (optional)", 6, 18, 282, 42,
     kGroupBoxStyle},
    {WC_STATIC, kInitFunctionLabel, "Function name", 16, 34, 60, 8, kLabelStyle},
    {WC_ENTRYFIELD, kInitFunctionField, "Function Name", 82, 34, 196, 8,
     kEntryStyle | WS_GROUP},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

// The frame is 293 wide, which leaves 5 units to the right of the group boxes, as they end at 6 +
// 282 = 288.
const DialogTemplate kClass2Dialog = {11, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems, kFrame};

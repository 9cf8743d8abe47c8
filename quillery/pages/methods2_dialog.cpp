// The Overridden Methods page (dialog template 71).
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace methods2_ids;

// Add is not the default button here.
const DialogItem kItems[] = {
    {WC_STATIC, kOverridesGroup, "Overridden Methods (optional)", 6, 18, 282, 144,
     kGroupBoxStyle},
    {WC_STATIC, kNameLabel, "Overridden method name", 30, 146, 81, 8, kTopLabelStyle},
    {WC_ENTRYFIELD, kName, nullptr, 13, 137, 131, 6, kEntryStyle},
    {WC_STATIC, kKnownListLabel, "Known parent methods", 36, 125, 74, 8, kTopLabelStyle},
    {WC_LISTBOX, kKnownList, nullptr, 12, 72, 132, 53, kListStyle},
    {WC_STATIC, kDescriptionLabel, "Description", 54, 61, 38, 8, kTopLabelStyle},
    {WC_MLE, kDescription, nullptr, 12, 24, 134, 36, kEditorStyle},
    {WC_BUTTON, kPublic, "Public", 183, 143, 30, 10, kRadioStyle | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, kPrivate, "Private", 221, 143, 36, 10, kRadioStyle | WS_TABSTOP},
    {WC_BUTTON, kClass, "Class", 176, 129, 30, 10, kCheckStyle | WS_GROUP},
    {WC_STATIC, kPrefixLabel, "Prefix", 212, 129, 18, 8, kTopLabelStyle},
    {WC_ENTRYFIELD, kPrefix, nullptr, 235, 131, 44, 6, kEntryStyle | WS_GROUP},
    {WC_BUTTON, kAddButton, "Add", 174, 111, 34, 14, kQuietButtonStyle},
    {WC_BUTTON, kDeleteButton, "Delete", 228, 111, 34, 14, kQuietButtonStyle},
    {WC_STATIC, kOverrideListLabel, "Overridden method list", 179, 98, 73, 8, kTopLabelStyle},
    {WC_LISTBOX, kOverrideList, nullptr, 156, 24, 126, 74, kListStyle},
    {WC_BUTTON, kClearButton, "Clear", 54, 0, 40, 14, kQuietButtonStyle},
    HelpButtonItem(kQuietButtonStyle),
};

}  // namespace

// Builds the Overridden Methods page from its control table, at the same position and size as the
// New Methods page. Public opens a radio group that Private joins, and WS_GROUP on Class ends it,
// so the order of these three items matters. The known methods' list stands on the left and the
// overrides' list on the right, ending at x 282, inside the group box's edge at 288. A control
// that is moved or widened must stay within 293 by 164.
const DialogTemplate kMethods2Dialog = {71, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};

// Dialog template 60: the Data page. The editor of one instance variable (type and name,
// kind, class flag, description) on the left, the variable list on the right.
#include "quillery/pages/data1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace data1_ids;

// The order here, not the ids, sets the keyboard order: Internal (706) comes before Private (704)
// and Public (705). WS_GROUP on Internal opens the radio group and WS_GROUP on Class closes it, so
// the class flag stays independent of the kind. BS_NOPOINTERFOCUS leaves the focus where it was
// when Add, Delete or Clear is clicked. Clear sits at y 0, below the group box that starts at y
// 18.
const DialogItem kItems[] = {
    {WC_STATIC, kDataGroup, "Data (optional)", 6, 18, 282, 144, kGroupBoxStyle},
    {WC_STATIC, kTypeNameLabel, "Instance variable type & name", 25, 145, 95, 8, kLabelStyle},
    {WC_ENTRYFIELD, kTypeName, nullptr, 20, 136, 106, 6, kEntryStyle},
    {WC_BUTTON, kInternal, "Internal", 32, 117, 36, 10, kRadioStyle | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, kPrivate, "Private", 32, 105, 36, 10, kRadioStyle},
    {WC_BUTTON, kPublic, "Public", 32, 93, 30, 10, kRadioStyle},
    {WC_BUTTON, kClass, "Class", 80, 105, 30, 10, kCheckStyle | WS_GROUP},
    {WC_STATIC, kDescriptionLabel, "Description", 51, 79, 38, 8, kLabelStyle},
    {WC_MLE, kDescription, nullptr, 18, 24, 114, 54, kEditorStyle | WS_TABSTOP},
    {WC_BUTTON, kAddButton, "Add", 130, 108, 34, 14,
     kButtonStyle | WS_GROUP | BS_DEFAULT | BS_NOPOINTERFOCUS},
    {WC_STATIC, kVariableListLabel, "Variable list", 204, 144, 36, 8, kLabelStyle},
    {WC_LISTBOX, kVariableList, nullptr, 168, 24, 110, 120, kListStyle | WS_TABSTOP},
    {WC_BUTTON, kDeleteButton, "Delete", 129, 84, 34, 14, kButtonStyle | BS_NOPOINTERFOCUS},
    {WC_BUTTON, kClearButton, "Clear", 54, 0, 40, 14, kButtonStyle | BS_NOPOINTERFOCUS},
    HelpButtonItem(kButtonStyle),
};

}  // namespace

// The template number is 60 but the frame's id is 700, so the two are not interchangeable.
const DialogTemplate kData1Dialog = {60, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems, kFrame};

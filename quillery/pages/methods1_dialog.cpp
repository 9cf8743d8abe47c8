// The New Methods page (dialog template 70).
#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace methods1_ids;

// Lays out the New Methods page as a table of controls and wraps it in a template. This style
// opens a radio pair: WS_GROUP starts a new group, so that choosing Procedure clears Method but
// leaves Public and Offset alone. The second button of a pair has plain kRadioStyle and must
// directly follow its first. Class carries WS_GROUP too, which closes the last pair after Name
// lookup.
constexpr ULONG kFirstRadio = kRadioStyle | WS_GROUP | WS_TABSTOP;

const DialogItem kItems[] = {
    {WC_STATIC, kMethodsGroup, "New Methods (optional)", 6, 18, 282, 144, kGroupBoxStyle},
    // Behind the three radio pairs.
    {WC_STATIC, kUnnamed, nullptr, 167, 146, 102, 15, SS_GROUPBOX},
    {WC_STATIC, kUnnamed, nullptr, 167, 134, 102, 16, SS_GROUPBOX},
    {WC_STATIC, kUnnamed, nullptr, 167, 122, 102, 16, SS_GROUPBOX},
    {WC_STATIC, kTypeNameLabel, "New method type & name", 34, 145, 81, 8, kTopLabelStyle},
    {WC_ENTRYFIELD, kTypeName, nullptr, 14, 135, 128, 6, kEntryStyle},
    {WC_STATIC, kParametersLabel, "New method parameters", 36, 120, 79, 8, kTopLabelStyle},
    {WC_MLE, kParameters, nullptr, 12, 78, 132, 41, kEditorStyle},
    {WC_STATIC, kDescriptionLabel, "Description", 54, 66, 38, 8, kTopLabelStyle},
    {WC_MLE, kDescription, nullptr, 12, 24, 132, 41, kEditorStyle},
    {WC_BUTTON, kPublic, "Public", 173, 146, 30, 10, kFirstRadio},
    {WC_BUTTON, kPrivate, "Private", 215, 146, 36, 10, kRadioStyle},
    {WC_BUTTON, kMethod, "Method", 173, 134, 34, 10, kFirstRadio},
    {WC_BUTTON, kProcedure, "Procedure", 215, 134, 44, 10, kRadioStyle},
    {WC_BUTTON, kOffset, "Offset", 173, 122, 29, 10, kFirstRadio},
    {WC_BUTTON, kNameLookup, "Name lookup", 215, 122, 52, 10, kRadioStyle},
    {WC_BUTTON, kClass, "Class", 174, 111, 30, 10, kCheckStyle | WS_GROUP},
    {WC_STATIC, kPrefixLabel, "Prefix", 212, 111, 19, 8, kTopLabelStyle},
    {WC_ENTRYFIELD, kPrefix, nullptr, 234, 113, 44, 6, kEntryStyle | WS_GROUP},
    {WC_BUTTON, kAddButton, "Add", 174, 95, 34, 14, kQuietButtonStyle | BS_DEFAULT},
    {WC_BUTTON, kDeleteButton, "Delete", 228, 95, 34, 14, kQuietButtonStyle},
    {WC_STATIC, kMethodListLabel, "New method list", 192, 85, 55, 8, kTopLabelStyle},
    {WC_LISTBOX, kMethodList, nullptr, 156, 24, 122, 59, kListStyle},
    {WC_BUTTON, kClearButton, "Clear", 54, 0, 40, 14, kQuietButtonStyle},
    HelpButtonItem(kQuietButtonStyle),
};

}  // namespace

// Positions count from the bottom left, so a larger y lies higher. The main group box starts at y
// 18 and is 144 high, ending at 162 within the page's 164; Clear and Help, at y 0 and 14 high, fit
// in the strip beneath it.
const DialogTemplate kMethods1Dialog = {70, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};

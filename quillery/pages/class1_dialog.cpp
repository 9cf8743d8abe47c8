// Dialog template 10: Class Section page 1. The class name at the top, the two stems below it,
// the prefixes with their radio buttons at the bottom.
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace class1_ids;

// The three radio buttons follow one another, so that they form one group; the prefix fields
// beside two of them come after the group.
const DialogItem kItems[] = {
    {WC_STATIC, kClassNameGroup, "Class Name (required)", 6, 128, 282, 34, kGroupBoxStyle},
    {WC_STATIC, kClassNameLabel, "Class name", 16, 138, 60, 8, kLabelStyle},
    {WC_ENTRYFIELD, kClassNameField, "Class Name", 96, 138, 182, 8, kEntryStyle | WS_GROUP},
    {WC_STATIC, kStemsGroup, "Stems (optional)", 6, 80, 282, 44, kGroupBoxStyle},
    {WC_STATIC, kFileStemLabel, "File stem", 16, 102, 60, 8, kLabelStyle},
    {WC_ENTRYFIELD, kFileStemField, "Stem Name", 96, 102, 182, 8, kEntryStyle | WS_GROUP},
    {WC_STATIC, kExternalStemLabel, "External stem", 16, 88, 60, 8, kLabelStyle},
    {WC_ENTRYFIELD, kExternalStemField, "Stem Name", 96, 88, 182, 8, kEntryStyle},
    {WC_STATIC, kPrefixesGroup, "Prefixes (optional)", 6, 18, 282, 58, kGroupBoxStyle},
    {WC_BUTTON, kNoPrefixButton, "None", 16, 56, 60, 10, kRadioStyle | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, kFunctionPrefixButton, "Function prefix", 16, 42, 76, 10, kRadioStyle},
    {WC_BUTTON, kExternalPrefixButton, "External prefix", 16, 28, 76, 10, kRadioStyle},
    {WC_ENTRYFIELD, kFunctionPrefixField, "Function Prefix", 96, 43, 182, 8,
     kEntryStyle | WS_GROUP},
    {WC_ENTRYFIELD, kExternalPrefixField, "External Prefix", 96, 29, 182, 8, kEntryStyle},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kClass1Dialog = {10, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kItems, kFrame};

// Dialog template 20: the Release Order page. The class's new methods and its instance
// variables that are not yet in the release order on the left, the release order on the right,
// Add and Remove between them.
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"
#include "quillery/pages/release1_ids.h"

namespace {

using namespace release1_ids;

constexpr ULONG kList = kListStyle | WS_TABSTOP | WS_GROUP;

const DialogItem kItems[] = {
    {WC_STATIC, kReleaseGroup, "Release Order (optional)", 6, 18, 282, 144, kGroupBoxStyle},
    {WC_STATIC, kMethodLabel, "Methods", 42, 144, 30, 8, kLabelStyle},
    {WC_LISTBOX, kMethodList, nullptr, 12, 90, 96, 54, kList},
    {WC_STATIC, kDataLabel, "Non-internal instance data", 18, 78, 84, 8, kLabelStyle},
    {WC_LISTBOX, kDataList, nullptr, 12, 24, 96, 54, kList},
    {WC_BUTTON, kAddButton, "Add", 120, 90, 40, 14, kButtonStyle | WS_GROUP},
    {WC_BUTTON, kRemoveButton, "Remove", 120, 66, 40, 14, kButtonStyle},
    {WC_STATIC, kReleaseLabel, "Release Order", 198, 144, 51, 8, kLabelStyle},
    {WC_LISTBOX, kReleaseList, nullptr, 168, 24, 114, 120, kList},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kRelease1Dialog = {20, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};

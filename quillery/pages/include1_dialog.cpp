// Dialog template 4: the Include page. The parent's and the metaclass's interface files at the
// top; below them the ancestor file to add, Add and Delete, and the ancestor file list.
#include "quillery/pages/include1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using namespace include1_ids;

constexpr ULONG kEntry = kEntryStyle | WS_GROUP;

const DialogItem kItems[] = {
    {WC_STATIC, kParentGroup, "Parent Class *.SC Filename (required)", 6, 128, 282, 32,
     kGroupBoxStyle},
    {WC_STATIC, kParentLabel, "Parent filename", 18, 140, 64, 8, kLabelStyle},
    {WC_ENTRYFIELD, kParentField, "Filename", 100, 140, 170, 8, kEntry},
    {WC_STATIC, kMetaclassGroup, "Metaclass *.SC Filename (optional)", 6, 92, 282, 32,
     kGroupBoxStyle},
    {WC_STATIC, kMetaclassLabel, "Metaclass filename", 18, 104, 64, 8, kLabelStyle},
    {WC_ENTRYFIELD, kMetaclassField, "Filename", 100, 104, 170, 8, kEntry},
    {WC_STATIC, kAncestorGroup, "Ancestor *.SC Filenames (optional)", 6, 18, 282, 70,
     kGroupBoxStyle},
    {WC_STATIC, kAncestorLabel, "Ancestor filename", 18, 66, 64, 8, kLabelStyle},
    {WC_ENTRYFIELD, kAncestorField, "Filename", 18, 54, 110, 8, kEntry},
    {WC_BUTTON, kAddButton, "Add", 18, 30, 40, 14, kButtonStyle | WS_GROUP | BS_DEFAULT},
    {WC_BUTTON, kDeleteButton, "Delete", 66, 30, 40, 14, kButtonStyle},
    {WC_STATIC, kRootLabel, "Root", 140, 68, 20, 8, kLabelStyle},
    {WC_LISTBOX, kAncestorList, "Filenames", 164, 24, 112, 52,
     kListStyle | WS_TABSTOP | WS_GROUP},
    HelpButtonItem(kButtonStyle | WS_GROUP),
};

}  // namespace

const DialogTemplate kInclude1Dialog = {4, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0,
                                        kItems, kFrame};

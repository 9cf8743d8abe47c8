// Dialog templates 30 and 40: the Metaclass page and the Parent Class page, one layout of a
// name field above a description editor. The two differ in their control ids and in the
// texts of the name's group box and label.
#include <array>

#include "quillery/pages/metapcls_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"

namespace {

using metapcls_ids::NamePageIds;

struct NamePageLayout {
  USHORT dialog;  // the template
  const NamePageIds& ids;
  PCSZ nameGroup;
  PCSZ nameLabel;
  SHORT nameLabelX;
};

constexpr NamePageLayout kMetaclassLayout{30, metapcls_ids::kMetaclass,
                                          "Metaclass Name (optional)", "Metaclass name", 72};
constexpr NamePageLayout kParentClassLayout{40, metapcls_ids::kParentClass,
                                            "Parent Class Name (required)", "Parent class name",
                                            66};

// The name label stands right against its field, so a text wider than its box grows away from it.
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_RIGHT;

using NamePageItems = std::array<DialogItem, 6>;

NamePageItems Items(const NamePageLayout& page) {
  const NamePageIds& id = page.ids;
  return {{
      {WC_STATIC, id.nameGroup, page.nameGroup, 6, 126, 282, 35, kGroupBoxStyle},
      {WC_STATIC, id.nameLabel, page.nameLabel, page.nameLabelX, 138, 60, 6, kLabel},
      {WC_ENTRYFIELD, id.nameField, nullptr, 138, 138, 96, 6, kEntryStyle | WS_GROUP},
      {WC_STATIC, id.descriptionGroup, "Description (optional)", 6, 18, 282, 96, kGroupBoxStyle},
      {WC_MLE, id.descriptionEditor, nullptr, 24, 30, 246, 70,
       kEditorStyle | WS_TABSTOP | WS_GROUP},
      HelpButtonItem(kButtonStyle | WS_GROUP),
  }};
}

// The items are filled as the module loads and read only when a page is made. The templates
// only point at them and are constant-initialised, so they are whole before the module's
// resource table, built as it loads, reads their ids.
const NamePageItems kMetaclassItems = Items(kMetaclassLayout);
const NamePageItems kParentClassItems = Items(kParentClassLayout);

constexpr DialogTemplate Template(const NamePageLayout& page, const NamePageItems& items) {
  return {page.dialog, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, items, page.ids.frame};
}

}  // namespace

constinit const DialogTemplate kMeta1Dialog = Template(kMetaclassLayout, kMetaclassItems);
constinit const DialogTemplate kPclass1Dialog = Template(kParentClassLayout, kParentClassItems);

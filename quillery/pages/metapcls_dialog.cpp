// Dialog templates 30 and 40: the Metaclass page and the Parent Class page, one layout of a
// name field above a description editor. The two differ in their control ids, which follow
// the id of the page's frame, and in the texts of the name's group box and label.
#include <array>

#include "quillery/pages/pages.h"

namespace {

struct NamePageLayout {
  USHORT dialog;  // the template
  USHORT frame;   // the frame's id; the page's controls are the five ids after it
  PCSZ nameGroup;
  PCSZ nameLabel;
  SHORT nameLabelX;
};

constexpr NamePageLayout kMetaclassLayout{30, 500, "Metaclass Name (optional)", "Metaclass name",
                                          72};
constexpr NamePageLayout kParentClassLayout{40, 300, "Parent Class Name (required)",
                                            "Parent class name", 66};

constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
// The name label stands right against its field, so a text wider than its box grows away from it.
constexpr ULONG kStatic = WS_VISIBLE | SS_TEXT | DT_RIGHT;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kEditor = WS_VISIBLE | WS_TABSTOP | WS_GROUP | MLS_WORDWRAP | MLS_BORDER |
                          MLS_VSCROLL;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND;

using NamePageItems = std::array<DialogItem, 6>;

NamePageItems Items(const NamePageLayout& page) {
  auto id = [&page](int offset) { return static_cast<USHORT>(page.frame + offset); };
  return {{
      {WC_STATIC, id(1), page.nameGroup, 6, 126, 282, 35, kGroupBox},
      {WC_STATIC, id(2), page.nameLabel, page.nameLabelX, 138, 60, 6, kStatic},
      {WC_ENTRYFIELD, id(3), nullptr, 138, 138, 96, 6, kEntry},
      {WC_STATIC, id(4), "Description (optional)", 6, 18, 282, 96, kGroupBox},
      {WC_MLE, id(5), nullptr, 24, 30, 246, 70, kEditor},
      {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton},
  }};
}

// The items are filled as the module loads and read only when a page is made. The templates
// only point at them and are constant-initialised, so they are whole before the module's
// resource table, built as it loads, reads their ids.
const NamePageItems kMetaclassItems = Items(kMetaclassLayout);
const NamePageItems kParentClassItems = Items(kParentClassLayout);

}  // namespace

constinit const DialogTemplate kMeta1Dialog = {
    kMetaclassLayout.dialog, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kMetaclassItems};
constinit const DialogTemplate kPclass1Dialog = {
    kParentClassLayout.dialog, nullptr, 19, 9, 293, 164, WS_VISIBLE, 0, kParentClassItems};

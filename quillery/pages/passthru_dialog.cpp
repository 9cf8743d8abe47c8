// Dialog templates 50 to 56: the seven Passthru pages, one layout of a group box holding the
// Precede and Follow buttons above the passthru editor. The pages differ in their ids, the
// binding file named in the group box and, on page 6, the frame's height.
#include <array>

#include "quillery/pages/pagedialog.h"
#include "quillery/pages/pages.h"
#include "quillery/pages/passthru_ids.h"

namespace {

using passthru_ids::PassthruIds;

struct PassthruLayout {
  USHORT dialog;
  SHORT frameHeight;
  PCSZ groupText;
};

constexpr PassthruLayout kLayouts[] = {
    {50, 164, "Passthru C.H (optional)"},   {51, 164, "Passthru C.PH (optional)"},
    {52, 164, "Passthru C.IH (optional)"},  {53, 164, "Passthru C.C (optional)"},
    {54, 164, "Passthru C.SC (optional)"},  {55, 165, "Passthru C.PSC (optional)"},
    {56, 164, "Passthru C.CS2 (optional)"},
};
static_assert(std::size(kLayouts) == std::size(passthru_ids::kPages));

using PassthruItems = std::array<DialogItem, 5>;

PassthruItems Items(const PassthruLayout& page, const PassthruIds& id) {
  return {{
      {WC_STATIC, id.group, page.groupText, 6, 18, 282, 144, kGroupBoxStyle},
      {WC_BUTTON, id.precede, "Precede #includes in binding file", 96, 138, 114, 10,
       kRadioStyle | WS_GROUP | WS_TABSTOP},
      {WC_BUTTON, id.follow, "Follow #includes in binding file", 96, 126, 108, 10, kRadioStyle},
      {WC_MLE, id.editor, nullptr, 18, 30, 258, 90, kEditorStyle | WS_TABSTOP | WS_GROUP},
      HelpButtonItem(kButtonStyle | WS_GROUP),
  }};
}

std::array<PassthruItems, std::size(kLayouts)> AllItems() {
  std::array<PassthruItems, std::size(kLayouts)> items;
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i] = Items(kLayouts[i], passthru_ids::kPages[i]);
  return items;
}

// The items are filled as the module loads and read only when a page is made. The templates
// only point at them and are constant-initialised, so they are whole before the module's
// resource table, built as it loads, reads their ids.
const std::array<PassthruItems, std::size(kLayouts)> kItems = AllItems();

constexpr DialogTemplate Template(std::size_t i) {
  return {kLayouts[i].dialog, nullptr, 19, 9, 293, kLayouts[i].frameHeight, WS_VISIBLE, 0,
          kItems[i], passthru_ids::kPages[i].frame};
}

}  // namespace

constinit const DialogTemplate kPassthruDialogs[7] = {
    Template(0), Template(1), Template(2), Template(3), Template(4), Template(5), Template(6)};

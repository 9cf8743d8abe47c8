// Dialog templates 50 to 56: the seven Passthru pages, one layout of a group box holding the
// Precede and Follow buttons above the passthru editor. The pages differ in their ids, the
// binding file named in the group box and, on page 6, the frame's height.
#include <array>

#include "quillery/pages/pages.h"

namespace {

struct PassthruLayout {
  USHORT dialog;
  SHORT frameHeight;
  USHORT group;
  PCSZ groupText;
  USHORT precede;
  USHORT follow;
  USHORT editor;
};

constexpr PassthruLayout kLayouts[] = {
    {50, 164, 601, "Passthru C.H (optional)", 602, 603, 604},
    {51, 164, 611, "Passthru C.PH (optional)", 612, 613, 614},
    {52, 164, 621, "Passthru C.IH (optional)", 622, 623, 624},
    {53, 164, 631, "Passthru C.C (optional)", 632, 633, 634},
    {54, 164, 641, "Passthru C.SC (optional)", 642, 643, 644},
    {55, 165, 651, "Passthru C.PSC (optional)", 652, 653, 654},
    {56, 164, 676, "Passthru C.CS2 (optional)", 677, 678, 679},
};
static_assert(std::size(kLayouts) == 7);

constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kEditor = WS_VISIBLE | WS_TABSTOP | WS_GROUP | MLS_WORDWRAP | MLS_BORDER |
                          MLS_VSCROLL;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_SYSCOMMAND;

using PassthruItems = std::array<DialogItem, 5>;

PassthruItems Items(const PassthruLayout& page) {
  return {{
      {WC_STATIC, page.group, page.groupText, 6, 18, 282, 144, WS_VISIBLE | SS_GROUPBOX},
      {WC_BUTTON, page.precede, "Precede #includes in binding file", 96, 138, 114, 10,
       kRadio | WS_GROUP | WS_TABSTOP},
      {WC_BUTTON, page.follow, "Follow #includes in binding file", 96, 126, 108, 10, kRadio},
      {WC_MLE, page.editor, nullptr, 18, 30, 258, 90, kEditor},
      {WC_BUTTON, 999, "Help", 6, 0, 40, 14, kButton},
  }};
}

std::array<PassthruItems, std::size(kLayouts)> AllItems() {
  std::array<PassthruItems, std::size(kLayouts)> items;
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = Items(kLayouts[i]);
  return items;
}

// The items are filled as the module loads and read only when a page is made. The templates
// only point at them and are constant-initialised, so they are whole before the module's
// resource table, built as it loads, reads their ids.
const std::array<PassthruItems, std::size(kLayouts)> kItems = AllItems();

constexpr DialogTemplate Template(std::size_t i) {
  return {kLayouts[i].dialog, nullptr, 19, 9, 293, kLayouts[i].frameHeight, WS_VISIBLE, 0,
          kItems[i]};
}

}  // namespace

constinit const DialogTemplate kPassthruDialogs[7] = {
    Template(0), Template(1), Template(2), Template(3), Template(4), Template(5), Template(6)};

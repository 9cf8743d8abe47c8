// The definition of the Lore module, the class-reference library: its exports by ordinal, its
// description and its resources (the class icon, the two menu templates and the
// product-information dialog).
#include "lore/object/moduledef.h"

#include <iterator>

#include "classlib/productinfo.h"
#include "lore/object/lore_icons.h"
#include "lore/object/lorebook.h"
#include "lore/object/resources.h"
#include "platform/pm/resources.h"

namespace {

// A closed book with a bookmark; open, as an expanded folder of the class tree shows it
// (data/icons/lorebook.svg, lorebook-open.svg).
const IconTemplate kIcon{kLorebookSvg, kLorebookOpenSvg};

const MenuTemplateItem kClassHelpItems[] = {
    {kClassHelpItem, "Help for ~SOM Classes", MIS_TEXT, MIA_CHECKED, nullptr}};
const MenuTemplate kClassHelpMenuTemplate{kClassHelpItems};
const MenuTemplateItem kProductInfoItems[] = {
    {0, nullptr, MIS_SEPARATOR, 0, nullptr},
    {kProductInfoItem, "~Product Information", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kProductInfoMenuTemplate{kProductInfoItems};

const ModuleExport kExports[] = {
    {1, "LorebookCClassData", &LorebookCClassData},
    {2, "LorebookClassData", &LorebookClassData},
    {3, "LorebookNewClass", reinterpret_cast<void*>(&LorebookNewClass)},
    {4, "M_LorebookCClassData", &M_LorebookCClassData},
    {5, "M_LorebookClassData", &M_LorebookClassData},
    {6, "M_LorebookNewClass", reinterpret_cast<void*>(&M_LorebookNewClass)},
};

}  // namespace

// Built when first asked for, after the product-information items are initialised.
const ModuleDefinition& LoreModuleDefinition() {
  static const DialogTemplate productInfo = ProductInfoTemplate(kProductInfoDialog);
  static const ModuleResource resources[] = {
      {RT_POINTER, kLorebookIcon, &kIcon},
      {RT_MENU, kClassHelpMenu, &kClassHelpMenuTemplate},
      {RT_MENU, kProductInfoMenu, &kProductInfoMenuTemplate},
      {RT_DIALOG, kProductInfoDialog, &productInfo},
  };
  static const ModuleDefinition definition{"Lore",
                                           "Lorebook Class Library",
                                           kExports,
                                           static_cast<ULONG>(std::size(kExports)),
                                           resources,
                                           static_cast<ULONG>(std::size(resources))};
  return definition;
}

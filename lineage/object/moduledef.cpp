// The definition of the Lineage module, the class tree library: its exports by ordinal, its
// description and its resources (the class icon, the product-information menu and dialog).
#include "lineage/object/moduledef.h"

#include "classlib/productinfo.h"
#include "lineage/object/classtree.h"
#include "lineage/object/lineage_icons.h"
#include "lineage/object/resources.h"
#include "platform/pm/resources.h"

namespace {

// A root class and two classes derived from it (data/icons/class-tree.svg).
const IconTemplate kIcon{kClassTreeSvg};

const MenuTemplateItem kProductInfoItems[] = {
    {0, nullptr, MIS_SEPARATOR, 0, nullptr},
    {kProductInfoItem, "~Product Information", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kProductInfoMenuTemplate{kProductInfoItems};

const DialogTemplate kProductInfo = ProductInfoTemplate(kProductInfoDialog);

const ModuleResource kResources[] = {
    {RT_POINTER, kClassTreeIcon, &kIcon},
    {RT_MENU, kProductInfoMenu, &kProductInfoMenuTemplate},
    {RT_DIALOG, kProductInfoDialog, &kProductInfo},
};

const ModuleExport kExports[] = {
    {1, "ClassTreeCClassData", &ClassTreeCClassData},
    {2, "ClassTreeClassData", &ClassTreeClassData},
    {3, "ClassTreeNewClass", reinterpret_cast<void*>(&ClassTreeNewClass)},
    {4, "M_ClassTreeCClassData", &M_ClassTreeCClassData},
    {5, "M_ClassTreeClassData", &M_ClassTreeClassData},
    {6, "M_ClassTreeNewClass", reinterpret_cast<void*>(&M_ClassTreeNewClass)},
};

}  // namespace

// Built when first asked for, after the product-information items are initialised.
const ModuleDefinition& LineageModuleDefinition() {
  static const ModuleDefinition definition{"Lineage",
                                           "ClassTree Class Library",
                                           kExports,
                                           static_cast<ULONG>(std::size(kExports)),
                                           kResources,
                                           static_cast<ULONG>(std::size(kResources))};
  return definition;
}

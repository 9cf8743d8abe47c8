// The definition of the Quillery module, the class notebook library: its exports by ordinal,
// its description and its resources (the class icon, the two menu templates, the dialogs of
// the pages from the page table, and the product-information dialog).
#include "quillery/object/moduledef.h"

#include <vector>

#include "classlib/productinfo.h"
#include "platform/pm/resources.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/quillery_icons.h"
#include "quillery/object/resources.h"
#include "quillery/pages/pagetable.h"

namespace {

// A notebook with a spiral binding and page tabs (data/icons/class-notebook.svg).
const IconTemplate kIcon{kClassNotebookSvg};

const MenuTemplateItem kCompileItems[] = {{kCompileItem, "Com~pile", MIS_TEXT, 0, nullptr}};
const MenuTemplate kCompileMenuTemplate{kCompileItems};
const MenuTemplateItem kProductInfoItems[] = {
    {0, nullptr, MIS_SEPARATOR, 0, nullptr},
    {kProductInfoItem, "Product ~Information", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kProductInfoMenuTemplate{kProductInfoItems};

const DialogTemplate kProductInfo = ProductInfoTemplate(kProductInfoDialog);

std::vector<ModuleResource> Resources() {
  std::vector<ModuleResource> resources = {
      {RT_POINTER, kClassNotebookIcon, &kIcon},
      {RT_MENU, kCompileMenu, &kCompileMenuTemplate},
      {RT_MENU, kProductInfoMenu, &kProductInfoMenuTemplate},
      {RT_DIALOG, kProductInfoDialog, &kProductInfo},
  };
  for (const PageDescription& page : NotebookPages())
    resources.push_back({RT_DIALOG, page.dialogId, page.dialog});
  return resources;
}

const ModuleExport kExports[] = {
    {1, "_ClassNotebookCClassData", &_ClassNotebookCClassData},
    {2, "_ClassNotebookClassData", &_ClassNotebookClassData},
    {3, "ClassNotebookNewClass", reinterpret_cast<void*>(&ClassNotebookNewClass)},
    {4, "_M_ClassNotebookCClassData", &_M_ClassNotebookCClassData},
    {5, "_M_ClassNotebookClassData", &_M_ClassNotebookClassData},
    {6, "M_ClassNotebookNewClass", reinterpret_cast<void*>(&M_ClassNotebookNewClass)},
};

}  // namespace

// Built when first asked for, after every dialog template of the pages is initialised.
const ModuleDefinition& QuilleryModuleDefinition() {
  static const std::vector<ModuleResource> resources = Resources();
  static const ModuleDefinition definition{"Quillery",
                                           "ClassNotebook Class Library",
                                           kExports,
                                           static_cast<ULONG>(std::size(kExports)),
                                           resources.data(),
                                           static_cast<ULONG>(resources.size())};
  return definition;
}

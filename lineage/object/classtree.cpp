// The classes ClassTree and M_ClassTree: their creation, class data and the metaclass
// methods.
#include "lineage/object/classtree.h"

#include "classlib/folderclass.h"
#include "classlib/folderclassbuilder.h"
#include "lineage/object/resources.h"

// All four start zeroed, and the builder relies on that: a null classObject means that the class
// has not been built yet.
ClassTreeClassDataStructure ClassTreeClassData = {};
ClassTreeCClassDataStructure ClassTreeCClassData = {};
M_ClassTreeClassDataStructure M_ClassTreeClassData = {};
ClassTreeCClassDataStructure M_ClassTreeCClassData = {};

namespace {

// Written only by clsQueryModuleHandle and read through LineageModule; NULLHANDLE until a first
// lookup succeeds.
HMODULE moduleHandle = NULLHANDLE;

constexpr IntroducedMethod kMetaclassMethods[] = {
    {"clsQueryModuleHandle", MethodEntry<&M_ClassTree::clsQueryModuleHandle>,
     &M_ClassTreeClassData.clsQueryModuleHandle},
};

// The builder registers these names with the run time one by one, so a method overridden in the
// C++ class needs its name here too.
constexpr const char* kOverrides[] = {
    "wpInitData",         "wpAddFolderIncludePage", "wpAddFolderSortPage",
    "wpAddFolderView1Page", "wpAddFolderView2Page", "wpAddFolderView3Page",
    "wpAddFile1Page",     "wpAddFile2Page",         "wpAddFile3Page",
    "wpModifyPopupMenu",  "wpFilterPopupMenu",      "wpMenuItemSelected",
    "wpOpen",             "wpSetup",                "wpSaveState",
    "wpRestoreState",     "wpDragOver",             "wpDrop",
    "wpCopiedFromTemplate", "wpDelete",               "wpQueryDefaultHelp",
};
constexpr const char* kMetaclassOverrides[] = {
    "wpclsQueryTitle",       "wpclsInitData",   "wpclsQueryIconData", "wpclsUnInitData",
    "wpclsQueryDefaultView", "wpclsQueryStyle",
};

// No versionRule is given, so the creation functions take 0 or 1 for each number and refuse a
// negative minor.
constexpr FolderClassDefinition kClassTree = {
    .folderClass = {.name = "ClassTree",
                    .factory = &NewInstance<ClassTree>,
                    .overrides = kOverrides,
                    .classObject = &ClassTreeClassData.classObject,
                    .parentMtab = &ClassTreeCClassData.parentMtab},
    .metaclass = {.name = "M_ClassTree",
                  .factory = &NewInstance<M_ClassTree>,
                  .methods = kMetaclassMethods,
                  .overrides = kMetaclassOverrides,
                  .classObject = &M_ClassTreeClassData.classObject,
                  .parentMtab = &M_ClassTreeCClassData.parentMtab},
    .majorVersion = 1,
    .minorVersion = 1,
    // The module handle is known before any menu, dialog or icon needs it.
    .onceReady = +[](SOMClass* c) {
      // The cast holds because the builder makes the class object as an instance of M_ClassTree,
      // whose factory is NewInstance<M_ClassTree>. The returned handle is not needed here: the
      // call is made for its effect on moduleHandle.
      static_cast<M_ClassTree*>(c)->clsQueryModuleHandle("ClassTree", 0, 0);
    },
};

}  // namespace

HMODULE LineageModule() { return moduleHandle; }

SOMClass* M_ClassTreeNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderMetaclass<kClassTree>(majorVersion, minorVersion);
}

// Also builds M_ClassTree if it does not exist yet, so callers need not create the metaclass
// first.
SOMClass* ClassTreeNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderClass<kClassTree>(majorVersion, minorVersion);
}

HMODULE M_ClassTree::clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  // A failed lookup gives the caller NULLHANDLE but keeps the handle found earlier, so resources
  // can still be loaded through LineageModule.
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

PSZ M_ClassTree::wpclsQueryTitle() {
  // Static, since the caller reads the title after the return, and an array because PSZ points to
  // writable characters.
  static char title[] = "Class Tree";
  return title;
}

void M_ClassTree::wpclsInitData() { M_WPFolder::wpclsInitData(); }

// With a null pointer the call just gives the size; otherwise it also fills in the icon as a
// resource of this module. The size returned is the same either way.
ULONG M_ClassTree::wpclsQueryIconData(PICONINFO pIconInfo) {
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    pIconInfo->hmod = clsQueryModuleHandle("ClassTree", 0, 0);
    pIconInfo->resid = kClassTreeIcon;
  }
  return ICONINFO_SIZE;
}

void M_ClassTree::wpclsUnInitData() { M_WPFolder::wpclsUnInitData(); }

// Opening by default in the tree view matters because the class hierarchy is built when that view
// first opens on an empty tree.
ULONG M_ClassTree::wpclsQueryDefaultView() { return OPEN_TREE; }

ULONG M_ClassTree::wpclsQueryStyle() { return M_WPFolder::wpclsQueryStyle(); }

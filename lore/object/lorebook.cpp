// The classes Lorebook and M_Lorebook: their creation, class data and the metaclass methods.
#include "lore/object/lorebook.h"

#include "classlib/folderclass.h"
#include "classlib/folderclassbuilder.h"
#include "lore/object/resources.h"

LorebookClassDataStructure LorebookClassData = {};
LorebookCClassDataStructure LorebookCClassData = {};
M_LorebookClassDataStructure M_LorebookClassData = {};
M_LorebookCClassDataStructure M_LorebookCClassData = {};

namespace {

// The result of the latest successful lookup in clsQueryModuleHandle; NULLHANDLE until one
// succeeds.
HMODULE moduleHandle = NULLHANDLE;

// The introduced class methods in release order.
constexpr IntroducedMethod kMetaclassMethods[] = {
    {"clsQueryModuleHandle", MethodEntry<&M_Lorebook::clsQueryModuleHandle>,
     &M_LorebookClassData.clsQueryModuleHandle},
    {"clsValidateObject", MethodEntry<&M_Lorebook::clsValidateObject>,
     &M_LorebookClassData.clsValidateObject},
};

constexpr const char* kOverrides[] = {
    "wpFilterPopupMenu", "wpModifyPopupMenu", "wpMenuItemSelected",
    "wpOpen",            "wpSetup",           "wpDragOver",
    "wpQueryDefaultHelp",
};
constexpr const char* kMetaclassOverrides[] = {
    "wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryDefaultView", "wpclsQueryStyle",
};

// Both NewClass functions take this as a template argument, so it must stay a compile-time
// constant.
constexpr FolderClassDefinition kLorebook = {
    .folderClass = {.name = "Lorebook",
                    .factory = &NewInstance<Lorebook>,
                    .overrides = kOverrides,
                    .classObject = &LorebookClassData.classObject,
                    .parentMtab = &LorebookCClassData.parentMtab},
    .metaclass = {.name = "M_Lorebook",
                  .factory = &NewInstance<M_Lorebook>,
                  .methods = kMetaclassMethods,
                  .overrides = kMetaclassOverrides,
                  .classObject = &M_LorebookClassData.classObject,
                  .parentMtab = &M_LorebookCClassData.parentMtab},
    .majorVersion = 1,
    .minorVersion = 1,
    // Known before the first menu or dialog, even of an object that no view has shown yet.
    .onceReady = +[](SOMClass* c) {
      // Called for its side effect: it fills moduleHandle, which LoreModule() hands to the menus
      // and the dialog. If the lookup fails, LoreModule() stays NULLHANDLE until a later call,
      // such as the one in wpclsQueryIconData, succeeds.
      static_cast<M_Lorebook*>(c)->clsQueryModuleHandle("Lorebook", 0, 0);
    },
};

// Never moved, linked, copied or retitled, and no template.
constexpr ULONG kClassStyle = CLSSTYLE_NEVERMOVE | CLSSTYLE_NEVERLINK | CLSSTYLE_NEVERCOPY |
                              CLSSTYLE_NEVERTEMPLATE | CLSSTYLE_NEVERRENAME;
// Stops the build when a flag is added, dropped or redefined; the five flags are the five bits set
// in 0x81E.
static_assert(kClassStyle == 0x81E);

}  // namespace

HMODULE LoreModule() { return moduleHandle; }

SOMClass* M_LorebookNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderMetaclass<kLorebook>(majorVersion, minorVersion);
}

SOMClass* LorebookNewClass(LONG majorVersion, LONG minorVersion) {
  return NewFolderClass<kLorebook>(majorVersion, minorVersion);
}

HMODULE M_Lorebook::clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  // A failed lookup returns NULLHANDLE to the caller but keeps the handle found earlier, so the
  // resources can still be loaded.
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

PSZ M_Lorebook::wpclsQueryTitle() {
  // Static, because the caller gets a pointer into it that must outlive the call, and an array
  // rather than a literal, because PSZ points to writable characters.
  static char title[] = "Lorebook";
  return title;
}

ULONG M_Lorebook::wpclsQueryIconData(PICONINFO pIconInfo) {
  // A null pIconInfo only asks for the size, which is returned either way.
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    // The icon is named by module and id, not loaded here. The handle is looked up afresh rather
    // than taken from LoreModule().
    pIconInfo->hmod = clsQueryModuleHandle("Lorebook", 0, 0);
    pIconInfo->resid = kLorebookIcon;
  }
  return ICONINFO_SIZE;
}

// Lorebook::wpOpen answers OPEN_USER with the class help and no window, so a plain open shows help
// instead of the folder.
ULONG M_Lorebook::wpclsQueryDefaultView() { return OPEN_USER; }

// Replaces the parent's style instead of adding to it: the parent is not asked, so only the bits
// of kClassStyle are set.
ULONG M_Lorebook::wpclsQueryStyle() { return kClassStyle; }

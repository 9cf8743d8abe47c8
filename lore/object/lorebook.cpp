// The classes Lorebook and M_Lorebook: their creation, class data and the metaclass methods.
#include "lore/object/lorebook.h"

#include "lore/object/resources.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "shared/folderclass.h"

// These start zeroed. A null classObject means that the class has not been created yet, which the
// two NewClass functions test.
LorebookClassDataStructure LorebookClassData = {};
LorebookCClassDataStructure LorebookCClassData = {};
M_LorebookClassDataStructure M_LorebookClassData = {};
M_LorebookCClassDataStructure M_LorebookCClassData = {};

namespace {

// The last nonzero handle that clsQueryModuleHandle found; NULLHANDLE until the first success.
HMODULE moduleHandle = NULLHANDLE;

// Returns true when the caller must give up, after reporting the function. Each number may be 0 or
// 1 on its own, so 0.1 passes and 1.2 does not.
bool BadVersion(const char* function, LONG majorVersion, LONG minorVersion) {
  if ((majorVersion == 0 || majorVersion == 1) && (minorVersion == 0 || minorVersion == 1))
    return false;
  ReportBadVersion(function);
  return true;
}

// The entry points of the introduced class methods, which the tokens lead to.
HMODULE ModuleHandleEntry(SOMObject* self, PCSZ name, LONG major, LONG minor) {
  // The cast relies on self being an M_Lorebook. The call is virtual, so an override in a derived
  // metaclass is the one that runs.
  return static_cast<M_Lorebook*>(self)->clsQueryModuleHandle(name, major, minor);
}
WPObject* ValidateEntry(SOMObject* self, WPObject* object) {
  return static_cast<M_Lorebook*>(self)->clsValidateObject(object);
}

const char* const kOverrides[] = {
    "wpFilterPopupMenu", "wpModifyPopupMenu", "wpMenuItemSelected",
    "wpOpen",            "wpSetup",           "wpDragOver",
};
const char* const kMetaclassOverrides[] = {
    "wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryDefaultView", "wpclsQueryStyle",
};

// Never moved, linked, copied or retitled, and no template.
constexpr ULONG kClassStyle = CLSSTYLE_NEVERMOVE | CLSSTYLE_NEVERLINK | CLSSTYLE_NEVERCOPY |
                              CLSSTYLE_NEVERTEMPLATE | CLSSTYLE_NEVERRENAME;
static_assert(kClassStyle == 0x81E);

}  // namespace

HMODULE LoreModule() { return moduleHandle; }

SOMClass* M_LorebookNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("M_LorebookNewClass", majorVersion, minorVersion)) return nullptr;
  // Creation happens once; later calls get the same class object.
  if (M_LorebookClassData.classObject != nullptr) return M_LorebookClassData.classObject;
  SOMClass* parent = FolderParent(true);
  if (parent == nullptr) return nullptr;
  // A metaclass's own class is its parent's metaclass.
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  // The unary plus turns the captureless lambda into a plain function pointer, which the class
  // keeps as its instance factory.
  c->somInitClass("M_Lorebook", parent, 1, 1, +[]() -> SOMObject* { return new M_Lorebook; });
  M_LorebookClassData.clsQueryModuleHandle = c->somAddStaticMethod(
      somIdFromString("clsQueryModuleHandle"), somMethodEntry(&ModuleHandleEntry));
  M_LorebookClassData.clsValidateObject = c->somAddStaticMethod(
      somIdFromString("clsValidateObject"), somMethodEntry(&ValidateEntry));
  for (const char* name : kMetaclassOverrides) c->somOverrideSMethod(somIdFromString(name));
  M_LorebookCClassData.parentMtab = parent;
  c->somClassReady();
  // Set only after somClassReady, so an early return above leaves it null and a later call tries
  // again.
  M_LorebookClassData.classObject = c;
  return c;
}

SOMClass* LorebookNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("LorebookNewClass", majorVersion, minorVersion)) return nullptr;
  if (LorebookClassData.classObject != nullptr) return LorebookClassData.classObject;
  SOMClass* parent = FolderParent(false);
  if (parent == nullptr) return nullptr;
  // The result is not needed here: the lookup by name that follows decides whether the metaclass
  // exists. Version 0.0 passes the check.
  M_LorebookNewClass(0, 0);
  SOMClass* metaclass = FindMetaclass("M_Lorebook");
  if (metaclass == nullptr) return nullptr;
  // The metaclass's factory makes an M_Lorebook, which is what allows the cast to M_Lorebook at
  // the end.
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("Lorebook", parent, 1, 1, +[]() -> SOMObject* { return new Lorebook; });
  for (const char* name : kOverrides) c->somOverrideSMethod(somIdFromString(name));
  LorebookCClassData.parentMtab = parent;
  c->somClassReady();
  LorebookClassData.classObject = c;
  // Known before the first menu or dialog, even of an object that no view has shown yet.
  static_cast<M_Lorebook*>(c)->clsQueryModuleHandle("Lorebook", 0, 0);
  return c;
}

HMODULE M_Lorebook::clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  // A failed lookup leaves the handle found earlier in place, although the caller still gets the
  // failure.
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

PSZ M_Lorebook::wpclsQueryTitle() {
  // PSZ is not const, so the title is a writable array. It is static because the pointer outlives
  // the call, and every caller shares it.
  static char title[] = "Lorebook";
  return title;
}

ULONG M_Lorebook::wpclsQueryIconData(PICONINFO pIconInfo) {
  // With a null pointer the caller learns just the size; nothing is filled in.
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    pIconInfo->hmod = clsQueryModuleHandle("Lorebook", 0, 0);
    pIconInfo->resid = kLorebookIcon;
  }
  return ICONINFO_SIZE;
}

// Lorebook::wpOpen answers this view with the class help and opens no window.
ULONG M_Lorebook::wpclsQueryDefaultView() { return OPEN_USER; }

ULONG M_Lorebook::wpclsQueryStyle() { return kClassStyle; }

// The classes ClassTree and M_ClassTree: their creation, class data and the metaclass
// methods.
#include "lineage/object/classtree.h"

#include "lineage/object/resources.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "shared/folderclass.h"

// The four structures start out zeroed; a null classObject is how the two creation functions below
// tell that their class has not been made yet.
ClassTreeClassDataStructure ClassTreeClassData = {};
ClassTreeCClassDataStructure ClassTreeCClassData = {};
M_ClassTreeClassDataStructure M_ClassTreeClassData = {};
ClassTreeCClassDataStructure M_ClassTreeCClassData = {};

namespace {

HMODULE moduleHandle = NULLHANDLE;

// Major and minor are checked apart, each against 0 and 1: 0.0, 1.0 and 1.1 pass, while 1.2 and
// 2.0 are reported and give true.
bool BadVersion(const char* function, LONG majorVersion, LONG minorVersion) {
  if ((majorVersion == 0 || majorVersion == 1) && (minorVersion == 0 || minorVersion == 1))
    return false;
  ReportBadVersion(function);
  return true;
}

HMODULE ModuleHandleEntry(SOMObject* self, PCSZ name, LONG major, LONG minor) {
  return static_cast<M_ClassTree*>(self)->clsQueryModuleHandle(name, major, minor);
}

// Each name matches a method that ClassTree overrides in C++. A new override needs its name here
// too, since somOverrideSMethod is called only for the listed names.
const char* const kOverrides[] = {
    "wpInitData",         "wpAddFolderIncludePage", "wpAddFolderSortPage",
    "wpAddFolderView1Page", "wpAddFolderView2Page", "wpAddFolderView3Page",
    "wpAddFile1Page",     "wpAddFile2Page",         "wpAddFile3Page",
    "wpModifyPopupMenu",  "wpFilterPopupMenu",      "wpMenuItemSelected",
    "wpOpen",             "wpSetup",                "wpSaveState",
    "wpRestoreState",     "wpDragOver",             "wpDrop",
    "wpCopiedFromTemplate", "wpDelete",
};
const char* const kMetaclassOverrides[] = {
    "wpclsQueryTitle",       "wpclsInitData",   "wpclsQueryIconData", "wpclsUnInitData",
    "wpclsQueryDefaultView", "wpclsQueryStyle",
};

}  // namespace

HMODULE LineageModule() { return moduleHandle; }

SOMClass* M_ClassTreeNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("M_ClassTreeNewClass", majorVersion, minorVersion)) return nullptr;
  // A repeated call returns the class made the first time. classObject is set as the last step, so
  // a creation that stops early leaves it null and can be tried again.
  if (M_ClassTreeClassData.classObject != nullptr) return M_ClassTreeClassData.classObject;
  SOMClass* parent = FolderParent(true);
  if (parent == nullptr) return nullptr;
  // A metaclass's own class is its parent's metaclass.
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  c->somInitClass("M_ClassTree", parent, 1, 1, +[]() -> SOMObject* { return new M_ClassTree; });
  // The new method and the overrides are registered before somClassReady, which completes the
  // class.
  M_ClassTreeClassData.clsQueryModuleHandle = c->somAddStaticMethod(
      somIdFromString("clsQueryModuleHandle"), somMethodEntry(&ModuleHandleEntry));
  for (const char* name : kMetaclassOverrides) c->somOverrideSMethod(somIdFromString(name));
  M_ClassTreeCClassData.parentMtab = parent;
  c->somClassReady();
  M_ClassTreeClassData.classObject = c;
  return c;
}

SOMClass* ClassTreeNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("ClassTreeNewClass", majorVersion, minorVersion)) return nullptr;
  if (ClassTreeClassData.classObject != nullptr) return ClassTreeClassData.classObject;
  SOMClass* parent = FolderParent(false);
  if (parent == nullptr) return nullptr;
  // The metaclass has to exist first, because the class object is made as an instance of it. The
  // result is not used here: the metaclass is looked up by name next, and a null there ends the
  // creation.
  M_ClassTreeNewClass(0, 0);
  SOMClass* metaclass = FindMetaclass("M_ClassTree");
  if (metaclass == nullptr) return nullptr;
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("ClassTree", parent, 1, 1, +[]() -> SOMObject* { return new ClassTree; });
  for (const char* name : kOverrides) c->somOverrideSMethod(somIdFromString(name));
  ClassTreeCClassData.parentMtab = parent;
  c->somClassReady();
  ClassTreeClassData.classObject = c;
  // The module handle is known before any menu, dialog or icon needs it.
  static_cast<M_ClassTree*>(c)->clsQueryModuleHandle("ClassTree", 0, 0);
  return c;
}

// A failed lookup returns 0 but leaves the stored handle alone, so LineageModule keeps giving the
// last one found.
HMODULE M_ClassTree::clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

PSZ M_ClassTree::wpclsQueryTitle() {
  // PSZ is not const, so the title is a writable array; being static, it is still valid after the
  // return.
  static char title[] = "Class Tree";
  return title;
}

void M_ClassTree::wpclsInitData() { M_WPFolder::wpclsInitData(); }

ULONG M_ClassTree::wpclsQueryIconData(PICONINFO pIconInfo) {
  // With a null pIconInfo nothing is filled in and the caller learns only the size, which is
  // returned in both cases.
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    pIconInfo->hmod = clsQueryModuleHandle("ClassTree", 0, 0);
    pIconInfo->resid = kClassTreeIcon;
  }
  return ICONINFO_SIZE;
}

void M_ClassTree::wpclsUnInitData() { M_WPFolder::wpclsUnInitData(); }

ULONG M_ClassTree::wpclsQueryDefaultView() { return OPEN_TREE; }

ULONG M_ClassTree::wpclsQueryStyle() { return M_WPFolder::wpclsQueryStyle(); }

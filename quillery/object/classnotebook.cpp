// The classes ClassNotebook and M_ClassNotebook: their creation, class data and the
// metaclass methods.
#include "quillery/object/classnotebook.h"

#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "shared/folderclass.h"

// Zeroed until the classes are made: a null classObject tells a creation function that its class
// is still to be built.
ClassNotebookClassDataStructure _ClassNotebookClassData = {};
M_ClassNotebookClassDataStructure _M_ClassNotebookClassData = {};
M_ClassNotebookCClassDataStructure _M_ClassNotebookCClassData = {};

namespace {

// NULLHANDLE until clsQueryModuleHandle first succeeds.
HMODULE moduleHandle = NULLHANDLE;

// True means that the version is refused and has been reported. Major 0 or 1 with a minor up to 1
// passes: 0.0, as the calls in here ask, and 1.1, as the classes are registered, but not 1.2 or
// 2.0.
bool BadVersion(const char* function, LONG majorVersion, LONG minorVersion) {
  if ((majorVersion == 0 || majorVersion == 1) && minorVersion <= 1) return false;
  ReportBadVersion(function);
  return true;
}

// The entry points of the introduced methods, which the tokens lead to.
template <ULONG (ClassNotebook::*Method)(HWND)>
ULONG PageEntry(SOMObject* self, HWND notebook) {
  // A call through a pointer to a virtual member is itself virtual, so an override in a C++
  // subclass runs although the token leads to this one entry.
  return (static_cast<ClassNotebook*>(self)->*Method)(notebook);
}
ULONG CompileEntry(SOMObject* self) { return static_cast<ClassNotebook*>(self)->CompileNotebook(); }
// The receiver is a class object, not a notebook, since the method belongs to the metaclass.
HMODULE ModuleHandleEntry(SOMObject* self, PCSZ name, LONG major, LONG minor) {
  return static_cast<M_ClassNotebook*>(self)->clsQueryModuleHandle(name, major, minor);
}

struct IntroducedMethod {
  const char* name;
  somMethodPtr entry;
};
// The order of the rows is the release order: row i fills tokens[i], so AddCompilerOptionsPage1
// gets tokens[0] and CompileNotebook tokens[20]. The array is exported, so moving a row would make
// users of a token call another method.
const IntroducedMethod kMethods[] = {
    {"AddCompilerOptionsPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddCompilerOptionsPage1>)},
    {"AddCompilerOptionsPage2", somMethodEntry(&PageEntry<&ClassNotebook::AddCompilerOptionsPage2>)},
    {"AddCompilerOptionsPage3", somMethodEntry(&PageEntry<&ClassNotebook::AddCompilerOptionsPage3>)},
    {"AddIncludeSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddIncludeSectionPage1>)},
    {"AddClassSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddClassSectionPage1>)},
    {"AddClassSectionPage2", somMethodEntry(&PageEntry<&ClassNotebook::AddClassSectionPage2>)},
    {"AddClassSectionPage3", somMethodEntry(&PageEntry<&ClassNotebook::AddClassSectionPage3>)},
    {"AddReleaseOrderSectionPage1",
     somMethodEntry(&PageEntry<&ClassNotebook::AddReleaseOrderSectionPage1>)},
    {"AddMetaclassSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddMetaclassSectionPage1>)},
    {"AddParentClassSectionPage1",
     somMethodEntry(&PageEntry<&ClassNotebook::AddParentClassSectionPage1>)},
    {"AddPassthruSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage1>)},
    {"AddPassthruSectionPage2", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage2>)},
    {"AddPassthruSectionPage3", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage3>)},
    {"AddPassthruSectionPage4", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage4>)},
    {"AddPassthruSectionPage5", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage5>)},
    {"AddPassthruSectionPage6", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage6>)},
    {"AddPassthruSectionPage7", somMethodEntry(&PageEntry<&ClassNotebook::AddPassthruSectionPage7>)},
    {"AddDataSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddDataSectionPage1>)},
    {"AddMethodsSectionPage1", somMethodEntry(&PageEntry<&ClassNotebook::AddMethodsSectionPage1>)},
    {"AddMethodsSectionPage2", somMethodEntry(&PageEntry<&ClassNotebook::AddMethodsSectionPage2>)},
    {"CompileNotebook", somMethodEntry(&CompileEntry)},
};
// Checks the count alone, 21 on both sides; rows in the wrong order still compile.
static_assert(std::size(kMethods) == std::size(ClassNotebookClassDataStructure{}.tokens));

// Overrides are registered by name alone, without an entry point; each name here has its override
// declared in ClassNotebook.
const char* const kOverrides[] = {
    "wpAddSettingsPages", "wpModifyPopupMenu", "wpFilterPopupMenu", "wpMenuItemSelected",
    "wpOpen",             "wpSaveState",       "wpRestoreState",    "wpInitData",
    "wpUnInitData",       "wpCopyObject",      "wpCopiedFromTemplate", "wpDelete",
};
const char* const kMetaclassOverrides[] = {
    "wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryDefaultView", "wpclsQueryStyle",
    "wpclsQuerySettingsPageSize",
};

}  // namespace

HMODULE QuilleryModule() { return moduleHandle; }

// Builds the metaclass once and gives the same class object on later calls; null when the version
// is refused or there is no parent class. classObject is set last, so that a value other than null
// stands for a class that is ready.
SOMClass* M_ClassNotebookNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("M_ClassNotebookNewClass", majorVersion, minorVersion)) return nullptr;
  if (_M_ClassNotebookClassData.classObject != nullptr) return _M_ClassNotebookClassData.classObject;
  SOMClass* parent = FolderParent(true);
  if (parent == nullptr) return nullptr;
  // A metaclass's own class is its parent's metaclass.
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  // The unary plus turns the lambda into a plain function pointer. Its objects are real
  // M_ClassNotebook objects, which the static_cast in ModuleHandleEntry depends on.
  c->somInitClass("M_ClassNotebook", parent, 1, 1,
                  +[]() -> SOMObject* { return new M_ClassNotebook; });
  _M_ClassNotebookClassData.clsQueryModuleHandle = c->somAddStaticMethod(
      somIdFromString("clsQueryModuleHandle"), somMethodEntry(&ModuleHandleEntry));
  for (const char* name : kMetaclassOverrides) c->somOverrideSMethod(somIdFromString(name));
  _M_ClassNotebookCClassData.parentMtab = parent;
  c->somClassReady();
  _M_ClassNotebookClassData.classObject = c;
  return c;
}

// Follows the same steps as the metaclass's creation, with the metaclass made in between, because
// the new class object is an instance of it.
SOMClass* ClassNotebookNewClass(LONG majorVersion, LONG minorVersion) {
  if (BadVersion("ClassNotebookNewClass", majorVersion, minorVersion)) return nullptr;
  if (_ClassNotebookClassData.classObject != nullptr) return _ClassNotebookClassData.classObject;
  SOMClass* parent = FolderParent(false);
  if (parent == nullptr) return nullptr;
  // The result is not used: the metaclass is looked up by name next, and a look-up that finds
  // nothing ends the creation.
  M_ClassNotebookNewClass(0, 0);
  SOMClass* metaclass = FindMetaclass("M_ClassNotebook");
  if (metaclass == nullptr) return nullptr;
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("ClassNotebook", parent, 1, 1, +[]() -> SOMObject* { return new ClassNotebook; });
  for (std::size_t i = 0; i < std::size(kMethods); ++i)
    _ClassNotebookClassData.tokens[i] =
        c->somAddStaticMethod(somIdFromString(kMethods[i].name), kMethods[i].entry);
  for (const char* name : kOverrides) c->somOverrideSMethod(somIdFromString(name));
  // Maps an object to its data member. ClassNotebookGetData resolves through this token, so it
  // must be set before any notebook's data is asked for.
  _ClassNotebookCClassData.instanceDataToken = c->somSetInstanceData(
      +[](SOMObject* self) -> void* { return &static_cast<ClassNotebook*>(self)->data; });
  _ClassNotebookCClassData.parentMtab = parent;
  c->somClassReady();
  // Set before the handle is queried, so that a call arriving here from then on returns this class
  // instead of building a second one.
  _ClassNotebookClassData.classObject = c;
  // The module handle is known before any settings view, menu or dialog needs it.
  static_cast<M_ClassNotebook*>(c)->clsQueryModuleHandle("ClassNotebook", 0, 0);
  return c;
}

// A failed query returns NULLHANDLE but leaves the handle kept from an earlier success, so
// QuilleryModule goes on giving a usable value.
HMODULE M_ClassNotebook::clsQueryModuleHandle(PCSZ className, LONG majorVersion,
                                              LONG minorVersion) {
  HMODULE handle = ModuleHandleOfClass(className, majorVersion, minorVersion);
  if (handle != NULLHANDLE) moduleHandle = handle;
  return handle;
}

// PSZ points to writable characters, so the title is a static array and not a literal; it outlives
// the call and callers share it.
PSZ M_ClassNotebook::wpclsQueryTitle() {
  static char title[] = "Class Notebook";
  return title;
}

// The size is returned in either case, so a caller may pass null to learn how much room the icon
// information takes.
ULONG M_ClassNotebook::wpclsQueryIconData(PICONINFO pIconInfo) {
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    pIconInfo->hmod = clsQueryModuleHandle("ClassNotebook", 0, 0);
    pIconInfo->resid = 1;
  }
  return ICONINFO_SIZE;
}

// Agrees with ClassNotebook::wpOpen, which turns a request for any other view into the settings
// view.
ULONG M_ClassNotebook::wpclsQueryDefaultView() { return OPEN_SETTINGS; }

// Gives this flag alone, without asking the parent, so the folder class's own style flags are not
// carried over.
ULONG M_ClassNotebook::wpclsQueryStyle() { return CLSSTYLE_NEVERLINK; }

// The parent is called first because it may write its own size to pSize, which would otherwise
// replace the 290 by 165 set here.
BOOL M_ClassNotebook::wpclsQuerySettingsPageSize(PSIZEL pSize) {
  M_WPFolder::wpclsQuerySettingsPageSize(pSize);
  if (pSize != nullptr) {
    pSize->cx = 290;
    pSize->cy = 165;
  }
  return TRUE;
}

// The creation functions of the shell's classes and the module "PMWP" that holds them.
#include "platform/wps/classes.h"

#include "platform/som/module.h"
#include "platform/wps/resources.h"
#include "platform/wps/wpdataf.h"
#include "platform/wps/wpfolder.h"
#include "platform/wps/wpshadow.h"

#include <initializer_list>
#include <string>

// Holds the class data of the shell's classes and builds the classes on demand. Each creation
// function passes a constant plan to Build, which first runs the creation functions of the parent
// and the metaclass and so works up to the kernel classes. The finished class object is kept in
// the classObject field of its class data, and later calls return it from there.
// WpsRegisterShellClasses registers the module with its export table and enters the classes in the
// class list, after which somFindClass can reach a creation function by class name.
WPObjectClassDataStructure _WPObjectClassData;
M_WPObjectClassDataStructure _M_WPObjectClassData;
WpsPlainClassDataStructure _WPAbstractClassData;
WpsPlainClassDataStructure _M_WPAbstractClassData;
WPShadowClassDataStructure _WPShadowClassData;
WpsPlainClassDataStructure _M_WPShadowClassData;
WPFileSystemClassDataStructure _WPFileSystemClassData;
M_WPFileSystemClassDataStructure _M_WPFileSystemClassData;
WpsPlainClassDataStructure _WPDataFileClassData;
WpsPlainClassDataStructure _M_WPDataFileClassData;
WPFolderClassDataStructure _WPFolderClassData;
WpsPlainClassDataStructure _M_WPFolderClassData;
// Build stores the parent's class object in parentMtab; instanceDataToken keeps its initial null.
WpsCClassDataStructure _WPObjectCClassData, _M_WPObjectCClassData, _WPAbstractCClassData,
    _M_WPAbstractCClassData, _WPShadowCClassData, _M_WPShadowCClassData,
    _WPFileSystemCClassData, _M_WPFileSystemCClassData, _WPDataFileCClassData,
    _M_WPDataFileCClassData, _WPFolderCClassData, _M_WPFolderCClassData;

namespace {

// The entry point of a method token: calls the virtual member function, so that overrides
// are reached through the token too.
template <auto Method>
struct WpsEntry;
// Takes the class, result and argument types from the member pointer itself, so one template fits
// methods of differing signatures. C is the class that declares the method.
template <class C, class R, class... A, R (C::*Method)(A...)>
struct WpsEntry<Method> {
  static R call(SOMObject* self, A... args) { return (static_cast<C*>(self)->*Method)(args...); }
};

// Registers the method under its own name and stores the token in the field of that name, so
// _WPObjectClassData.wpOpen receives the token for "wpOpen". It expects a variable c in the
// surrounding function. The closing semicolon belongs to the macro because the method lists put
// nothing between their entries.
#define WPS_ADD_TOKEN(Class, data, method)                                    \
  data.method = c->somAddStaticMethod(somIdFromString(#method),                \
                                      somMethodEntry(&WpsEntry<&Class::method>::call));

// Holds what differs from class to class, while Build supplies the common steps. The parent and
// the metaclass are each given twice, as a function that creates the class and as a name that
// finds it, and the two must agree.
struct ClassPlan {
  const char* function;  // the creation function's name, for the bad-version message
  const char* name;
  SOMClass* (*parentNew)(LONG, LONG);
  const char* parentName;
  SOMClass* (*metaclassNew)(LONG, LONG);  // null for a metaclass
  const char* metaclassName;
  somInstanceFactory factory;
  void (*addMethods)(SOMClass* c);  // null when the class introduces none
  // The array behind this list lives only as long as the plan it was written in, which is why the
  // plans are static; a copy must not outlive its original.
  std::initializer_list<const char*> overrides;
};

SOMClass* Build(const ClassPlan& plan, LONG majorVersion, LONG minorVersion, SOMClass** slot,
                WpsCClassDataStructure* cdata) {
  // Accepts 0.0, 0.1, 1.0 and 1.1, and refuses 2.0, 1.2 or a negative minor version. The test
  // comes before the look at the slot, so a bad request fails even when the class already exists.
  if (!(majorVersion == 0 || majorVersion == 1) || minorVersion > 1 || minorVersion < 0) {
    somPrintf("%s: Error, bad version numbers.\n", plan.function);
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  // The class data are globals and start out zeroed, so null means that the class has not been
  // built yet.
  if (*slot != nullptr) return *slot;
  if (SOMClassMgrObject == nullptr) somEnvironmentNew();
  if (SOMClassMgrObject == nullptr) {
    SOMError(SOMERROR_NoClassMgr, __FILE__, __LINE__);
    return nullptr;
  }
  // The direct call makes sure the parent exists even if the class list has no entry for it. Its
  // result is ignored, because the class used is the one the manager finds by name.
  plan.parentNew(1, 1);
  SOMClass* parent = SOMClassMgrObject->somFindClass(somIdFromString(plan.parentName), 1, 1);
  if (parent == nullptr) {
    SOMError(SOMERROR_NoParentClass, __FILE__, __LINE__);
    return nullptr;
  }
  // A plan without a metaclass function takes the parent's class. M_WPObject has SOMClass as
  // parent, whose class is SOMClass itself, so it is created as an instance of SOMClass.
  SOMClass* metaclass = parent->somGetClass();
  if (plan.metaclassNew != nullptr) {
    // Version 0.0 asks for the metaclass without insisting on a particular version.
    plan.metaclassNew(0, 0);
    metaclass = SOMClassMgrObject->somFindClass(somIdFromString(plan.metaclassName), 0, 0);
    if (metaclass == nullptr) {
      SOMError(SOMERROR_NoMetaclass, __FILE__, __LINE__);
      return nullptr;
    }
  }
  // An instance of a metaclass is a class object: the factory of M_WPFolder makes the object that
  // becomes the class WPFolder. The cast holds because the metaclasses descend from SOMClass.
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  if (c == nullptr) return nullptr;
  // The class is set up as 1.1 whatever version was asked for, so a request for 0.0 also yields a
  // 1.1 class.
  c->somInitClass(plan.name, parent, 1, 1, plan.factory);
  // The class's own methods are added first, then the overrides, whose names must belong to
  // methods inherited from an ancestor.
  if (plan.addMethods != nullptr) plan.addMethods(c);
  for (const char* method : plan.overrides) c->somOverrideSMethod(somIdFromString(method));
  cdata->parentMtab = parent;
  // Comes after the methods and overrides are in place. The slot is filled only after this, so a
  // build that returned early leaves it null and the next call tries again.
  c->somClassReady();
  *slot = c;
  return c;
}

// The list in classes.h expands X once for each method. The same list declares the token fields,
// so a method added there gets both its field and its registration, in the same order.
void AddWPObjectMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(WPObject, _WPObjectClassData, method)
  WPS_WPOBJECT_METHODS(X)
#undef X
}
void AddM_WPObjectMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(M_WPObject, _M_WPObjectClassData, method)
  WPS_M_WPOBJECT_METHODS(X)
#undef X
}
void AddWPFileSystemMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(WPFileSystem, _WPFileSystemClassData, method)
  WPS_WPFILESYSTEM_METHODS(X)
#undef X
}
void AddM_WPFileSystemMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(M_WPFileSystem, _M_WPFileSystemClassData, method)
  WPS_M_WPFILESYSTEM_METHODS(X)
#undef X
}
void AddWPFolderMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(WPFolder, _WPFolderClassData, method)
  WPS_WPFOLDER_METHODS(X)
#undef X
}
void AddWPShadowMethods(SOMClass* c) {
#define X(method) WPS_ADD_TOKEN(WPShadow, _WPShadowClassData, method)
  WPS_WPSHADOW_METHODS(X)
#undef X
}

}  // namespace

// The root of the shell's metaclasses. Its parent is the kernel class SOMClass, which makes its
// instances class objects.
SOMClass* M_WPObjectNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPObjectNewClass", "M_WPObject", SOMClassNewClass, "SOMClass",
                              nullptr, nullptr, +[]() -> SOMObject* { return new M_WPObject; },
                              AddM_WPObjectMethods, {}};
  return Build(plan, majorVersion, minorVersion, &_M_WPObjectClassData.classObject,
               &_M_WPObjectCClassData);
}

// The static plan is set up on the first call only. Build then creates M_WPObject before it makes
// the class object of WPObject from it.
SOMClass* WPObjectNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPObjectNewClass", "WPObject", SOMObjectNewClass, "SOMObject",
                              M_WPObjectNewClass, "M_WPObject",
                              +[]() -> SOMObject* { return new WPObject; }, AddWPObjectMethods,
                              {}};
  return Build(plan, majorVersion, minorVersion, &_WPObjectClassData.classObject,
               &_WPObjectCClassData);
}

// The null in place of a method function means that no methods are introduced; both overrides name
// methods of M_WPObject.
SOMClass* M_WPAbstractNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPAbstractNewClass", "M_WPAbstract", M_WPObjectNewClass,
                              "M_WPObject", nullptr, nullptr,
                              +[]() -> SOMObject* { return new M_WPAbstract; }, nullptr,
                              {"wpclsQueryTitle", "wpclsQueryStyle"}};
  return Build(plan, majorVersion, minorVersion, &_M_WPAbstractClassData.classObject,
               &_M_WPAbstractCClassData);
}

SOMClass* WPAbstractNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPAbstractNewClass", "WPAbstract", WPObjectNewClass, "WPObject",
                              M_WPAbstractNewClass, "M_WPAbstract",
                              +[]() -> SOMObject* { return new WPAbstract; }, nullptr, {}};
  return Build(plan, majorVersion, minorVersion, &_WPAbstractClassData.classObject,
               &_WPAbstractCClassData);
}

// The parent is M_WPAbstract just as WPShadow's parent is WPAbstract, so the metaclasses form a
// chain beside that of the classes.
SOMClass* M_WPShadowNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPShadowNewClass", "M_WPShadow", M_WPAbstractNewClass,
                              "M_WPAbstract", nullptr, nullptr,
                              +[]() -> SOMObject* { return new M_WPShadow; }, nullptr,
                              {"wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryStyle"}};
  return Build(plan, majorVersion, minorVersion, &_M_WPShadowClassData.classObject,
               &_M_WPShadowCClassData);
}

// wpCreateShadowObject is introduced by WPObject and is therefore an override, while
// wpQueryShadowedObject is new and gets a token in _WPShadowClassData.
SOMClass* WPShadowNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPShadowNewClass", "WPShadow", WPAbstractNewClass, "WPAbstract",
                              M_WPShadowNewClass, "M_WPShadow",
                              +[]() -> SOMObject* { return new WPShadow; }, AddWPShadowMethods,
                              {"wpCreateShadowObject"}};
  return Build(plan, majorVersion, minorVersion, &_WPShadowClassData.classObject,
               &_WPShadowCClassData);
}

SOMClass* M_WPFileSystemNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPFileSystemNewClass", "M_WPFileSystem", M_WPObjectNewClass,
                              "M_WPObject", nullptr, nullptr,
                              +[]() -> SOMObject* { return new M_WPFileSystem; },
                              AddM_WPFileSystemMethods, {"wpclsQueryTitle", "wpclsQueryStyle"}};
  return Build(plan, majorVersion, minorVersion, &_M_WPFileSystemClassData.classObject,
               &_M_WPFileSystemCClassData);
}

// wpAddSettingsPages comes from WPObject; the file pages are new here and are registered through
// AddWPFileSystemMethods.
SOMClass* WPFileSystemNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPFileSystemNewClass", "WPFileSystem", WPObjectNewClass,
                              "WPObject", M_WPFileSystemNewClass, "M_WPFileSystem",
                              +[]() -> SOMObject* { return new WPFileSystem; },
                              AddWPFileSystemMethods, {"wpAddSettingsPages"}};
  return Build(plan, majorVersion, minorVersion, &_WPFileSystemClassData.classObject,
               &_WPFileSystemCClassData);
}

SOMClass* M_WPDataFileNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPDataFileNewClass", "M_WPDataFile", M_WPFileSystemNewClass,
                              "M_WPFileSystem", nullptr, nullptr,
                              +[]() -> SOMObject* { return new M_WPDataFile; }, nullptr,
                              {"wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryStyle", "wpclsQueryDefaultView"}};
  return Build(plan, majorVersion, minorVersion, &_M_WPDataFileClassData.classObject,
               &_M_WPDataFileCClassData);
}

// If nothing has been built yet, a call completes the shell's classes in this order: M_WPObject,
// WPObject, M_WPFileSystem, WPFileSystem, M_WPDataFile, WPDataFile.
SOMClass* WPDataFileNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPDataFileNewClass", "WPDataFile", WPFileSystemNewClass,
                              "WPFileSystem", M_WPDataFileNewClass, "M_WPDataFile",
                              +[]() -> SOMObject* { return new WPDataFile; }, nullptr, {}};
  return Build(plan, majorVersion, minorVersion, &_WPDataFileClassData.classObject,
               &_WPDataFileCClassData);
}

SOMClass* M_WPFolderNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"M_WPFolderNewClass", "M_WPFolder", M_WPFileSystemNewClass,
                              "M_WPFileSystem", nullptr, nullptr,
                              +[]() -> SOMObject* { return new M_WPFolder; }, nullptr,
                              {"wpclsQueryTitle", "wpclsQueryIconData", "wpclsQueryStyle", "wpclsQueryDefaultView"}};
  return Build(plan, majorVersion, minorVersion, &_M_WPFolderClassData.classObject,
               &_M_WPFolderCClassData);
}

// The seven overrides name methods that WPObject introduces, two levels up; the folder's own
// methods get their tokens through AddWPFolderMethods.
SOMClass* WPFolderNewClass(LONG majorVersion, LONG minorVersion) {
  static const ClassPlan plan{"WPFolderNewClass", "WPFolder", WPFileSystemNewClass,
                              "WPFileSystem", M_WPFolderNewClass, "M_WPFolder",
                              +[]() -> SOMObject* { return new WPFolder; }, AddWPFolderMethods,
                              {"wpDelete", "wpOpen", "wpFilterPopupMenu", "wpMenuItemSelected",
                               "wpDragOver", "wpDrop", "wpAddSettingsPages"}};
  return Build(plan, majorVersion, minorVersion, &_WPFolderClassData.classObject,
               &_WPFolderCClassData);
}

namespace {

// Each name must be the class name followed by NewClass, since loadClass forms it that way and
// WpsRegisterShellClasses cuts the ending off again. A new shell class needs a row here to be
// found through the class list.
const ModuleExport kExports[] = {
    {1, "WPObjectNewClass", reinterpret_cast<void*>(&WPObjectNewClass)},
    {2, "M_WPObjectNewClass", reinterpret_cast<void*>(&M_WPObjectNewClass)},
    {3, "WPAbstractNewClass", reinterpret_cast<void*>(&WPAbstractNewClass)},
    {4, "M_WPAbstractNewClass", reinterpret_cast<void*>(&M_WPAbstractNewClass)},
    {5, "WPShadowNewClass", reinterpret_cast<void*>(&WPShadowNewClass)},
    {6, "M_WPShadowNewClass", reinterpret_cast<void*>(&M_WPShadowNewClass)},
    {7, "WPFileSystemNewClass", reinterpret_cast<void*>(&WPFileSystemNewClass)},
    {8, "M_WPFileSystemNewClass", reinterpret_cast<void*>(&M_WPFileSystemNewClass)},
    {9, "WPDataFileNewClass", reinterpret_cast<void*>(&WPDataFileNewClass)},
    {10, "M_WPDataFileNewClass", reinterpret_cast<void*>(&M_WPDataFileNewClass)},
    {11, "WPFolderNewClass", reinterpret_cast<void*>(&WPFolderNewClass)},
    {12, "M_WPFolderNewClass", reinterpret_cast<void*>(&M_WPFolderNewClass)},
};

// Points to the tables without copying them, so they have to be static. The export count follows
// from the size of kExports.
const ModuleDefinition kModule{kWpsShellModule,
                               "Workplace Shell Classes",
                               kExports,
                               sizeof kExports / sizeof kExports[0],
                               kWpsResources.data(),
                               static_cast<ULONG>(kWpsResources.size())};

}  // namespace

// Does not start the environment: without a class manager the answer is null. Version 0.0 leaves
// the choice of version open.
SOMClass* WpsFindShellClass(const char* name) {
  return SOMClassMgrObject ? SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0)
                           : nullptr;
}

// Builds no classes; it only makes them reachable, and each is created when first asked for.
HMODULE WpsRegisterShellClasses() {
  HMODULE module = DosRegisterModule(&kModule);
  if (SOMClassMgrObject == nullptr) somEnvironmentNew();
  for (const ModuleExport& entry : kExports) {
    std::string className(entry.name);
    // Cuts off the 8 characters of the ending: "WPFolderNewClass" has 16 and becomes "WPFolder". A
    // name shorter than the ending would make the subtraction wrap around.
    className.resize(className.size() - std::string("NewClass").size());
    // Replaces any module that was listed earlier for the same class name.
    SOMClassMgrObject->somSetClassModule(somIdFromString(className.c_str()), kWpsShellModule);
  }
  return module;
}

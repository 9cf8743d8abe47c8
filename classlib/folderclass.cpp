/*
 * Wraps the SOM class manager for code that builds folder classes: it makes or finds parents and
 * metaclasses and locates a class's module. FolderParent has to run first, because it sets up the
 * environment whose SOMClassMgrObject the other lookups use unchecked.
 */
#include "classlib/folderclass.h"

#include "platform/som/module.h"
#include "platform/wps/classes.h"

void ReportBadVersion(const char* function) {
  somPrintf("%s: Error, bad version numbers.\n", function);
  SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
}

SOMClass* FolderParent(bool metaclass) {
  if (somEnvironmentNew() == nullptr) {
    SOMError(SOMERROR_NoClassMgr, __FILE__, __LINE__);
    return nullptr;
  }
  if (metaclass) {
    M_WPFolderNewClass(1, 1);
  } else {
    WPFolderNewClass(1, 1);
  }
  // The creation call's result is ignored; this lookup by name decides whether there is a parent.
  SOMClass* parent = SOMClassMgrObject->somFindClass(
      somIdFromString(metaclass ? "M_WPFolder" : "WPFolder"), 1, 1);
  if (parent == nullptr) SOMError(SOMERROR_NoParentClass, __FILE__, __LINE__);
  return parent;
}

SOMClass* FindMetaclass(const char* name) {
  SOMClass* metaclass = SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0);
  if (metaclass == nullptr) SOMError(SOMERROR_NoMetaclass, __FILE__, __LINE__);
  return metaclass;
}

HMODULE ModuleHandleOfClass(PCSZ className, LONG majorVersion, LONG minorVersion) {
  const char* file =
      SOMClassMgrObject->somLocateClassFile(somIdFromString(className), majorVersion, minorVersion);
  HMODULE handle = NULLHANDLE;
  // DosQueryModuleHandle only finds a module that is already loaded; it loads nothing.
  if (file == nullptr || DosQueryModuleHandle(file, &handle) != NO_ERROR) return NULLHANDLE;
  return handle;
}

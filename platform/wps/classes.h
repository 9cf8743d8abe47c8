// The creation functions and class data of the shell's classes, in the manner of the
// system's class libraries. The classes live in the built-in module "PMWP" (registered with
// DosRegisterModule, which also carries the shell's resources); the class list maps each of
// them to it, so that somFindClass builds a class on first use through its creation
// function: version check, built once, parent first, then the metaclass, somInitClass, the
// introduced methods as method tokens in release order, the overrides, somClassReady.
#pragma once

#include "platform/som/som.h"

// Methods introduced, in release order.
#define WPS_WPOBJECT_METHODS(X)                                                            \
  X(wpInitData) X(wpUnInitData) X(wpSaveState) X(wpRestoreState) X(wpSaveDeferred)        \
  X(wpSaveImmediate) X(wpSaveString) X(wpSaveLong) X(wpRestoreString) X(wpRestoreLong)    \
  X(wpSetup) X(wpQueryTitle) X(wpSetTitle) X(wpQueryStyle) X(wpSetStyle) X(wpAllocMem)    \
  X(wpFreeMem) X(wpQueryFolder) X(wpLockObject) X(wpUnlockObject) X(wpCopyObject)         \
  X(wpCreateFromTemplate) X(wpCopiedFromTemplate) X(wpCreateShadowObject) X(wpMoveObject) \
  X(wpDelete) X(wpFilterPopupMenu) X(wpDisplayHelp) X(wpOpen) X(wpModifyPopupMenu)       \
  X(wpInsertPopupMenuItems) X(wpMenuItemSelected) X(wpAddSettingsPages)                  \
  X(wpAddObjectGeneralPage) X(wpInsertSettingsPage) X(wpDragOver) X(wpDrop)             \
  X(wpQueryDefaultHelp)
#define WPS_M_WPOBJECT_METHODS(X)                                                  \
  X(wpclsQueryTitle) X(wpclsQueryIconData) X(wpclsQueryDefaultView) X(wpclsQueryStyle) \
  X(wpclsQuerySettingsPageSize) X(wpclsInitData) X(wpclsUnInitData) X(wpclsNew)
#define WPS_WPFILESYSTEM_METHODS(X)                                                  \
  X(wpQueryRealName) X(wpQueryAttr) X(wpSetAttr) X(wpAddFile1Page) X(wpAddFile2Page) \
  X(wpAddFile3Page)
#define WPS_M_WPFILESYSTEM_METHODS(X) X(wpclsQueryObjectFromPath)
#define WPS_WPFOLDER_METHODS(X)                                                         \
  X(wpQueryContent) X(wpDeleteContents) X(wpAddFolderView1Page) X(wpAddFolderView2Page) \
  X(wpAddFolderView3Page) X(wpAddFolderIncludePage) X(wpAddFolderSortPage)
#define WPS_WPSHADOW_METHODS(X) X(wpQueryShadowedObject)

#define WPS_TOKEN_FIELD(method) somMToken method;

struct WPObjectClassDataStructure {
  SOMClass* classObject;
  WPS_WPOBJECT_METHODS(WPS_TOKEN_FIELD)
};
struct M_WPObjectClassDataStructure {
  SOMClass* classObject;
  WPS_M_WPOBJECT_METHODS(WPS_TOKEN_FIELD)
};
struct WPFileSystemClassDataStructure {
  SOMClass* classObject;
  WPS_WPFILESYSTEM_METHODS(WPS_TOKEN_FIELD)
};
struct M_WPFileSystemClassDataStructure {
  SOMClass* classObject;
  WPS_M_WPFILESYSTEM_METHODS(WPS_TOKEN_FIELD)
};
struct WPFolderClassDataStructure {
  SOMClass* classObject;
  WPS_WPFOLDER_METHODS(WPS_TOKEN_FIELD)
};
struct WPShadowClassDataStructure {
  SOMClass* classObject;
  WPS_WPSHADOW_METHODS(WPS_TOKEN_FIELD)
};
// Classes that introduce no methods.
struct WpsPlainClassDataStructure {
  SOMClass* classObject;
};
// The parent's method table of every class (no class here has instance data tokens).
struct WpsCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};

extern WPObjectClassDataStructure _WPObjectClassData;
extern M_WPObjectClassDataStructure _M_WPObjectClassData;
extern WpsPlainClassDataStructure _WPAbstractClassData;
extern WpsPlainClassDataStructure _M_WPAbstractClassData;
extern WPShadowClassDataStructure _WPShadowClassData;
extern WpsPlainClassDataStructure _M_WPShadowClassData;
extern WPFileSystemClassDataStructure _WPFileSystemClassData;
extern M_WPFileSystemClassDataStructure _M_WPFileSystemClassData;
extern WpsPlainClassDataStructure _WPDataFileClassData;
extern WpsPlainClassDataStructure _M_WPDataFileClassData;
extern WPFolderClassDataStructure _WPFolderClassData;
extern WpsPlainClassDataStructure _M_WPFolderClassData;
extern WpsCClassDataStructure _WPObjectCClassData, _M_WPObjectCClassData, _WPAbstractCClassData,
    _M_WPAbstractCClassData, _WPShadowCClassData, _M_WPShadowCClassData,
    _WPFileSystemCClassData, _M_WPFileSystemCClassData, _WPDataFileCClassData,
    _M_WPDataFileCClassData, _WPFolderCClassData, _M_WPFolderCClassData;

#define WPObject_MajorVersion 1
#define WPObject_MinorVersion 1

// Each accepts the major version 0 or 1 and a minor version up to 1; any other request
// prints "<Function>: Error, bad version numbers." and is a SOMError (SOMERROR_BadVersion).
SOMClass* WPObjectNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPObjectNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* WPAbstractNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPAbstractNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* WPShadowNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPShadowNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* WPFileSystemNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPFileSystemNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* WPDataFileNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPDataFileNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* WPFolderNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_WPFolderNewClass(LONG majorVersion, LONG minorVersion);

// A class by name through the class manager (loading it by the class list), or null.
SOMClass* WpsFindShellClass(const char* name);

// Registers the module "PMWP" and maps the shell's classes to it in the class list; the
// handle of the module. Later calls only map the classes again.
HMODULE WpsRegisterShellClasses();

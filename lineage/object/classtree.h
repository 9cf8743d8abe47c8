// ClassTree: the folder class whose tree view shows the hierarchy of the SOM and Workplace
// Shell system classes as nested Lorebook folders, and its metaclass M_ClassTree. The tree is
// built the first time the tree view of an empty ClassTree opens.
#pragma once

#include "platform/wps/wpfolder.h"

class ClassTree : public WPFolder {
 public:
  // Overrides, in the order the class lists them. ClassTree introduces no methods.
  void wpInitData() override;
  // The folder's include, sort and view pages and the file pages are left out: each gives 1
  // without inserting its page.
  ULONG wpAddFolderIncludePage(HWND hwndNotebook) override;
  ULONG wpAddFolderSortPage(HWND hwndNotebook) override;
  ULONG wpAddFolderView1Page(HWND hwndNotebook) override;
  ULONG wpAddFolderView2Page(HWND hwndNotebook) override;
  ULONG wpAddFolderView3Page(HWND hwndNotebook) override;
  ULONG wpAddFile1Page(HWND hwndNotebook) override;
  ULONG wpAddFile2Page(HWND hwndNotebook) override;
  ULONG wpAddFile3Page(HWND hwndNotebook) override;
  BOOL wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) override;
  ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) override;
  BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) override;
  HWND wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) override;
  BOOL wpSetup(PSZ pszSetupString) override;
  BOOL wpSaveState() override;
  BOOL wpRestoreState(ULONG ulReserved) override;
  MRESULT wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo) override;
  MRESULT wpDrop(HWND hwndCnr, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem) override;
  void wpCopiedFromTemplate() override;
  ULONG wpDelete(ULONG fConfirmations) override;
  // The class tree's panel of "Lineage.HLP".
  BOOL wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) override;
};

class M_ClassTree : public M_WPFolder {
 public:
  // The handle of the module that holds the named class; 0 when the system knows none.
  virtual HMODULE clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion);

  PSZ wpclsQueryTitle() override;
  void wpclsInitData() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  void wpclsUnInitData() override;
  ULONG wpclsQueryDefaultView() override;
  ULONG wpclsQueryStyle() override;
};

// The class data, as the module exports it.
struct ClassTreeClassDataStructure {
  SOMClass* classObject;
};
struct M_ClassTreeClassDataStructure {
  SOMClass* classObject;
  somMToken clsQueryModuleHandle;
};
// The parent's method table and the instance data token (none: neither class has instance
// data).
struct ClassTreeCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
extern ClassTreeClassDataStructure ClassTreeClassData;
extern ClassTreeCClassDataStructure ClassTreeCClassData;
extern M_ClassTreeClassDataStructure M_ClassTreeClassData;
extern ClassTreeCClassDataStructure M_ClassTreeCClassData;

SOMClass* ClassTreeNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_ClassTreeNewClass(LONG majorVersion, LONG minorVersion);

// The module's own handle, set by clsQueryModuleHandle; the menu, the dialog and the icon of
// the library are loaded through it.
HMODULE LineageModule();

// ClassNotebook: the folder class whose objects are class notebooks, and its metaclass
// M_ClassNotebook. A notebook's settings notebook holds the pages of a class definition
// (the page table, quillery/pages/pagetable.h); its menu compiles it.
#pragma once

#include "platform/wps/wpfolder.h"
#include "quillery/object/notebookdata.h"

class ClassNotebook : public WPFolder {
 public:
  // Introduced, in release order: the insertions of the twenty pages the class was released
  // with (each gives the page id, 0 on failure), then the compile (0 when the OIDL writer or
  // the compiler start failed). The page table names each insertion with its page
  // (QUILLERY_PAGE_METHOD); the class's method table is made from it in this order.
  virtual ULONG AddCompilerOptionsPage1(HWND hwndNotebook);
  virtual ULONG AddCompilerOptionsPage2(HWND hwndNotebook);
  virtual ULONG AddCompilerOptionsPage3(HWND hwndNotebook);
  virtual ULONG AddIncludeSectionPage1(HWND hwndNotebook);
  virtual ULONG AddClassSectionPage1(HWND hwndNotebook);
  virtual ULONG AddClassSectionPage2(HWND hwndNotebook);
  virtual ULONG AddClassSectionPage3(HWND hwndNotebook);
  virtual ULONG AddReleaseOrderSectionPage1(HWND hwndNotebook);
  virtual ULONG AddMetaclassSectionPage1(HWND hwndNotebook);
  virtual ULONG AddParentClassSectionPage1(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage1(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage2(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage3(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage4(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage5(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage6(HWND hwndNotebook);
  virtual ULONG AddPassthruSectionPage7(HWND hwndNotebook);
  virtual ULONG AddDataSectionPage1(HWND hwndNotebook);
  virtual ULONG AddMethodsSectionPage1(HWND hwndNotebook);
  virtual ULONG AddMethodsSectionPage2(HWND hwndNotebook);
  virtual ULONG CompileNotebook();

  // Overrides, in the order the class lists them.
  BOOL wpAddSettingsPages(HWND hwndNotebook) override;
  BOOL wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) override;
  ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) override;
  BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) override;
  HWND wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) override;
  BOOL wpSaveState() override;
  BOOL wpRestoreState(ULONG ulReserved) override;
  void wpInitData() override;
  void wpUnInitData() override;
  WPObject* wpCopyObject(WPFolder* Folder, BOOL fLock) override;
  void wpCopiedFromTemplate() override;
  ULONG wpDelete(ULONG fConfirmations) override;
  // The overview of a class notebook in "Quillery.HLP" (kNotebookHelpPanel).
  BOOL wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) override;

  ClassNotebookData data{};

 private:
  // Set by a delete that goes ahead, so that the release removes the page set.
  bool deleting_ = false;
};

class M_ClassNotebook : public M_WPFolder {
 public:
  // The handle of the module that holds the named class; 0 when the system knows none.
  virtual HMODULE clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion);

  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  ULONG wpclsQueryDefaultView() override;
  ULONG wpclsQueryStyle() override;
  BOOL wpclsQuerySettingsPageSize(PSIZEL pSize) override;
};

// The methods that ClassNotebook introduces: its page insertions and the compile.
inline constexpr int kIntroducedMethods = 21;

// The class data, as the module exports it.
struct ClassNotebookClassDataStructure {
  SOMClass* classObject;
  somMToken tokens[kIntroducedMethods];  // the introduced methods in release order
};
struct M_ClassNotebookClassDataStructure {
  SOMClass* classObject;
  somMToken clsQueryModuleHandle;
};
struct M_ClassNotebookCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
extern ClassNotebookClassDataStructure _ClassNotebookClassData;
extern M_ClassNotebookClassDataStructure _M_ClassNotebookClassData;
extern M_ClassNotebookCClassDataStructure _M_ClassNotebookCClassData;

SOMClass* ClassNotebookNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_ClassNotebookNewClass(LONG majorVersion, LONG minorVersion);

// The module's own handle, set by clsQueryModuleHandle; the pages, menus and dialogs of the
// library are loaded through it.
HMODULE QuilleryModule();

// Lorebook: the folder class whose objects stand for one system class each, named by their
// title, and its metaclass M_Lorebook. Opening a Lorebook shows the help of its class; it
// takes only class notebooks (or shadows of them) dropped on it.
#pragma once

#include "platform/wps/wpfolder.h"

class Lorebook : public WPFolder {
 public:
  // Overrides, in the order the class lists them.
  ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) override;
  BOOL wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) override;
  BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) override;
  HWND wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) override;
  BOOL wpSetup(PSZ pszSetupString) override;
  MRESULT wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo) override;
  // The panel of "Lore.HLP" that "Help for ~SOM Classes" shows, or the overview of the class
  // folders for a title outside the help table.
  BOOL wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) override;

 private:
  // Shows the panel of "Lore.HLP" for the class that the title names; nothing for a title
  // outside the help table.
  void showClassHelp();
};

class M_Lorebook : public M_WPFolder {
 public:
  // Introduced, in release order. The handle of the module that holds the named class (kept
  // as the library's module handle); 0 when the system knows none.
  virtual HMODULE clsQueryModuleHandle(PCSZ className, LONG majorVersion, LONG minorVersion);
  // The class notebook that the object is or that it shadows, when it may be dropped on a
  // Lorebook; null for anything else.
  virtual WPObject* clsValidateObject(WPObject* object);

  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  ULONG wpclsQueryDefaultView() override;
  ULONG wpclsQueryStyle() override;
};

// The class data, as the module exports it.
struct LorebookClassDataStructure {
  SOMClass* classObject;
};
struct LorebookCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
struct M_LorebookClassDataStructure {
  SOMClass* classObject;
  somMToken clsQueryModuleHandle;
  somMToken clsValidateObject;
};
struct M_LorebookCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
extern LorebookClassDataStructure LorebookClassData;
extern LorebookCClassDataStructure LorebookCClassData;
extern M_LorebookClassDataStructure M_LorebookClassData;
extern M_LorebookCClassDataStructure M_LorebookCClassData;

SOMClass* LorebookNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* M_LorebookNewClass(LONG majorVersion, LONG minorVersion);

// The module's own handle, set by clsQueryModuleHandle; the menus, the dialog and the icon of
// the library are loaded through it.
HMODULE LoreModule();

// A Lorebook as a reference: opening it, or its menu's "Help for ~SOM Classes", shows the help
// panel of the class that its title names, and so do its Help and F1 (the overview of the
// class folders when the title names none); its menu also shows the product information.
#include "classlib/productinfo.h"
#include "lore/object/helptable.h"
#include "lore/object/lorebook.h"
#include "lore/object/resources.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/help.h"

namespace {

// What the menu leaves out: open, print, delete, find, select and sort.
constexpr ULONG kMenuFilterMask =
    CTXT_OPEN | CTXT_PRINT | CTXT_DELETE | CTXT_FIND | CTXT_SELECT | CTXT_SORT;
static_assert(kMenuFilterMask == 0x580A2);

}  // namespace

void Lorebook::showClassHelp() {
  ULONG panel = LoreHelpPanel(wpQueryTitle());
  if (panel == 0) return;
  wpDisplayHelp(panel, const_cast<PSZ>(kLoreHelpLibrary));
}

BOOL Lorebook::wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) {
  ULONG panel = LoreHelpPanel(wpQueryTitle());
  return WpsGiveHelp(pHelpPanelId, HelpLibrary, panel != 0 ? panel : kLoreOverviewPanel,
                     kLoreHelpLibrary);
}

ULONG Lorebook::wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) {
  return WPFolder::wpFilterPopupMenu(ulFlags, hwndCnr, fMultiSelect) & ~kMenuFilterMask;
}

BOOL Lorebook::wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) {
  WPFolder::wpModifyPopupMenu(hwndMenu, hwndCnr, iPosition);
  wpInsertPopupMenuItems(hwndMenu, 0, LoreModule(), kClassHelpMenu, 0);
  return wpInsertPopupMenuItems(hwndMenu, 0, LoreModule(), kProductInfoMenu, 0);
}

BOOL Lorebook::wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) {
  switch (ulMenuId) {
    case kProductInfoItem:
      WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, ProductInfoDlgProc, LoreModule(),
                kProductInfoDialog, nullptr);
      return TRUE;
    case kClassHelpItem:
      showClassHelp();
      return TRUE;
    default:
      return WPFolder::wpMenuItemSelected(hwndFrame, ulMenuId);
  }
}

HWND Lorebook::wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) {
  switch (ulView) {
    case OPEN_CONTENTS:
      return NULLHANDLE;
    case OPEN_USER:
      // The default view: the class help, exactly as the menu item shows it.
      wpMenuItemSelected(NULLHANDLE, kClassHelpItem);
      return NULLHANDLE;
    default:
      return WPFolder::wpOpen(hwndCnr, ulView, param);
  }
}

BOOL Lorebook::wpSetup(PSZ pszSetupString) { return WPFolder::wpSetup(pszSetupString); }

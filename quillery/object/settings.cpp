// A class notebook's settings notebook (the pages of the page table, then the General page),
// its pop-up menu and what the menu's two items do.
#include "classlib/productinfo.h"
#include "platform/pm/pmwin.h"
#include "quillery/generate/compile.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/resources.h"
#include "quillery/pages/pagetable.h"

namespace {

// What the notebook's menu leaves out: print, the views, find, select, arrange and sort.
constexpr ULONG kMenuFilterMask = CTXT_PRINT | CTXT_ICON | CTXT_TREE | CTXT_DETAILS | CTXT_FIND |
                                  CTXT_SELECT | CTXT_ARRANGE | CTXT_SORT;
// The assertion ties the flags to one value, so a header that numbers a CTXT flag otherwise stops
// the build instead of hiding the wrong menu items.
static_assert(kMenuFilterMask == 0x7F020);
// The folder menu's item that the notebook removes (the shell's "Refresh now").
constexpr USHORT kRemovedMenuItem = 503;

// Inserts a page as its row describes it.
ULONG InsertPage(ClassNotebook* self, HWND notebook, const PageDescription& page) {
  PAGEINFO info{};
  info.cb = sizeof info;
  info.pfnwp = page.procedure;
  info.resid = QuilleryModule();
  info.pCreateParams = self;
  info.dlgid = page.dialogId;
  info.usPageStyleFlags = page.style();
  info.usPageInsertFlags = BKA_FIRST;
  info.pszName = const_cast<PSZ>(page.tabText);
  return self->wpInsertSettingsPage(notebook, &info);
}

}  // namespace

// A page method of ClassNotebook inserts the row that names it.
#define QUILLERY_PAGE_METHOD_BODY(name) \
  ULONG ClassNotebook::name(HWND n) { return InsertPage(this, n, PageInsertedBy(#name)); }

QUILLERY_PAGE_METHOD_BODY(AddCompilerOptionsPage1)
QUILLERY_PAGE_METHOD_BODY(AddCompilerOptionsPage2)
QUILLERY_PAGE_METHOD_BODY(AddCompilerOptionsPage3)
QUILLERY_PAGE_METHOD_BODY(AddIncludeSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddClassSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddClassSectionPage2)
QUILLERY_PAGE_METHOD_BODY(AddClassSectionPage3)
QUILLERY_PAGE_METHOD_BODY(AddReleaseOrderSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddMetaclassSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddParentClassSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage2)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage3)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage4)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage5)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage6)
QUILLERY_PAGE_METHOD_BODY(AddPassthruSectionPage7)
QUILLERY_PAGE_METHOD_BODY(AddDataSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddMethodsSectionPage1)
QUILLERY_PAGE_METHOD_BODY(AddMethodsSectionPage2)

#undef QUILLERY_PAGE_METHOD_BODY

ULONG ClassNotebook::CompileNotebook() { return compileNotebook(this); }

BOOL ClassNotebook::wpAddSettingsPages(HWND hwndNotebook) {
  // Spiral binding and a centred status line; square tabs, tab text left.
  ULONG style = WinQueryWindowULong(hwndNotebook, QWL_STYLE);
  style = (style & 0xFFFF0000UL) | BKS_SPIRALBIND | BKS_STATUSTEXTCENTER;
  if (!WinSetWindowULong(hwndNotebook, QWL_STYLE, style)) return FALSE;
  if (wpAddObjectGeneralPage(hwndNotebook) == 0) return FALSE;
  // Inserted last to first, each in front of all: the pages show in page order, then General.
  // A page is inserted through its ClassNotebook method, which a subclass may override, or
  // from its row.
  for (auto page = kPageTable.rbegin(); page != kPageTable.rend(); ++page) {
    ULONG id = page->insert.method != nullptr ? (this->*page->insert.method)(hwndNotebook)
                                              : InsertPage(this, hwndNotebook, *page);
    if (id == 0) return FALSE;
    WinSendMsg(hwndNotebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(page->statusLine));
  }
  return TRUE;
}

// Clears the masked bits from the folder's answer; an item that the folder itself withholds stays
// withheld.
ULONG ClassNotebook::wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) {
  return WPFolder::wpFilterPopupMenu(ulFlags, hwndCnr, fMultiSelect) & ~kMenuFilterMask;
}

// The folder goes first, so that its changes to the menu are done before an item is removed and
// the notebook's own are added.
BOOL ClassNotebook::wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) {
  WPFolder::wpModifyPopupMenu(hwndMenu, hwndCnr, iPosition);
  // TRUE makes the menu search its submenus too.
  WinSendMsg(hwndMenu, MM_DELETEITEM, MPFROM2SHORT(kRemovedMenuItem, TRUE), MPVOID);
  wpInsertPopupMenuItems(hwndMenu, 0, QuilleryModule(), kCompileMenu, 0);
  return wpInsertPopupMenuItems(hwndMenu, 0, QuilleryModule(), kProductInfoMenu, 0);
}

// Ids 1 and 2 are the items added in wpModifyPopupMenu. TRUE tells the shell that the choice was
// handled, whatever the compile returned; other ids go on to the folder.
BOOL ClassNotebook::wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) {
  switch (ulMenuId) {
    case kCompileItem:
      CompileNotebook();
      return TRUE;
    case kProductInfoItem:
      // WinDlgBox is modal and returns only once the dialog is dismissed.
      WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, ProductInfoDlgProc, QuilleryModule(),
                kProductInfoDialog, nullptr);
      return TRUE;
    default:
      return WPFolder::wpMenuItemSelected(hwndFrame, ulMenuId);
  }
}

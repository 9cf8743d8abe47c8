// A class notebook's settings notebook (the twenty pages of the page table, then the General
// page), its pop-up menu and what the menu's two items do.
#include "platform/pm/pmwin.h"
#include "quillery/generate/compile.h"
#include "quillery/object/classnotebook.h"
#include "shared/productinfo.h"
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

// Inserts one page of the page table, counted from 1, and returns its page id, or 0 when the shell
// could not insert it. The notebook object travels in pCreateParams and reaches the page's dialog
// procedure with its initialization message. BKA_FIRST puts the page in front of those already
// there, so the order of the calls decides the order of the pages.
ULONG InsertPage(ClassNotebook* self, HWND notebook, int pageNumber) {
  const PageDescription& page = NotebookPage(pageNumber);
  PAGEINFO info{};
  info.cb = sizeof info;
  info.pfnwp = page.procedure;
  info.resid = QuilleryModule();
  info.pCreateParams = self;
  info.dlgid = page.dialog->id;
  info.usPageStyleFlags = page.style();
  info.usPageInsertFlags = BKA_FIRST;
  info.pszName = const_cast<PSZ>(page.tabText);
  return self->wpInsertSettingsPage(notebook, &info);
}

}  // namespace

// These numbers are page numbers, not the slot numbers of RecordSlots. The two agree up to 8; from
// there the Release Order page's own copies shift the slots by two, so the metaclass page is 9
// while its record is numbered 11.
ULONG ClassNotebook::AddCompilerOptionsPage1(HWND n) { return InsertPage(this, n, 1); }
ULONG ClassNotebook::AddCompilerOptionsPage2(HWND n) { return InsertPage(this, n, 2); }
ULONG ClassNotebook::AddCompilerOptionsPage3(HWND n) { return InsertPage(this, n, 3); }
ULONG ClassNotebook::AddIncludeSectionPage1(HWND n) { return InsertPage(this, n, 4); }
ULONG ClassNotebook::AddClassSectionPage1(HWND n) { return InsertPage(this, n, 5); }
ULONG ClassNotebook::AddClassSectionPage2(HWND n) { return InsertPage(this, n, 6); }
ULONG ClassNotebook::AddClassSectionPage3(HWND n) { return InsertPage(this, n, 7); }
ULONG ClassNotebook::AddReleaseOrderSectionPage1(HWND n) { return InsertPage(this, n, 8); }
ULONG ClassNotebook::AddMetaclassSectionPage1(HWND n) { return InsertPage(this, n, 9); }
ULONG ClassNotebook::AddParentClassSectionPage1(HWND n) { return InsertPage(this, n, 10); }
ULONG ClassNotebook::AddPassthruSectionPage1(HWND n) { return InsertPage(this, n, 11); }
ULONG ClassNotebook::AddPassthruSectionPage2(HWND n) { return InsertPage(this, n, 12); }
ULONG ClassNotebook::AddPassthruSectionPage3(HWND n) { return InsertPage(this, n, 13); }
ULONG ClassNotebook::AddPassthruSectionPage4(HWND n) { return InsertPage(this, n, 14); }
ULONG ClassNotebook::AddPassthruSectionPage5(HWND n) { return InsertPage(this, n, 15); }
ULONG ClassNotebook::AddPassthruSectionPage6(HWND n) { return InsertPage(this, n, 16); }
ULONG ClassNotebook::AddPassthruSectionPage7(HWND n) { return InsertPage(this, n, 17); }
ULONG ClassNotebook::AddDataSectionPage1(HWND n) { return InsertPage(this, n, 18); }
ULONG ClassNotebook::AddMethodsSectionPage1(HWND n) { return InsertPage(this, n, 19); }
ULONG ClassNotebook::AddMethodsSectionPage2(HWND n) { return InsertPage(this, n, 20); }

// Hands the object to the free function compileNotebook, whose name differs only in its first
// letter.
ULONG ClassNotebook::CompileNotebook() { return compileNotebook(this); }

// The parent's method is not called, so the folder's usual settings pages stay out and only the
// General page is asked for by name. The first step that fails ends the method with FALSE; pages
// inserted before it are not taken out again.
BOOL ClassNotebook::wpAddSettingsPages(HWND hwndNotebook) {
  // Spiral binding and a centred status line; square tabs, tab text left.
  ULONG style = WinQueryWindowULong(hwndNotebook, QWL_STYLE);
  // The upper 16 bits hold the general window styles and must survive; the lower 16 belong to the
  // notebook control and are set afresh. Square tabs and left-aligned tab text are zero values
  // there, so clearing the half is enough to get them.
  style = (style & 0xFFFF0000UL) | BKS_SPIRALBIND | BKS_STATUSTEXTCENTER;
  if (!WinSetWindowULong(hwndNotebook, QWL_STYLE, style)) return FALSE;
  // General has to go in before the loop: whatever is inserted later lands in front of it.
  if (wpAddObjectGeneralPage(hwndNotebook) == 0) return FALSE;
  // Inserted last to first, each in front of all: the pages show in page order, then General.
  using Insert = ULONG (ClassNotebook::*)(HWND);
  // Entry i must insert page i + 1. The loop takes the status line from the page table by the same
  // number, so two swapped entries would show each other's status line.
  static constexpr Insert kInserts[kNotebookPages] = {
      &ClassNotebook::AddCompilerOptionsPage1,   &ClassNotebook::AddCompilerOptionsPage2,
      &ClassNotebook::AddCompilerOptionsPage3,   &ClassNotebook::AddIncludeSectionPage1,
      &ClassNotebook::AddClassSectionPage1,      &ClassNotebook::AddClassSectionPage2,
      &ClassNotebook::AddClassSectionPage3,      &ClassNotebook::AddReleaseOrderSectionPage1,
      &ClassNotebook::AddMetaclassSectionPage1,  &ClassNotebook::AddParentClassSectionPage1,
      &ClassNotebook::AddPassthruSectionPage1,   &ClassNotebook::AddPassthruSectionPage2,
      &ClassNotebook::AddPassthruSectionPage3,   &ClassNotebook::AddPassthruSectionPage4,
      &ClassNotebook::AddPassthruSectionPage5,   &ClassNotebook::AddPassthruSectionPage6,
      &ClassNotebook::AddPassthruSectionPage7,   &ClassNotebook::AddDataSectionPage1,
      &ClassNotebook::AddMethodsSectionPage1,    &ClassNotebook::AddMethodsSectionPage2,
  };
  // With General in place, page 20 gives 20, General; page 19 then gives 19, 20, General; page 1
  // comes last and ends up in front.
  for (int page = kNotebookPages; page >= 1; --page) {
    ULONG id = (this->*kInserts[page - 1])(hwndNotebook);
    if (id == 0) return FALSE;
    // The status line is set by page id, so this can only follow a successful insertion.
    WinSendMsg(hwndNotebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(id),
               MPFROMP(NotebookPage(page).statusLine));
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

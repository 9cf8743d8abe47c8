// A class tree's pop-up menu: the folder's menu without the items that would make a second
// tree or another view than the tree view, and "~Product Information".
#include "classlib/productinfo.h"
#include "lineage/object/classtree.h"
#include "lineage/object/resources.h"
#include "platform/pm/pmwin.h"

namespace {

// Create another, copy, create shadow, the icon and details views, find, select, arrange and
// sort.
constexpr ULONG kMenuFilterMask = CTXT_CRANOTHER | CTXT_COPY | CTXT_SHADOW | CTXT_ICON |
                                  CTXT_DETAILS | CTXT_FIND | CTXT_SELECT | CTXT_ARRANGE |
                                  CTXT_SORT;
static_assert(kMenuFilterMask == 0x7D501);

}  // namespace

ULONG ClassTree::wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) {
  return WPFolder::wpFilterPopupMenu(ulFlags, hwndCnr, fMultiSelect) & ~kMenuFilterMask;
}

BOOL ClassTree::wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) {
  WPFolder::wpModifyPopupMenu(hwndMenu, hwndCnr, iPosition);
  return wpInsertPopupMenuItems(hwndMenu, 0, LineageModule(), kProductInfoMenu, 0);
}

BOOL ClassTree::wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) {
  if (ulMenuId == kProductInfoItem)
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, ProductInfoDlgProc, LineageModule(), kProductInfoDialog,
              nullptr);
  return WPFolder::wpMenuItemSelected(hwndFrame, ulMenuId);
}

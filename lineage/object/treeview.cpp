// Opening a class tree: only its tree view (and the views a folder has besides icons), shown
// in "8.Helv" and sorted by title with sortname every time it opens; the first opening of an
// empty class tree builds the tree.
#include <cstring>

#include "lineage/object/classtree.h"
#include "lineage/object/sortname.h"
#include "lineage/object/treebuild.h"
#include "platform/pm/pmwin.h"

namespace {

char kTreeFont[] = "8.Helv";
// The size of a CNRINFO as the platform counts it (32-bit pointers).
constexpr ULONG kCnrInfoSize = 92;

void ShowByTitle(HWND frame) {
  WinSetPresParam(frame, PP_FONTNAMESIZE, std::strlen(kTreeFont) + 1, kTreeFont);
  CNRINFO info{};
  info.cb = kCnrInfoSize;
  info.pSortRecord = reinterpret_cast<PVOID>(&sortname);
  WinSendMsg(WinWindowFromID(frame, FID_CLIENT), CM_SETCNRINFO, MPFROMP(&info),
             MPFROMLONG(CMA_PSORTRECORD));
}

}  // namespace

HWND ClassTree::wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) {
  if (wpQueryStyle() & OBJSTYLE_TEMPLATE) return NULLHANDLE;
  if (ulView == OPEN_CONTENTS) return NULLHANDLE;
  if (ulView != OPEN_TREE) return WPFolder::wpOpen(hwndCnr, ulView, param);
  HWND frame = WPFolder::wpOpen(hwndCnr, ulView, param);
  if (frame != NULLHANDLE) ShowByTitle(frame);
  // Only an empty class tree is built: one that holds anything keeps what it holds.
  if (wpQueryContent(nullptr, QC_FIRST) == nullptr) BuildClassTree(this);
  return frame;
}

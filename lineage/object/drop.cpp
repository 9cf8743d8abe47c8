// Nothing is dropped on a class tree itself: notebooks are filed in the class folders inside
// it, which decide for themselves.
#include "lineage/object/classtree.h"

MRESULT ClassTree::wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo) {
  MRESULT answer = WPFolder::wpDragOver(hwndCnr, pdrgInfo);
  return MRFROM2SHORT(DOR_NEVERDROP, SHORT2FROMMR(answer));
}

MRESULT ClassTree::wpDrop(HWND hwndCnr, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem) {
  return WPFolder::wpDrop(hwndCnr, pdrgInfo, pdrgItem);
}

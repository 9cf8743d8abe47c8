// A class tree's settings notebook keeps the General page alone: the folder's include, sort
// and view pages and the file pages are left out, each reported as inserted.
#include "lineage/object/classtree.h"

ULONG ClassTree::wpAddFolderIncludePage(HWND) { return 1; }
ULONG ClassTree::wpAddFolderSortPage(HWND) { return 1; }
ULONG ClassTree::wpAddFolderView1Page(HWND) { return 1; }
ULONG ClassTree::wpAddFolderView2Page(HWND) { return 1; }
ULONG ClassTree::wpAddFolderView3Page(HWND) { return 1; }
ULONG ClassTree::wpAddFile1Page(HWND) { return 1; }
ULONG ClassTree::wpAddFile2Page(HWND) { return 1; }
ULONG ClassTree::wpAddFile3Page(HWND) { return 1; }

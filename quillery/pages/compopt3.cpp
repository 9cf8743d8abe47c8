// Compiler Options page 3: four switches of the compiler run, each stored as it is clicked.
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/compopt.h"

namespace {

constexpr int kPage = 3;

// The check boxes of the flags, in record order: suppress warnings, verify the release
// order, display the version, C Set/2 pragmas.
constexpr USHORT kBoxes[kMiscOptionFlags] = {22, 23, 24, 25};

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  for (int flag = 0; flag < kMiscOptionFlags; ++flag)
    SetCheck(page, kBoxes[flag], data->slots.miscOptions->flags[flag]);
}

void ReadBoxes(HWND page) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.miscOptions == nullptr) return;
  for (int flag = 0; flag < kMiscOptionFlags; ++flag)
    data->slots.miscOptions->flags[flag] = QueryCheck(page, kBoxes[flag]);
}

}  // namespace

MRESULT EXPENTRY compopt3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      Create(hwnd, mp2);
      break;
    case WM_CONTROL:
      if (ReadsButtons(mp1)) ReadBoxes(hwnd);
      break;
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) == kHelpButton) {
        PageHelp(hwnd, kPage);
        return nullptr;
      }
      break;
    case WM_DESTROY:
      PageDestroy(hwnd, kPage);
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

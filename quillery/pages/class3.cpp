// Class Section page 3 (page 7): the class's description, with its line breaks.
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"

namespace {

constexpr int kPage = 7;

constexpr USHORT kDescriptionField = 252;

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  SetEditorLimit(page, kDescriptionField, kDescriptionLimit);
  ShowText(page, kDescriptionField, data->slots.classDescription->description);
}

void Control(HWND page, MPARAM mp1) {
  if (ControlId(mp1) != kDescriptionField || NotifyCode(mp1) != MLN_KILLFOCUS) return;
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.classDescription == nullptr) return;
  PageMemory(page).setText(&data->slots.classDescription->description,
                           ItemText(page, kDescriptionField, kDescriptionLimit));
}

}  // namespace

MRESULT EXPENTRY class3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      Create(hwnd, mp2);
      break;
    case WM_CONTROL:
      Control(hwnd, mp1);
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

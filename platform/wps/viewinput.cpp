// The keys and the help of the shell's views.
#include "platform/wps/viewinput.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/help.h"
#include "platform/wps/menus.h"
#include "platform/wps/rename.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"

#include <string>

namespace {

HWND Client(const WpsView& view) { return WinWindowFromID(view.frame, FID_CLIENT); }

bool FolderView(const WpsView& view) { return view.view != OPEN_SETTINGS; }

// The record that keys act on: the first one selected.
PRECORDCORE SelectedRecord(HWND container) {
  return static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
      container, CM_QUERYRECORDEMPHASIS, MPFROMP(CMA_FIRSTRECORD), MPFROMSHORT(CRA_SELECTED))));
}

// F2: the container's editor opens over the record, unless the object may not be renamed.
void RenameInPlace(WpsShell& shell, HWND container, PRECORDCORE record) {
  WPObject* object = OBJECT_FROM_PREC(record);
  if (object->wpQueryStyle() & OBJSTYLE_NORENAME) {
    shell.ui().messageBox(WpsRenameRefusal(object, object->wpQueryTitle()), "Rename",
                          MB_OK | MB_ERROR | MB_MOVEABLE);
    return;
  }
  CNREDITDATA edit{sizeof edit, container, record, nullptr, nullptr, 0, 0};
  WinSendMsg(container, CM_OPENEDIT, MPFROMP(&edit), MPVOID);
}

bool FolderKey(WpsShell& shell, WpsView& view, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  USHORT vkey = SHORT2FROMMP(mp2);
  if (!(flags & KC_VIRTUALKEY) || (flags & KC_KEYUP)) return false;
  USHORT shifts = flags & (KC_SHIFT | KC_CTRL | KC_ALT);
  HWND frame = view.frame;
  HWND container = Client(view);
  PRECORDCORE record = SelectedRecord(container);
  if (vkey == VK_DELETE && shifts == 0) {
    WpsCommandOnSelection(frame, container, WPMENUID_DELETE);
    return true;
  }
  if (vkey == VK_F2 && shifts == 0) {
    if (record != nullptr) RenameInPlace(shell, container, record);
    return true;
  }
  if (vkey == VK_F10 && shifts == KC_SHIFT) {
    // The menu of the selection, or of the folder when nothing is selected.
    shell.popupMenu(record != nullptr ? OBJECT_FROM_PREC(record) : view.object, frame, container);
    return true;
  }
  return false;
}

// F1 in a settings notebook: the help of the page in front, when it has its own and the key
// did not come through it already; else the object's.
void SettingsHelp(WpsView& view, MPARAM mp1, MPARAM mp2) {
  HWND notebook = Client(view);
  ULONG top = LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_TOP, 0)));
  HWND page = top != 0 ? static_cast<HWND>(LONGFROMMR(WinSendMsg(
                             notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), MPVOID)))
                       : 0;
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  bool throughPage = page != 0 && (focus == page || pm::Core::get().isDescendant(focus, page));
  if (page != 0 && !throughPage && WinSendMsg(page, WM_HELP, mp1, mp2) != nullptr) return;
  WpsShowObjectHelp(view.object);
}

// A direct edit takes its text: the object is renamed, which puts the new title in the
// record; the container copies nothing.
void TakeEditedTitle(const WpsView& view, const CNREDITDATA* edit) {
  if (edit == nullptr || edit->pRecord == nullptr) return;
  char text[CCHMAXPATH];
  WinQueryWindowText(WinWindowFromID(Client(view), CID_CNREDIT), sizeof text, text);
  WpsRenameAsked(OBJECT_FROM_PREC(edit->pRecord), text);
}

}  // namespace

bool WpsViewInput(WpsView& view, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return false;
  *result = MRFROMSHORT(TRUE);
  switch (msg) {
    case WM_CHAR:
      return FolderView(view) && FolderKey(*shell, view, mp1, mp2);
    case WM_HELP:
      if (FolderView(view)) {
        PRECORDCORE record = SelectedRecord(Client(view));
        WpsShowObjectHelp(record != nullptr ? OBJECT_FROM_PREC(record) : view.object);
      } else {
        SettingsHelp(view, mp1, mp2);
      }
      return true;
    case WM_CONTROL:
      if (!FolderView(view) || SHORT1FROMMP(mp1) != FID_CLIENT ||
          SHORT2FROMMP(mp1) != CN_REALLOCPSZ)
        return false;
      TakeEditedTitle(view, static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp2)));
      *result = MRFROMSHORT(FALSE);
      return true;
    default:
      return false;
  }
}

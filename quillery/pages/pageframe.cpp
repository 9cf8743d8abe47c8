/*
 * Ties a settings page's window to the notebook object behind it and gives the pages shared access
 * to their controls. WM_INITDLG brings the notebook pointer, which PageCreate keeps in the
 * window's user word; PageNotebook, PageData and PageMemory all start from it and so depend on
 * that step. PageProcedure routes messages to a page's handlers and has PageDestroy write and
 * release the record when the window goes. The remaining functions mostly wrap control messages,
 * bounding texts and converting results.
 */
#include "quillery/pages/pageframe.h"

#include "platform/dos/beep.h"
#include "platform/wps/wpobject.h"
#include "quillery/pages/pagetable.h"

WPObject* PageNotebook(HWND page) {
  return static_cast<WPObject*>(WinQueryWindowPtr(page, QWL_USER));
}

ClassNotebookData* PageData(HWND page) {
  WPObject* notebook = PageNotebook(page);
  return notebook != nullptr ? ClassNotebookGetData(notebook) : nullptr;
}

NotebookMemory PageMemory(HWND page) { return NotebookMemory(PageNotebook(page)); }

ClassNotebookData* PageCreate(HWND page, MPARAM mp2, int pageNumber) {
  auto* notebook = static_cast<WPObject*>(PVOIDFROMMP(mp2));
  // Stored before the steps that can fail, so that a page left without a record still finds its
  // notebook, as help does.
  WinSetWindowPtr(page, QWL_USER, notebook);
  if (notebook == nullptr) return nullptr;
  ClassNotebookData* data = ClassNotebookGetData(notebook);
  if (data == nullptr) return nullptr;
  if (!NotebookPage(pageNumber).record.create(notebook, *data)) return nullptr;
  return data;
}

void PageDestroy(HWND page, int pageNumber) {
  WPObject* notebook = PageNotebook(page);
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  const PageDescription& description = NotebookPage(pageNumber);
  // With no record held there is nothing to write or release.
  if (!description.record.held(*data)) return;
  if (!description.record.write(notebook, *data)) {
    std::string text = std::string("Unable to write ") + description.name + " to disk.";
    PageMessage(text.c_str(), kDiskErrorTitle);
  }
  // Runs after a failed write as well, so the record does not outlive its page.
  description.record.release(notebook, *data);
}

void PageHelp(HWND page, int pageNumber) {
  WPObject* notebook = PageNotebook(page);
  if (notebook == nullptr) return;
  notebook->wpDisplayHelp(NotebookPage(pageNumber).helpPanel,
                          const_cast<PSZ>(kQuilleryHelpLibrary));
}

MRESULT PageProcedure(int pageNumber, const PageHandlers& handlers, HWND hwnd, ULONG msg,
                      MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      if (handlers.create != nullptr) handlers.create(hwnd, mp2);
      break;
    case WM_CONTROL:
      if (handlers.control != nullptr) handlers.control(hwnd, mp1);
      break;
    case WM_ACTIVATE:
      if (handlers.activate != nullptr) handlers.activate(hwnd, mp1);
      break;
    case WM_SYSCOMMAND: {
      USHORT command = SHORT1FROMMP(mp1);
      if (command == kHelpButton) {
        PageHelp(hwnd, pageNumber);
        return nullptr;
      }
      if (handlers.command != nullptr && handlers.command(hwnd, command)) return nullptr;
      break;
    }
    case WM_DESTROY:
      // The record is written and released first, so a release handler must not count on it.
      PageDestroy(hwnd, pageNumber);
      if (handlers.release != nullptr) handlers.release(hwnd);
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void PageMessage(PCSZ text, PCSZ title) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, title, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

void RefuseText(HWND page, USHORT id, PCSZ stored) {
  DosBeep(200, 200);
  ShowText(page, id, stored);
}

void RefuseCheck(HWND page, USHORT id, LONG stored) {
  DosBeep(200, 200);
  SetCheck(page, id, stored);
}

std::string ItemText(HWND page, USHORT id, ULONG limit) {
  std::string text(limit + 1, '\0');
  // The size passed includes the terminating null: a limit of 255 gives a buffer of 256 and at
  // most 255 characters of text.
  ULONG length = WinQueryDlgItemText(page, id, static_cast<LONG>(text.size()), text.data());
  text.resize(length < limit ? length : limit);
  return text;
}

void ShowText(HWND page, USHORT id, PCSZ text) {
  WinSetDlgItemText(page, id, text != nullptr ? text : "");
}

void SetEntryLimit(HWND page, USHORT id, ULONG limit) {
  // This message carries the limit in 16 bits; the multi-line editor's takes 32.
  WinSendDlgItemMsg(page, id, EM_SETTEXTLIMIT, MPFROMSHORT(limit), MPVOID);
}

void SetEditorLimit(HWND page, USHORT id, ULONG limit) {
  WinSendDlgItemMsg(page, id, MLM_SETTEXTLIMIT, MPFROMLONG(limit), MPVOID);
}

LONG QueryCheck(HWND page, USHORT id) {
  return static_cast<LONG>(WinQueryButtonCheckstate(page, id) & 0xFFFF);
}

void SetCheck(HWND page, USHORT id, LONG flag) {
  WinCheckButton(page, id, static_cast<USHORT>(flag & 0xFFFF));
}

void EnableItem(HWND page, USHORT id, bool enable) {
  WinEnableWindow(WinWindowFromID(page, id), enable ? TRUE : FALSE);
}

void ListAppend(HWND page, USHORT id, PCSZ text) {
  // Inserting at the end, not in sorted order, keeps item i in step with table entry i.
  WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                    MPFROMP(text != nullptr ? text : ""));
}

LONG ListCount(HWND page, USHORT id) {
  return LONGFROMMR(WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

LONG ListSelection(HWND page, USHORT id) {
  // The index comes back in the low 16 bits. Without the cast, no selection could arrive as 65535;
  // as a SHORT, 0xFFFF is -1, which equals LIT_NONE.
  return static_cast<SHORT>(
      LONGFROMMR(WinSendDlgItemMsg(page, id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

std::string ListItemText(HWND page, USHORT id, LONG index, ULONG limit) {
  std::string text(limit + 1, '\0');
  LONG length = LONGFROMMR(WinSendDlgItemMsg(page, id, LM_QUERYITEMTEXT,
                                             MPFROM2SHORT(index, text.size()), MPFROMP(text.data())));
  // A negative result becomes an empty text; converted to unsigned it would count as a huge
  // length.
  if (length < 0) length = 0;
  text.resize(static_cast<ULONG>(length) < limit ? static_cast<ULONG>(length) : limit);
  return text;
}

void ListDeleteItem(HWND page, USHORT id, LONG index) {
  WinSendDlgItemMsg(page, id, LM_DELETEITEM, MPFROMSHORT(index), MPVOID);
}

void ListDeleteAll(HWND page, USHORT id) {
  WinSendDlgItemMsg(page, id, LM_DELETEALL, MPVOID, MPVOID);
}

void ListDeselect(HWND page, USHORT id) {
  LONG selected = ListSelection(page, id);
  if (selected != LIT_NONE)
    WinSendDlgItemMsg(page, id, LM_SELECTITEM, MPFROMSHORT(selected), MPFROMSHORT(FALSE));
}

// Empty text passes too, so a caller that needs a number must test for that itself; "12" passes,
// "-5" and "1 2" do not.
bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

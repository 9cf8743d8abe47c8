/*
 * Both handlers reach the record's text through the page's accessor, so creation fills the field
 * from the same slot that a lost focus later overwrites; when the accessor gives null, nothing is
 * stored.
 */
#include "quillery/pages/textpage.h"

void TextPageCreate(HWND hwnd, const TextPage& page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(hwnd, mp2, page.page);
  if (data == nullptr) return;
  SetEditorLimit(hwnd, page.field, page.limit);
  PSZ* text = page.text(*data);
  ShowText(hwnd, page.field, text != nullptr ? *text : nullptr);
}

void TextPageControl(HWND hwnd, const TextPage& page, MPARAM mp1) {
  if (ControlId(mp1) != page.field || NotifyCode(mp1) != MLN_KILLFOCUS) return;
  ClassNotebookData* data = PageData(hwnd);
  PSZ* text = data != nullptr ? page.text(*data) : nullptr;
  if (text == nullptr) return;
  PageMemory(hwnd).setText(text, ItemText(hwnd, page.field, page.limit));
}

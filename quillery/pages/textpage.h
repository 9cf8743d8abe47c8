// A page that keeps one text of its record in one multi-line field: the field shows the text
// when the page is created and stores it, cut to its limit, whenever it loses the focus. A
// page module instantiates TextPageProcedure with its page's TextPage.
#pragma once

#include "quillery/pages/pageframe.h"

struct TextPage {
  int page;      // kFirstPage to kLastPage
  USHORT field;  // the multi-line field
  ULONG limit;
  // The text in the record that the page holds in its slot; null while the slot is empty.
  PSZ* (*text)(ClassNotebookData& data);
};

void TextPageCreate(HWND hwnd, const TextPage& page, MPARAM mp2);
void TextPageControl(HWND hwnd, const TextPage& page, MPARAM mp1);

template <const TextPage& Page>
MRESULT TextPageProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = [](HWND page, MPARAM mp) { TextPageCreate(page, Page, mp); },
      .control = [](HWND page, MPARAM mp) { TextPageControl(page, Page, mp); }};
  return PageProcedure(Page.page, kHandlers, hwnd, msg, mp1, mp2);
}

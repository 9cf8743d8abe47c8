/*
 * Moves names, flags and the class prefix between a page's controls, its record and the notebook
 * data, driven by the ids in ListPage and the callbacks in ListAdd. AddEntry takes the prefix,
 * runs its checks, appends to the list box and only then calls storeEntry with the new index.
 * DeleteSelected changes the list box alone, so its caller must take the same entry out of the
 * record to keep item i and entry i together.
 */
#include "quillery/pages/listpage.h"

#include "platform/wps/wpobject.h"
#include "quillery/pages/pageframe.h"
#include "quillery/records/columns.h"

void FillList(HWND page, const ListPage& list, const TableTextColumn& names) {
  for (ULONG i = 0; i < kTableSlots; ++i) {
    PSZ name = ColumnAt(names, i);
    // Stopping at the first gap keeps item i equal to entry i; skipping it would shift the later
    // items.
    if (name == nullptr || name[0] == '\0') break;
    ListAppend(page, list.list, name);
  }
}

void ShowFlags(HWND page, const ListPage& list, LONG* editFlags, const LONG* flags) {
  for (std::size_t f = 0; f < list.flagButtons.size(); ++f) {
    editFlags[f] = flags[f];
    SetCheck(page, list.flagButtons[f], flags[f]);
  }
}

void ReadFlags(HWND page, const ListPage& list, LONG* editFlags) {
  for (std::size_t f = 0; f < list.flagButtons.size(); ++f)
    editFlags[f] = QueryCheck(page, list.flagButtons[f]);
}

void StoreFlags(HWND page, const ListPage& list, NotebookMemory& memory,
                std::span<TableFlagColumn> columns, ULONG entry) {
  // Reads the buttons themselves, not the working flags; `columns` needs a column for each flag
  // button.
  for (std::size_t f = 0; f < list.flagButtons.size(); ++f)
    SetColumnFlag(memory, columns[f], entry, QueryCheck(page, list.flagButtons[f]));
}

void EnablePrefix(HWND page, const ListPage& list, LONG classFlag) {
  EnableItem(page, list.prefix, classFlag != 0);
}

void ShowPrefix(HWND page, const ListPage& list, LONG classFlag) {
  if (ClassNotebookData* data = PageData(page)) ShowText(page, list.prefix, data->classPrefix);
  EnablePrefix(page, list, classFlag);
}

void StorePrefix(HWND page, const ListPage& list) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  SetDataText(data->classPrefix, ItemText(page, list.prefix));
  PageNotebook(page)->wpSaveDeferred();
}

void StoreEditorText(HWND page, USHORT id, PSZ* text, ULONG limit) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(text, ItemText(page, id, limit));
}

namespace {

// Add takes the prefix first, as if its field had been left.
void TakePrefix(HWND page, const ListPage& list) {
  // Sent rather than posted, so the page has handled it before AddEntry looks at the prefix.
  WinSendMsg(page, WM_CONTROL, MPFROM2SHORT(list.prefix, EN_KILLFOCUS),
             MPFROMHWND(WinWindowFromID(page, list.prefix)));
}

// Whether the class button is set while the notebook has no prefix.
bool PrefixMissing(HWND page, const ListPage& list) {
  return QueryCheck(page, list.classButton) && PageData(page)->classPrefix[0] == '\0';
}

// The name of the new entry, or false with the page's message shown.
bool ReadName(HWND page, const ListAdd& add, std::string& name) {
  name = ItemText(page, add.nameField);
  // Without a known list this stays LIT_NONE, so an empty name stops below and a null knownName is
  // never called.
  LONG known = add.knownList != 0 ? ListSelection(page, add.knownList) : LIT_NONE;
  if (name.empty() && known == LIT_NONE) {
    PageMessage(add.needName, kEntryErrorTitle);
    return false;
  }
  // A typed name is taken as it stands.
  return !name.empty() || add.knownName(page, known, name);
}

}  // namespace

void AddEntry(HWND page, const ListPage& list, const ListAdd& add) {
  if (list.prefix != 0) TakePrefix(page, list);
  if (add.holdsRecord != nullptr && !add.holdsRecord(page)) return;
  if (list.prefix != 0 && PrefixMissing(page, list)) {
    PageMessage(add.needPrefix, kEntryErrorTitle);
    return;
  }
  std::string name;
  if (!ReadName(page, add, name)) return;
  // Counted before the append, so n is the new entry's index: with 3 items shown, the new one is
  // entry 3.
  auto n = static_cast<ULONG>(ListCount(page, list.list));
  if (n >= add.mostEntries) {
    PageMessage(add.tableFull, kOverflowErrorTitle);
    return;
  }
  ListAppend(page, list.list, name.c_str());
  add.storeEntry(page, n, name);
}

void AppendName(NotebookMemory& memory, TableTextColumn& names, ULONG n, const std::string& name) {
  SetColumnText(memory, names, n, name);
  // Entry kTableSlots - 1 fills the last slot and gets no ending name; FillList then stops at its
  // loop bound.
  if (n + 1 < kTableSlots) SetColumnText(memory, names, n + 1, "");
}

LONG DeleteSelected(HWND page, const ListPage& list) {
  LONG selected = ListSelection(page, list.list);
  if (selected == LIT_NONE) {
    PageMessage(list.nothingSelected, kEntryErrorTitle);
    return LIT_NONE;
  }
  ListDeleteItem(page, list.list, selected);
  return selected;
}

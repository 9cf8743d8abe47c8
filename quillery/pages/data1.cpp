// The Data page (page 18): the instance variables of the class. The editor controls describe
// one variable and change nothing until Add appends it; Delete takes the selected variable
// out, and selecting a variable shows it in the editor. List box 715 shows the table's type
// and name texts, item i for variable i, and every operation keeps the two in step.
#include <algorithm>
#include <string>
#include <type_traits>

#include "quillery/pages/data1_ids.h"
#include "quillery/pages/listpage.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/data.h"

namespace {

using namespace data1_ids;

constexpr int kPage = 18;

// The page adds one variable fewer than the table holds.
constexpr LONG kMostVariables = static_cast<LONG>(kTableSlots) - 1;

constexpr PCSZ kNoTypeName = "You must first enter an instance variable type and name.";
constexpr PCSZ kTableFull = "You have entered the maximum number of instance variables allowed.";

// The four flags of a variable and the buttons that show them, in this order.
struct FlagButton {
  USHORT id;
  TableFlagColumn DataSectionRecord::*column;
};
constexpr FlagButton kFlagButtons[] = {
    {kPrivate, &DataSectionRecord::privateFlags},
    {kPublic, &DataSectionRecord::publicFlags},
    {kInternal, &DataSectionRecord::internalFlags},
    {kClass, &DataSectionRecord::classFlags},
};

// The flags of a variable go through kFlagButtons below.
constexpr ListPage kList{kVariableList, {}, 0, 0,
                         "You must first select an instance variable from the list box."};

DataSectionRecord* Record(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->slots.dataSection : nullptr;
}

// Empty type and name and description, Internal alone set.
void ResetEditor(HWND page) {
  ShowText(page, kTypeName, "");
  ShowText(page, kDescription, "");
  for (const FlagButton& button : kFlagButtons)
    SetCheck(page, button.id, button.id == kInternal ? 1 : 0);
}

void ShowVariables(HWND page, const DataSectionRecord& record) {
  HWND list = WinWindowFromID(page, kVariableList);
  WinEnableWindowUpdate(list, FALSE);
  ULONG n = ColumnEntries(record.typeNames);
  for (ULONG i = 0; i < n; ++i)
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(record.typeNames.slots[i]));
  WinEnableWindowUpdate(list, TRUE);
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  SetEntryLimit(page, kTypeName);
  SetEditorLimit(page, kDescription, kDescriptionLimit);
  ResetEditor(page);
  if (data != nullptr && data->slots.dataSection != nullptr)
    ShowVariables(page, *data->slots.dataSection);
}

void Add(HWND page) {
  std::string typeName = ItemText(page, kTypeName);
  if (typeName.empty()) {
    PageMessage(kNoTypeName, kEntryErrorTitle);
    return;
  }
  LONG n = ListCount(page, kVariableList);
  if (n >= kMostVariables) {
    PageMessage(kTableFull, kOverflowErrorTitle);
    return;
  }
  ListAppend(page, kVariableList, typeName.c_str());
  if (DataSectionRecord* record = Record(page)) {
    NotebookMemory memory = PageMemory(page);
    ULONG slot = static_cast<ULONG>(n);
    SetColumnText(memory, record->typeNames, slot, typeName);
    SetColumnText(memory, record->typeNames, slot + 1, "");
    for (const FlagButton& button : kFlagButtons)
      SetColumnFlag(memory, record->*button.column, slot, QueryCheck(page, button.id));
    SetColumnText(memory, record->descriptions, slot,
                  ItemText(page, kDescription, kDescriptionLimit));
  }
  ResetEditor(page);
}

// Closes the gap that a deleted variable leaves in a column of a table of n variables: the
// slots behind it move down by one, and the slot that falls free at the end is absent.
template <class T>
void CloseGap(NotebookMemory& memory, Column<T, kTableSlots>& column, ULONG removed, ULONG n) {
  if (removed >= column.allocated) return;  // nothing was stored from there on
  if constexpr (std::is_same_v<T, PSZ>) memory.releaseText(&column.slots[removed]);
  ULONG end = std::min(n, column.allocated);
  for (ULONG i = removed; i + 1 < end; ++i) column.slots[i] = column.slots[i + 1];
  column.slots[end - 1] = T{};
}

// The type and name column again from list box 715, ended by the empty text.
void RebuildTypeNames(HWND page, NotebookMemory& memory, TableTextColumn& names) {
  ULONG n = static_cast<ULONG>(ListCount(page, kVariableList));
  for (ULONG i = 0; i < n; ++i)
    SetColumnText(memory, names, i, ListItemText(page, kVariableList, static_cast<LONG>(i),
                                                 kEntryLimit));
  SetColumnText(memory, names, n, "");
  for (ULONG i = n + 1; i < names.allocated; ++i) memory.releaseText(&names.slots[i]);
}

void Delete(HWND page) {
  LONG selected = DeleteSelected(page, kList);
  if (selected == LIT_NONE) return;
  // The number of variables before the deletion.
  ULONG n = static_cast<ULONG>(ListCount(page, kVariableList)) + 1;
  if (DataSectionRecord* record = Record(page)) {
    NotebookMemory memory = PageMemory(page);
    RebuildTypeNames(page, memory, record->typeNames);
    ULONG removed = static_cast<ULONG>(selected);
    for (const FlagButton& button : kFlagButtons)
      CloseGap(memory, record->*button.column, removed, n);
    CloseGap(memory, record->descriptions, removed, n);
  }
  ResetEditor(page);
}

// The selected variable in the editor controls.
void ShowSelected(HWND page) {
  LONG selected = ListSelection(page, kVariableList);
  DataSectionRecord* record = Record(page);
  if (selected == LIT_NONE || record == nullptr) return;
  ULONG slot = static_cast<ULONG>(selected);
  ShowText(page, kTypeName, ColumnAt(record->typeNames, slot));
  for (const FlagButton& button : kFlagButtons)
    SetCheck(page, button.id, ColumnAt(record->*button.column, slot));
  ShowText(page, kDescription, ColumnAt(record->descriptions, slot));
}

// The page's push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  switch (command) {
    case kAddButton: Add(page); return true;
    case kDeleteButton: Delete(page); return true;
    case kClearButton: ResetEditor(page); return true;
    default: return false;
  }
}

// The editor controls change nothing until Add.
void Control(HWND page, MPARAM mp1) {
  if (ControlId(mp1) == kVariableList && NotifyCode(mp1) == LN_SELECT) ShowSelected(page);
}

}  // namespace

MRESULT EXPENTRY data1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control, .command = Command};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

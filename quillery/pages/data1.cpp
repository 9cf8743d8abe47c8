// The Data page (page 18): the instance variables of the class. The editor controls describe
// one variable and change nothing until Add appends it; Delete takes the selected variable
// out, and selecting a variable shows it in the editor. List box 715 shows the table's type
// and name texts, item i for variable i, and every operation keeps the two in step.
#include <string>

#include "quillery/pages/data1_ids.h"
#include "quillery/pages/listcolumns.h"
#include "quillery/pages/listpage.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/data.h"

namespace {

using namespace data1_ids;

constexpr int kPage = 18;

// The page adds one variable fewer than the table holds.
constexpr ULONG kMostVariables = kTableSlots - 1;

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

void StoreVariable(HWND page, ULONG n, const std::string& typeName) {
  if (DataSectionRecord* record = Record(page)) {
    NotebookMemory memory = PageMemory(page);
    AppendName(memory, record->typeNames, n, typeName);
    for (const FlagButton& button : kFlagButtons)
      SetColumnFlag(memory, record->*button.column, n, QueryCheck(page, button.id));
    SetColumnText(memory, record->descriptions, n,
                  ItemText(page, kDescription, kDescriptionLimit));
  }
  ResetEditor(page);
}

constexpr ListAdd kAdd{.holdsRecord = nullptr,
                       .needPrefix = nullptr,
                       .nameField = kTypeName,
                       .knownList = 0,
                       .knownName = nullptr,
                       .needName = kNoTypeName,
                       .mostEntries = kMostVariables,
                       .tableFull = kTableFull,
                       .storeEntry = StoreVariable};

void Delete(HWND page) {
  LONG selected = DeleteSelected(page, kList);
  if (selected == LIT_NONE) return;
  if (DataSectionRecord* record = Record(page)) {
    NotebookMemory memory = PageMemory(page);
    RebuildColumnFromList(page, kVariableList, kEntryLimit, memory, record->typeNames);
    auto removed = static_cast<ULONG>(selected);
    for (const FlagButton& button : kFlagButtons)
      RemoveColumnSlot(record->*button.column, removed);
    RemoveColumnSlot(memory, record->descriptions, removed);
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
    case kAddButton: AddEntry(page, kList, kAdd); return true;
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

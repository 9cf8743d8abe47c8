// The Include page (page 4): the interface files of the parent class and of the metaclass,
// and the list of further ancestor interface files. A file name typed without an extension
// gets ".SC".
#include <string>

#include "quillery/pages/include1_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/include.h"

namespace {

using namespace include1_ids;

constexpr int kPage = 4;

constexpr LONG kMaxAncestors = kAncestorFileSlots - 1;
constexpr PCSZ kExtension = ".SC";
// A list item holds what Add put there: a typed name and the extension it may have got.
constexpr ULONG kListItemLimit = kEntryLimit + 3;

constexpr PCSZ kNoAncestorText = "You must first enter an ancestor filename.";
constexpr PCSZ kListFullText = "You have entered the maximum number of ancestor filenames allowed.";
constexpr PCSZ kNoSelectionText = "You must first select an ancestor filename from the list box.";

IncludeRecord* PageRecord(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->slots.include : nullptr;
}

// Appends ".SC" to a name without a period; true when it did.
bool AddExtension(std::string* name) {
  if (name->find('.') != std::string::npos) return false;
  name->append(kExtension);
  return true;
}

void ShowRecord(HWND page, const IncludeRecord& record) {
  ShowText(page, kParentField, record.parentFile);
  ShowText(page, kMetaclassField, record.metaclassFile);
  ShowText(page, kAncestorField, "");
  for (ULONG i = 0, n = ColumnEntries(record.ancestorFiles); i < n; ++i)
    ListAppend(page, kAncestorList, ColumnAt(record.ancestorFiles, i));
}

void Create(HWND page, MPARAM mp2) {
  if (PageCreate(page, mp2, kPage) == nullptr) return;
  for (USHORT field : {kParentField, kMetaclassField, kAncestorField}) SetEntryLimit(page, field);
  if (IncludeRecord* record = PageRecord(page)) ShowRecord(page, *record);
}

// Leaving the parent or metaclass field: an empty field keeps what the record holds.
void StoreFileName(HWND page, USHORT field, PSZ* stored) {
  std::string name = ItemText(page, field);
  if (name.empty()) return;
  if (AddExtension(&name)) ShowText(page, field, name.c_str());
  PageMemory(page).setText(stored, name);
}

void Control(HWND page, MPARAM mp1) {
  if (NotifyCode(mp1) != EN_KILLFOCUS) return;
  IncludeRecord* record = PageRecord(page);
  if (record == nullptr) return;
  if (ControlId(mp1) == kParentField) StoreFileName(page, kParentField, &record->parentFile);
  if (ControlId(mp1) == kMetaclassField)
    StoreFileName(page, kMetaclassField, &record->metaclassFile);
}

void AddAncestor(HWND page, IncludeRecord& record) {
  std::string name = ItemText(page, kAncestorField);
  if (name.empty()) {
    PageMessage(kNoAncestorText, kEntryErrorTitle);
    return;
  }
  AddExtension(&name);
  ShowText(page, kAncestorField, "");
  if (ListCount(page, kAncestorList) >= kMaxAncestors) {
    PageMessage(kListFullText, kOverflowErrorTitle);
    return;
  }
  ListAppend(page, kAncestorList, name.c_str());
  NotebookMemory memory = PageMemory(page);
  ULONG end = ColumnEntries(record.ancestorFiles);
  SetColumnText(memory, record.ancestorFiles, end, name);
  SetColumnText(memory, record.ancestorFiles, end + 1, "");
}

// The record's list becomes what the list box shows, ended by the empty name; the old ending
// name behind it goes.
void TakeListBox(HWND page, IncludeRecord& record) {
  NotebookMemory memory = PageMemory(page);
  ULONG count = static_cast<ULONG>(ListCount(page, kAncestorList));
  for (ULONG i = 0; i < count; ++i)
    SetColumnText(memory, record.ancestorFiles, i,
                  ListItemText(page, kAncestorList, static_cast<LONG>(i), kListItemLimit));
  SetColumnText(memory, record.ancestorFiles, count, "");
  if (count + 1 < record.ancestorFiles.allocated)
    memory.releaseText(&record.ancestorFiles.slots[count + 1]);
}

void DeleteAncestor(HWND page, IncludeRecord& record) {
  LONG selected = ListSelection(page, kAncestorList);
  if (selected == LIT_NONE) {
    PageMessage(kNoSelectionText, kEntryErrorTitle);
    return;
  }
  ListDeleteItem(page, kAncestorList, selected);
  TakeListBox(page, record);
}

// The page's own push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  IncludeRecord* record = PageRecord(page);
  switch (command) {
    case kAddButton:
      if (record != nullptr) AddAncestor(page, *record);
      return true;
    case kDeleteButton:
      if (record != nullptr) DeleteAncestor(page, *record);
      return true;
    default:
      return false;
  }
}

}  // namespace

MRESULT EXPENTRY include1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control, .command = Command};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

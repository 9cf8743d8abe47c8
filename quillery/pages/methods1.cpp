// The New Methods page (page 19): the methods that the class introduces, each with its type
// and name, parameter text, description and seven flags, and the notebook's class prefix.
// List box 821 shows the type-and-name texts of the method table: item i is entry i.
#include <string>

#include "quillery/pages/listcolumns.h"
#include "quillery/pages/listpage.h"
#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/methods.h"

namespace {

using namespace methods1_ids;

// Fills and edits a table of parallel columns (name, parameters, description and flags) through
// one set of editor controls. PageProcedure sends each page message to a handler: Create resets
// the editor and fills the list, Notify copies finished edits into the record's working fields,
// and Command adds, deletes or clears. Selecting a list item loads its entry back into the editor.
// One index must mean the same method in the list and in each column, so adding and deleting touch
// them all together.
constexpr int kPage = 19;

// The buttons of the seven flags, in the order of the record's flag columns.
constexpr USHORT kFlagButtons[kNewMethodFlags] = {kPublic, kPrivate, kMethod, kProcedure,
                                                   kOffset, kNameLookup, kClass};
// A reset editor: Public, Method and Offset set, the rest clear.
constexpr LONG kResetFlags[kNewMethodFlags] = {1, 0, 1, 0, 1, 0, 0};

// The control's own limit, the text stored on focus loss and the text stored by Add all use this
// value, so a change here keeps the three in step.
constexpr ULONG kParameterLimit = 4095;

constexpr PCSZ kNeedPrefix =
    "When creating a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.";
constexpr PCSZ kNeedTypeName = "You must first enter a new method type and name.";
constexpr PCSZ kTableFull = "You have entered the maximum number of new methods allowed.";

constexpr ListPage kList{kMethodList, kFlagButtons, kClass, kPrefix,
                         "You must first select a method from the list box."};

// Looked up afresh by each handler rather than kept, and null when the page has no notebook data
// or the notebook has no record for this page.
NewMethodsRecord* Record(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->slots.newMethods : nullptr;
}

void EnablePrefix(HWND page, const NewMethodsRecord& record) {
  EnablePrefix(page, kList, record.editFlags[kNewClass]);
}

// Clears the working fields and the controls together so that they agree. The prefix text is left
// alone because it belongs to the whole notebook; its field is only disabled, as the reset leaves
// Class clear.
void ResetEditor(HWND page, NewMethodsRecord& record) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(&record.editTypeName, "");
  memory.setText(&record.editParameters, "");
  memory.setText(&record.editDescription, "");
  ShowText(page, kTypeName, "");
  ShowText(page, kParameters, "");
  ShowText(page, kDescription, "");
  ShowFlags(page, kList, record.editFlags, kResetFlags);
  EnableItem(page, kPrefix, false);
}

void Create(HWND page, MPARAM mp2) {
  if (PageCreate(page, mp2, kPage) == nullptr) return;
  NewMethodsRecord* record = Record(page);
  ResetEditor(page, *record);
  SetEntryLimit(page, kTypeName);
  SetEntryLimit(page, kPrefix);
  SetEditorLimit(page, kParameters, kParameterLimit);
  SetEditorLimit(page, kDescription, kDescriptionLimit);
  ShowPrefix(page, kList, record->editFlags[kNewClass]);
  FillList(page, kList, record->typeNames);
}

bool HoldsRecord(HWND page) { return Record(page) != nullptr; }

// Entry n is written in each column, which keeps the columns aligned. The reset comes last because
// the parameters and description are read straight from the controls that it blanks.
void StoreMethod(HWND page, ULONG n, const std::string& typeName) {
  NewMethodsRecord* record = Record(page);
  NotebookMemory memory = PageMemory(page);
  AppendName(memory, record->typeNames, n, typeName);
  SetColumnText(memory, record->parameters, n, ItemText(page, kParameters, kParameterLimit));
  SetColumnText(memory, record->descriptions, n, ItemText(page, kDescription, kDescriptionLimit));
  StoreFlags(page, kList, memory, record->flags, n);
  ResetEditor(page, *record);
}

// This page offers no list of known names, hence the 0 and the null callback: a name can come only
// from the entry field.
constexpr ListAdd kAdd{.holdsRecord = HoldsRecord,
                       .needPrefix = kNeedPrefix,
                       .nameField = kTypeName,
                       .knownList = 0,
                       .knownName = nullptr,
                       .needName = kNeedTypeName,
                       .mostEntries = kTableSlots,
                       .tableFull = kTableFull,
                       .storeEntry = StoreMethod};

// The list box loses the item first, and the name column is then rebuilt from what remains. The
// other columns have no list to follow, so the slot of the same index is taken out of each. With
// A, B, C and item 1 deleted, the names become A, C, and C's parameters, description and flags
// must move from slot 2 to slot 1.
void DeleteMethod(HWND page) {
  NewMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  LONG selected = DeleteSelected(page, kList);
  if (selected == LIT_NONE) return;
  NotebookMemory memory = PageMemory(page);
  RebuildColumnFromList(page, kMethodList, kEntryLimit, memory, record->typeNames);
  auto index = static_cast<ULONG>(selected);
  RemoveColumnSlot(memory, record->parameters, index);
  RemoveColumnSlot(memory, record->descriptions, index);
  for (TableFlagColumn& column : record->flags) RemoveColumnSlot(column, index);
  ResetEditor(page, *record);
}

// The selected method in the editor controls.
void ShowSelected(HWND page, NewMethodsRecord& record) {
  LONG selected = ListSelection(page, kMethodList);
  if (selected == LIT_NONE) return;
  auto i = static_cast<ULONG>(selected);
  NotebookMemory memory = PageMemory(page);
  struct Shown {
    USHORT id;
    PSZ* edit;
    PSZ text;
  };
  const Shown texts[] = {
      {kTypeName, &record.editTypeName, ColumnAt(record.typeNames, i)},
      {kParameters, &record.editParameters, ColumnAt(record.parameters, i)},
      {kDescription, &record.editDescription, ColumnAt(record.descriptions, i)},
  };
  // A missing column text is stored as an empty string, so the working field never keeps the
  // previous method's text.
  for (const Shown& shown : texts) {
    memory.setText(shown.edit, shown.text != nullptr ? shown.text : "");
    ShowText(page, shown.id, shown.text);
  }
  LONG flags[kNewMethodFlags];
  for (int f = 0; f < kNewMethodFlags; ++f) flags[f] = ColumnAt(record.flags[f], i);
  ShowFlags(page, kList, record.editFlags, flags);
  EnablePrefix(page, record);
}

// Notification codes belong to a control class, so each test pairs the code with a control id.
// Entry fields report lost focus with EN_KILLFOCUS, the multi-line editors with MLN_KILLFOCUS.
void Notify(HWND page, MPARAM mp1) {
  USHORT id = ControlId(mp1);
  USHORT code = NotifyCode(mp1);
  NewMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  if (id == kTypeName && code == EN_KILLFOCUS)
    StoreEditorText(page, kTypeName, &record->editTypeName, kEntryLimit);
  if (id == kPrefix && code == EN_KILLFOCUS) StorePrefix(page, kList);
  if (ReadsButtons(mp1)) {
    // The flags are read first because the prefix field is enabled from the Class flag just
    // stored.
    ReadFlags(page, kList, record->editFlags);
    EnablePrefix(page, *record);
  }
  if (id == kParameters && code == MLN_KILLFOCUS)
    StoreEditorText(page, kParameters, &record->editParameters, kParameterLimit);
  if (id == kDescription && code == MLN_KILLFOCUS)
    StoreEditorText(page, kDescription, &record->editDescription, kDescriptionLimit);
  if (id == kMethodList && code == LN_SELECT) ShowSelected(page, *record);
}

// The page's push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  switch (command) {
    case kAddButton:
      AddEntry(page, kList, kAdd);
      return true;
    case kDeleteButton:
      DeleteMethod(page);
      return true;
    case kClearButton:
      if (NewMethodsRecord* record = Record(page)) ResetEditor(page, *record);
      return true;
    default:
      return false;
  }
}

// The Overridden Methods page may have changed the prefix meanwhile.
void Activate(HWND page, MPARAM mp1) {
  if (SHORT1FROMMP(mp1))
    if (NewMethodsRecord* record = Record(page))
      ShowPrefix(page, kList, record->editFlags[kNewClass]);
}

}  // namespace

MRESULT EXPENTRY methods1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = Create,
      .control = Notify,
      .activate = Activate,
      .command = Command};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

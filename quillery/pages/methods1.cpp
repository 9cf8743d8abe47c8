// The New Methods page (page 19): the methods that the class introduces, each with its type
// and name, parameter text, description and seven flags, and the notebook's class prefix.
// List box 821 shows the type-and-name texts of the method table: item i is entry i.
#include <string>

#include "platform/wps/wpobject.h"
#include "quillery/pages/listcolumns.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/methods.h"

namespace {

// Passed to both PageCreate and PageProcedure, so that creating, saving, releasing and help all
// look up the same page description.
constexpr int kPage = 19;

// The ids repeat those of the controls in kMethods1Dialog; an id changed on one side alone leaves
// its control out of reach of the code here.
constexpr USHORT kTypeName = 803;
constexpr USHORT kParameters = 805;
constexpr USHORT kDescription = 807;
constexpr USHORT kClass = 817;
constexpr USHORT kPrefix = 825;
constexpr USHORT kAdd = 818;
constexpr USHORT kDelete = 819;
constexpr USHORT kMethodList = 821;
constexpr USHORT kClear = 822;

// The buttons of the seven flags, in the order of the record's flag columns.
constexpr USHORT kFlagButtons[kNewMethodFlags] = {808, 809, 812, 813, 815, 816, kClass};
// A reset editor: Public, Method and Offset set, the rest clear.
constexpr LONG kResetFlags[kNewMethodFlags] = {1, 0, 1, 0, 1, 0, 0};

// Used for the editor's own limit and for each read of it, so that text the control accepts is not
// cut on its way to the table.
constexpr ULONG kParameterLimit = 4095;

constexpr PCSZ kNeedPrefix =
    "When creating a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.";
constexpr PCSZ kNeedTypeName = "You must first enter a new method type and name.";
constexpr PCSZ kTableFull = "You have entered the maximum number of new methods allowed.";
constexpr PCSZ kNeedSelection = "You must first select a method from the list box.";

// Null until PageCreate has stored the notebook pointer in the window, and while the notebook
// holds no record for this page. Apart from Create, which has just had the record made, callers
// test for null and then do nothing.
NewMethodsRecord* Record(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->slots.newMethods : nullptr;
}

// The prefix field is open only while the editor's class flag is set.
void EnablePrefix(HWND page, const NewMethodsRecord& record) {
  EnableItem(page, kPrefix, record.editFlags[kNewClass] != 0);
}

void ShowPrefix(HWND page, const NewMethodsRecord& record) {
  if (ClassNotebookData* data = PageData(page)) ShowText(page, kPrefix, data->classPrefix);
  EnablePrefix(page, record);
}

// The prefix is a property of the notebook object, cut to the 255 characters of its field and
// saved with the object's state, so that it survives without the page file.
void StorePrefix(HWND page) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  SetDataText(data->classPrefix, ItemText(page, kPrefix));
  PageNotebook(page)->wpSaveDeferred();
}

// Sets the working flags and the buttons together but leaves the prefix field alone, so a caller
// must set that field's enabled state afterwards.
void ShowFlags(HWND page, NewMethodsRecord& record, const LONG* flags) {
  for (int f = 0; f < kNewMethodFlags; ++f) {
    record.editFlags[f] = flags[f];
    SetCheck(page, kFlagButtons[f], flags[f]);
  }
}

void ReadFlags(HWND page, NewMethodsRecord& record) {
  for (int f = 0; f < kNewMethodFlags; ++f) record.editFlags[f] = QueryCheck(page, kFlagButtons[f]);
  EnablePrefix(page, record);
}

// Blanks the working fields and their controls; the method list, its selection and the prefix text
// stay as they are. The prefix field is closed because the reset flags have Class clear.
void ResetEditor(HWND page, NewMethodsRecord& record) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(&record.editTypeName, "");
  memory.setText(&record.editParameters, "");
  memory.setText(&record.editDescription, "");
  ShowText(page, kTypeName, "");
  ShowText(page, kParameters, "");
  ShowText(page, kDescription, "");
  ShowFlags(page, record, kResetFlags);
  EnableItem(page, kPrefix, false);
}

void Create(HWND page, MPARAM mp2) {
  // A null result means that there is no record to show; past this test the record is used without
  // another check.
  if (PageCreate(page, mp2, kPage) == nullptr) return;
  NewMethodsRecord* record = Record(page);
  ResetEditor(page, *record);
  SetEntryLimit(page, kTypeName);
  SetEntryLimit(page, kPrefix);
  SetEditorLimit(page, kParameters, kParameterLimit);
  SetEditorLimit(page, kDescription, kDescriptionLimit);
  ShowPrefix(page, *record);
  for (ULONG i = 0; i < kTableSlots; ++i) {
    PSZ typeName = ColumnAt(record->typeNames, i);
    // The first empty type name ends the table, and entries behind it are not listed. A full table
    // has no such end mark; there the slot count stops the loop.
    if (typeName == nullptr || typeName[0] == '\0') break;
    ListAppend(page, kMethodList, typeName);
  }
}

void AddMethod(HWND page) {
  // The prefix is taken first, as if its field had been left.
  WinSendMsg(page, WM_CONTROL, MPFROM2SHORT(kPrefix, EN_KILLFOCUS),
             MPFROMHWND(WinWindowFromID(page, kPrefix)));
  NewMethodsRecord* record = Record(page);
  ClassNotebookData* data = PageData(page);
  if (record == nullptr) return;
  if (QueryCheck(page, kClass) && data->classPrefix[0] == '\0') {
    PageMessage(kNeedPrefix, kEntryErrorTitle);
    return;
  }
  std::string typeName = ItemText(page, kTypeName);
  // An empty name would read as the end of the table when the page is next created.
  if (typeName.empty()) {
    PageMessage(kNeedTypeName, kEntryErrorTitle);
    return;
  }
  // The list's count serves as the table's length, so list and columns must change together. With
  // three methods listed n is 3: the new one goes to slot 3, and slot 4 is emptied as the end
  // mark.
  auto n = static_cast<ULONG>(ListCount(page, kMethodList));
  if (n >= kTableSlots) {
    PageMessage(kTableFull, kOverflowErrorTitle);
    return;
  }
  ListAppend(page, kMethodList, typeName.c_str());
  NotebookMemory memory = PageMemory(page);
  SetColumnText(memory, record->typeNames, n, typeName);
  if (n + 1 < kTableSlots) SetColumnText(memory, record->typeNames, n + 1, "");
  // Read from the controls and not from the working fields, which follow the texts only when a
  // field loses focus. The editor is reset last because that blanks these controls.
  SetColumnText(memory, record->parameters, n, ItemText(page, kParameters, kParameterLimit));
  SetColumnText(memory, record->descriptions, n, ItemText(page, kDescription, kDescriptionLimit));
  for (int f = 0; f < kNewMethodFlags; ++f)
    SetColumnFlag(memory, record->flags[f], n, QueryCheck(page, kFlagButtons[f]));
  ResetEditor(page, *record);
}

void DeleteMethod(HWND page) {
  NewMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  LONG selected = ListSelection(page, kMethodList);
  if (selected == LIT_NONE) {
    PageMessage(kNeedSelection, kEntryErrorTitle);
    return;
  }
  ListDeleteItem(page, kMethodList, selected);
  NotebookMemory memory = PageMemory(page);
  // The names are taken again from the shortened list, so the item must be deleted first. The
  // other columns have no list to follow and drop the same slot instead: when item 1 of A, B, C
  // goes, C becomes item 1 and its parameters, description and flags must move to slot 1 too.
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
  for (const Shown& shown : texts) {
    // A column may have no text for this entry; the working field then gets an empty string, as
    // the control does through ShowText.
    memory.setText(shown.edit, shown.text != nullptr ? shown.text : "");
    ShowText(page, shown.id, shown.text);
  }
  LONG flags[kNewMethodFlags];
  for (int f = 0; f < kNewMethodFlags; ++f) flags[f] = ColumnAt(record.flags[f], i);
  ShowFlags(page, record, flags);
  EnablePrefix(page, record);
}

void StoreEditorText(HWND page, USHORT id, PSZ* text, ULONG limit) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(text, ItemText(page, id, limit));
}

void Notify(HWND page, MPARAM mp1) {
  USHORT id = ControlId(mp1);
  USHORT code = NotifyCode(mp1);
  NewMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  // Notification codes are numbered per control class, and an entry field's code can equal a list
  // box's, so the tests name the control as well.
  if (id == kTypeName && code == EN_KILLFOCUS)
    StoreEditorText(page, kTypeName, &record->editTypeName, kEntryLimit);
  if (id == kPrefix && code == EN_KILLFOCUS) StorePrefix(page);
  if (ReadsButtons(mp1)) ReadFlags(page, *record);
  if (id == kParameters && code == MLN_KILLFOCUS)
    StoreEditorText(page, kParameters, &record->editParameters, kParameterLimit);
  if (id == kDescription && code == MLN_KILLFOCUS)
    StoreEditorText(page, kDescription, &record->editDescription, kDescriptionLimit);
  if (id == kMethodList && code == LN_SELECT) ShowSelected(page, *record);
}

// The page's push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  // True keeps PageProcedure from passing the command on to WinDefDlgProc.
  switch (command) {
    case kAdd:
      AddMethod(page);
      return true;
    case kDelete:
      DeleteMethod(page);
      return true;
    case kClear:
      if (NewMethodsRecord* record = Record(page)) ResetEditor(page, *record);
      return true;
    default:
      return false;
  }
}

// The Overridden Methods page may have changed the prefix meanwhile.
void Activate(HWND page, MPARAM mp1) {
  // The low word of mp1 is nonzero when the page becomes active; losing activation needs no
  // refresh.
  if (SHORT1FROMMP(mp1))
    if (NewMethodsRecord* record = Record(page)) ShowPrefix(page, *record);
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

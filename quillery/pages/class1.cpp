// Class Section page 1 (page 5): the class's name, its stems and its prefixes. Naming the
// class gives the notebook object the class name as title and gives the class its own
// method-list file, which follows the class's name from then on.
#include <strings.h>

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/wps/wpobject.h"
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/stem.h"

namespace {

using namespace class1_ids;

constexpr int kPage = 5;
constexpr int kNewMethodsPage = 19;

// The entry fields of the page and the texts of the record that they edit.
struct Field {
  USHORT id;
  PSZ ClassNameRecord::*text;
};
constexpr Field kFields[] = {
    {kClassNameField, &ClassNameRecord::className},
    {kFileStemField, &ClassNameRecord::fileStem},
    {kExternalStemField, &ClassNameRecord::externalStem},
    {kFunctionPrefixField, &ClassNameRecord::functionPrefix},
    {kExternalPrefixField, &ClassNameRecord::externalPrefix},
};

const Field* FindField(USHORT id) {
  for (const Field& field : kFields)
    if (field.id == id) return &field;
  return nullptr;
}

bool IsEmpty(PCSZ text) { return text == nullptr || text[0] == '\0'; }

// Each prefix field is open for typing exactly while its radio button is chosen.
void EnablePrefixFields(HWND page, const ClassNameRecord& record) {
  EnableItem(page, kFunctionPrefixField, record.functionPrefixFlag != 0);
  EnableItem(page, kExternalPrefixField, record.externalPrefixFlag != 0);
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  const ClassNameRecord& record = *data->slots.className;
  for (const Field& field : kFields) {
    SetEntryLimit(page, field.id);
    ShowText(page, field.id, record.*field.text);
  }
  SetCheck(page, kNoPrefixButton, record.noPrefixFlag);
  SetCheck(page, kFunctionPrefixButton, record.functionPrefixFlag);
  SetCheck(page, kExternalPrefixButton, record.externalPrefixFlag);
  EnablePrefixFields(page, record);
}

// Entering the class name field with both stems empty proposes them from the OIDL file name
// of the compiler setup record, up to its first period; only while that record is in its slot.
void ProposeStems(HWND page, const ClassNotebookData& data, ClassNameRecord& record) {
  const CompilerSetupRecord* setup = data.slots.compilerSetup;
  if (setup == nullptr || !IsEmpty(record.fileStem) || !IsEmpty(record.externalStem)) return;
  std::string_view oidlFile = setup->oidlFileName != nullptr ? setup->oidlFileName : "";
  std::string_view stem = oidlFile.substr(0, oidlFile.find('.'));
  NotebookMemory memory = PageMemory(page);
  memory.setText(&record.fileStem, stem);
  memory.setText(&record.externalStem, stem);
  ShowText(page, kFileStemField, record.fileStem);
  ShowText(page, kExternalStemField, record.externalStem);
}

// The first method-list file of a class is a copy of its new-methods page file, as an
// ordinary file; the page file is hidden again afterwards. No page file, no method-list file.
void CopyNewMethodsPage(WPObject* notebook, const std::string& target) {
  std::string source = PageFilePath(notebook, kNewMethodsPage);
  if (!DosPathExists(source.c_str())) return;
  SetFileAttributes(source, FILE_NORMAL);
  bool copied = DosCopy(source.c_str(), target.c_str(), DCPY_EXISTING) == NO_ERROR;
  SetFileAttributes(source, FILE_HIDDEN);
  if (copied) SetFileAttributes(target, FILE_NORMAL);
}

// The class's method-list file goes to its new name; one that cannot be copied stays where
// it is.
void MoveMethodList(const std::string& source, const std::string& target) {
  if (DosCopy(source.c_str(), target.c_str(), DCPY_EXISTING) == NO_ERROR)
    DosDelete(source.c_str());
}

// A class name just stored: the notebook takes it as its title, and the class's own
// method-list file takes the name of its stem, made on the first naming, moved on a rename.
void FollowClassName(HWND page, ClassNotebookData& data, std::string className) {
  WPObject* notebook = PageNotebook(page);
  notebook->wpSetTitle(className.data());
  std::string directory(DataText(data.methodListDirectory));
  std::string oldName(DataText(data.ownMethodListFile));
  std::string newName = MethodListFileName(className);
  if (strcasecmp(newName.c_str(), oldName.c_str()) != 0) {
    SetDataText(data.ownMethodListFile, newName);
    notebook->wpSaveDeferred();
  }
  std::string newPath = JoinPath(directory, newName);
  if (oldName.empty()) {
    CopyNewMethodsPage(notebook, newPath);
    return;
  }
  std::string oldPath = JoinPath(directory, oldName);
  if (strcasecmp(oldPath.c_str(), newPath.c_str()) != 0) MoveMethodList(oldPath, newPath);
}

// A field that lost the focus is stored as typed, also when empty.
void StoreField(HWND page, const Field& field, ClassNotebookData& data,
                ClassNameRecord& record) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(&(record.*field.text), ItemText(page, field.id));
  if (field.id == kClassNameField && !IsEmpty(record.className))
    FollowClassName(page, data, record.className);
}

// The radio buttons into the record. With "None" chosen both prefixes are emptied; choosing
// one prefix keeps the other's text, in its disabled field.
void ReadPrefixButtons(HWND page, ClassNameRecord& record) {
  record.noPrefixFlag = QueryCheck(page, kNoPrefixButton);
  record.functionPrefixFlag = QueryCheck(page, kFunctionPrefixButton);
  record.externalPrefixFlag = QueryCheck(page, kExternalPrefixButton);
  EnablePrefixFields(page, record);
  if (record.functionPrefixFlag != 0 || record.externalPrefixFlag != 0) return;
  NotebookMemory memory = PageMemory(page);
  memory.setText(&record.functionPrefix, "");
  memory.setText(&record.externalPrefix, "");
  ShowText(page, kFunctionPrefixField, record.functionPrefix);
  ShowText(page, kExternalPrefixField, record.externalPrefix);
}

void Control(HWND page, MPARAM mp1) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.className == nullptr) return;
  ClassNameRecord& record = *data->slots.className;
  USHORT id = ControlId(mp1);
  if (NotifyCode(mp1) == EN_SETFOCUS && id == kClassNameField) {
    ProposeStems(page, *data, record);
  } else if (NotifyCode(mp1) == EN_KILLFOCUS) {
    if (const Field* field = FindField(id)) StoreField(page, *field, *data, record);
  }
  if (ReadsButtons(mp1)) ReadPrefixButtons(page, record);
}

}  // namespace

MRESULT EXPENTRY class1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

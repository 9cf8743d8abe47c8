// Class Section page 2 (page 6): the class's version numbers, its link bindings context and
// its class initialization function.
#include <string>

#include "quillery/pages/class2_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"

namespace {

using namespace class2_ids;

// Shows the class attributes record in the page's controls and writes changes back as the user
// makes them. Create fills the controls through the table of entry fields, and Control uses the
// same table to find the text that a field leaving the focus belongs to. The record stays in its
// slot of the notebook data between messages, so Create has to run before Control can store
// anything.
constexpr int kPage = 6;

// The entry fields of the page and the texts of the record that they edit; a version number
// takes decimal digits only, and an empty one stores nothing.
struct Field {
  USHORT id;
  PSZ ClassAttributesRecord::*text;
  bool version;
};
constexpr Field kFields[] = {
    {kMajorVersionField, &ClassAttributesRecord::majorVersion, true},
    {kMinorVersionField, &ClassAttributesRecord::minorVersion, true},
    {kInitFunctionField, &ClassAttributesRecord::classInitFunction, false},
};

const Field* FindField(USHORT id) {
  for (const Field& field : kFields)
    if (field.id == id) return &field;
  return nullptr;
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  const ClassAttributesRecord& record = *data->slots.classAttributes;
  for (const Field& field : kFields) {
    SetEntryLimit(page, field.id);
    ShowText(page, field.id, record.*field.text);
  }
  SetCheck(page, kGlobalButton, record.globalFlag);
  SetCheck(page, kLocalButton, record.localFlag);
}

// Typing "1a" as a version is refused and the stored text is put back. An emptied function name is
// stored, which clears it; an emptied version leaves the record as it was.
void StoreField(HWND page, const Field& field, ClassAttributesRecord& record) {
  // A reference to the record's own pointer, because setText takes its address to replace the
  // text.
  PSZ& stored = record.*field.text;
  std::string text = ItemText(page, field.id);
  if (field.version && text.empty()) return;
  if (field.version && !AllDigits(text)) {
    RefuseText(page, field.id, stored);
    return;
  }
  PageMemory(page).setText(&stored, text);
}

void Control(HWND page, MPARAM mp1) {
  ClassNotebookData* data = PageData(page);
  // Without the notebook data or with an empty slot there is no record to write to.
  if (data == nullptr || data->slots.classAttributes == nullptr) return;
  ClassAttributesRecord& record = *data->slots.classAttributes;
  if (NotifyCode(mp1) == EN_KILLFOCUS) {
    if (const Field* field = FindField(ControlId(mp1))) StoreField(page, *field, record);
  }
  if (ReadsButtons(mp1)) {
    // Choosing one automatic radio button clears the other, so both flags are read again together.
    record.globalFlag = QueryCheck(page, kGlobalButton);
    record.localFlag = QueryCheck(page, kLocalButton);
  }
}

}  // namespace

MRESULT EXPENTRY class2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

// The Metaclass page (page 9, `meta1`) and the Parent Class page (page 10, `pclass1`): one
// design of a name and a free-text description, each field stored as it is when it loses
// the focus, an empty one too.
#include <string>

#include "quillery/pages/metapcls_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/metapcls.h"

namespace {

// The two texts of the record that a page holds in its slot; null while the slot is empty.
struct NameFields {
  PSZ* name;
  PSZ* description;
};

template <class Record>
NameFields FieldsOf(Record* record) {
  if (record == nullptr) return {nullptr, nullptr};
  return {&record->name, &record->description};
}

struct NamePage {
  int page;
  USHORT nameField;
  USHORT descriptionEditor;
  NameFields (*fields)(ClassNotebookData& data);
};

constexpr NamePage kMetaclassPage{
    9, metapcls_ids::kMetaclass.nameField, metapcls_ids::kMetaclass.descriptionEditor,
    [](ClassNotebookData& data) { return FieldsOf(data.slots.metaclass); }};
constexpr NamePage kParentClassPage{
    10, metapcls_ids::kParentClass.nameField, metapcls_ids::kParentClass.descriptionEditor,
    [](ClassNotebookData& data) { return FieldsOf(data.slots.parentClass); }};

NameFields PageFields(HWND hwnd, const NamePage& page) {
  ClassNotebookData* data = PageData(hwnd);
  return data != nullptr ? page.fields(*data) : NameFields{nullptr, nullptr};
}

void Create(HWND hwnd, const NamePage& page, MPARAM mp2) {
  if (PageCreate(hwnd, mp2, page.page) == nullptr) return;
  SetEntryLimit(hwnd, page.nameField);
  SetEditorLimit(hwnd, page.descriptionEditor, kDescriptionLimit);
  NameFields fields = PageFields(hwnd, page);
  if (fields.name == nullptr) return;
  ShowText(hwnd, page.nameField, *fields.name);
  ShowText(hwnd, page.descriptionEditor, *fields.description);
}

void Store(HWND hwnd, PSZ* stored, USHORT id, ULONG limit) {
  PageMemory(hwnd).setText(stored, ItemText(hwnd, id, limit));
}

void Control(HWND hwnd, const NamePage& page, MPARAM mp1) {
  NameFields fields = PageFields(hwnd, page);
  if (fields.name == nullptr) return;
  USHORT id = ControlId(mp1);
  USHORT code = NotifyCode(mp1);
  if (id == page.nameField && code == EN_KILLFOCUS)
    Store(hwnd, fields.name, page.nameField, kEntryLimit);
  if (id == page.descriptionEditor && code == MLN_KILLFOCUS)
    Store(hwnd, fields.description, page.descriptionEditor, kDescriptionLimit);
}

// The dialog procedure of one of the two pages.
template <const NamePage& Page>
MRESULT NamePageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = [](HWND page, MPARAM mp) { Create(page, Page, mp); },
      .control = [](HWND page, MPARAM mp) { Control(page, Page, mp); }};
  return PageProcedure(Page.page, kHandlers, hwnd, msg, mp1, mp2);
}

}  // namespace

MRESULT EXPENTRY meta1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return NamePageProc<kMetaclassPage>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pclass1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return NamePageProc<kParentClassPage>(hwnd, msg, mp1, mp2);
}

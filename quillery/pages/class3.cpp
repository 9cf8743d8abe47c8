// Class Section page 3 (page 7): the class's description, with its line breaks.
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"

namespace {

// Shows the class description in a multiple-line editor and stores its text when the editor loses
// the focus.
constexpr int kPage = 7;

constexpr USHORT kDescriptionField = 252;

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  // The limit is set before the text is shown, so that the editor already has room for a long
  // description.
  SetEditorLimit(page, kDescriptionField, kDescriptionLimit);
  ShowText(page, kDescriptionField, data->slots.classDescription->description);
}

void Control(HWND page, MPARAM mp1) {
  // The editor reports a lost focus with its own MLN code, not the EN code of the entry fields.
  if (ControlId(mp1) != kDescriptionField || NotifyCode(mp1) != MLN_KILLFOCUS) return;
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.classDescription == nullptr) return;
  // Reading uses the same limit as typing; an emptied description is stored too.
  PageMemory(page).setText(&data->slots.classDescription->description,
                           ItemText(page, kDescriptionField, kDescriptionLimit));
}

}  // namespace

MRESULT EXPENTRY class3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

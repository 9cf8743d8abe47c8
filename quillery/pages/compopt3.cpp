// Compiler Options page 3: four switches of the compiler run, each stored as it is clicked.
#include "quillery/pages/compopt3_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/compopt.h"

namespace {

constexpr int kPage = 3;

// The check boxes of the flags, in record order: suppress warnings, verify the release
// order, display the version, C Set/2 pragmas.
constexpr USHORT kBoxes[kMiscOptionFlags] = {compopt3_ids::kSuppressWarnings,
                                             compopt3_ids::kVerifyReleaseOrder,
                                             compopt3_ids::kDisplayVersion, compopt3_ids::kPragmas};

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  for (int flag = 0; flag < kMiscOptionFlags; ++flag)
    SetCheck(page, kBoxes[flag], data->slots.miscOptions->flags[flag]);
}

// Every notification with code 1 or 2 reads the four boxes.
void ReadBoxes(HWND page, MPARAM mp1) {
  if (!ReadsButtons(mp1)) return;
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.miscOptions == nullptr) return;
  for (int flag = 0; flag < kMiscOptionFlags; ++flag)
    data->slots.miscOptions->flags[flag] = QueryCheck(page, kBoxes[flag]);
}

}  // namespace

MRESULT EXPENTRY compopt3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = ReadBoxes};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

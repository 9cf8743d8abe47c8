// Compiler Options page 2: the emitters of the compiler run, eight for SOM V1.0 and eight for
// SOM V2.0. Only the group of the notebook's SOM version is open, and each group keeps at
// least one emitter chosen.
#include <iterator>

#include "quillery/pages/compopt2_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/compopt.h"

namespace {

using namespace compopt2_ids;

constexpr int kPage = 2;

// The check boxes of a group, flag by flag: V1.0 holds flags 0 to 7, V2.0 flags 8 to 15.
constexpr int kGroupFlags = kEmitterFlags / 2;
static_assert(std::size(kV10Boxes) == kGroupFlags && std::size(kV20Boxes) == kGroupFlags);

USHORT BoxOfFlag(int flag) {
  return flag < kGroupFlags ? kV10Boxes[flag] : kV20Boxes[flag - kGroupFlags];
}

// The flag of a check box, or -1 for any other control.
int FlagOfBox(USHORT id) {
  for (int flag = 0; flag < kEmitterFlags; ++flag)
    if (BoxOfFlag(flag) == id) return flag;
  return -1;
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  for (int flag = 0; flag < kEmitterFlags; ++flag)
    SetCheck(page, BoxOfFlag(flag), data->slots.emitters->flags[flag]);
}

// On every activation, whatever its parameters: the group of the notebook's SOM version is
// open, the other one closed.
void EnableVersionGroup(HWND page, MPARAM) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  bool v10 = data->somVersionFlag != 0;
  for (int flag = 0; flag < kEmitterFlags; ++flag)
    EnableItem(page, BoxOfFlag(flag), (flag < kGroupFlags) == v10);
}

// Whether any flag of the group of `flag` other than itself is set.
bool OtherChosenInGroup(const EmitterRecord& record, int flag) {
  int first = flag < kGroupFlags ? 0 : kGroupFlags;
  for (int other = first; other < first + kGroupFlags; ++other)
    if (other != flag && record.flags[other] != 0) return true;
  return false;
}

// A click on an emitter box: the new state is stored, unless it clears the last emitter of
// its group.
void Control(HWND page, MPARAM mp1) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.emitters == nullptr || !ReadsButtons(mp1)) return;
  int flag = FlagOfBox(ControlId(mp1));
  if (flag < 0) return;
  EmitterRecord& record = *data->slots.emitters;
  LONG state = QueryCheck(page, ControlId(mp1));
  if (state == 0 && !OtherChosenInGroup(record, flag)) {
    RefuseCheck(page, ControlId(mp1), record.flags[flag]);
    return;
  }
  record.flags[flag] = state;
}

}  // namespace

MRESULT EXPENTRY compopt2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = Create,
      .control = Control,
      .activate = EnableVersionGroup};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}

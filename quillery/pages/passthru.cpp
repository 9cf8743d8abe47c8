// The seven Passthru pages (pages 11 to 17, `pass1` to `pass7`): one design of the lines
// passed through into one binding file and whether they precede or follow its #include
// lines. Passthru page n holds passthru record n.
#include <iterator>
#include <string>

#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/pages/passthru_ids.h"
#include "quillery/records/passthru.h"

namespace {

// Seven dialog procedures share one body, each bound at compile time to a row that pairs a page
// number with its control ids. At creation the loaded record is shown in the controls; afterwards
// notifications copy the controls back into that record. Writing and releasing it are left to
// PageProcedure at WM_DESTROY, so an edit reaches the page file only once Control has put it in
// the record.
struct PassthruPage {
  int page;
  const passthru_ids::PassthruIds& ids;
};

// Turns a page number into a slot index: page 11 uses slots.passthru[0], page 17
// slots.passthru[6].
constexpr int kFirstPage = 11;

constexpr PassthruPage kPages[kPassthruPages] = {
    {11, passthru_ids::kPages[0]}, {12, passthru_ids::kPages[1]}, {13, passthru_ids::kPages[2]},
    {14, passthru_ids::kPages[3]}, {15, passthru_ids::kPages[4]}, {16, passthru_ids::kPages[5]},
    {17, passthru_ids::kPages[6]},
};
static_assert(std::size(passthru_ids::kPages) == kPassthruPages);

// Null until the page has its instance data, and while its slot is empty, so callers test the
// result before use.
PassthruRecord* PageRecord(HWND hwnd, const PassthruPage& page) {
  ClassNotebookData* data = PageData(hwnd);
  return data != nullptr ? data->slots.passthru[page.page - kFirstPage] : nullptr;
}

void Create(HWND hwnd, const PassthruPage& page, MPARAM mp2) {
  if (PageCreate(hwnd, mp2, page.page) == nullptr) return;
  SetEditorLimit(hwnd, page.ids.editor, kPassthruLimit);
  PassthruRecord* record = PageRecord(hwnd, page);
  if (record == nullptr) return;
  SetCheck(hwnd, page.ids.precede, record->precedeFlag);
  SetCheck(hwnd, page.ids.follow, record->followFlag);
  ShowText(hwnd, page.ids.editor, record->text);
}

// A notification that arrives while there is no record is ignored.
void Control(HWND hwnd, const PassthruPage& page, MPARAM mp1) {
  PassthruRecord* record = PageRecord(hwnd, page);
  if (record == nullptr) return;
  // Every click, and every focus change of a field, takes the buttons' states.
  if (ReadsButtons(mp1)) {
    record->precedeFlag = QueryCheck(hwnd, page.ids.precede);
    record->followFlag = QueryCheck(hwnd, page.ids.follow);
  }
  // The text is copied when the editor loses the focus, not at each change; setText takes the
  // field's address so that it can replace the pointer.
  if (ControlId(mp1) == page.ids.editor && NotifyCode(mp1) == MLN_KILLFOCUS)
    PageMemory(hwnd).setText(&record->text, ItemText(hwnd, page.ids.editor, kPassthruLimit));
}

// The dialog procedure of passthru page n.
template <int N>
MRESULT PassthruProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The handlers are plain function pointers and carry no context, so N picks the row inside them:
  // pass3 uses kPages[2], page 13.
  static constexpr PageHandlers kHandlers{
      .create = [](HWND page, MPARAM mp) { Create(page, kPages[N - 1], mp); },
      .control = [](HWND page, MPARAM mp) { Control(page, kPages[N - 1], mp); }};
  return PageProcedure(kPages[N - 1].page, kHandlers, hwnd, msg, mp1, mp2);
}

}  // namespace

MRESULT EXPENTRY pass1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<1>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<2>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass3(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<3>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass4(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<4>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass5(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<5>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass6(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<6>(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY pass7(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PassthruProc<7>(hwnd, msg, mp1, mp2);
}

// Direct editing of a record's title: an entry field over the record, its text offered to
// the container's owner when a person takes it.
#include "platform/pm/container.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>

namespace pm {
namespace {

// As long as a DOS path may be, so that the owner can say why a longer text is refused.
constexpr USHORT kEditorLimit = CCHMAXPATH - 1;

bool treeView(const ContainerState& s) { return (s.info.flWindowAttr & CV_TREE) != 0; }

// The record's field that its title shows from in the current view.
PSZ* titleField(const ContainerState& s, PRECORDCORE record) {
  bool mini = record->cb < sizeof(RECORDCORE);
  if (!mini && treeView(s) && record->pszTree != nullptr) return &record->pszTree;
  return &record->pszIcon;
}

// The details column that shows the record's title field, if there is one.
PFIELDINFO titleColumn(const ContainerState& s, PRECORDCORE record) {
  if (!(s.info.flWindowAttr & CV_DETAIL) || treeView(s)) return nullptr;
  auto offset = static_cast<ULONG>(reinterpret_cast<char*>(titleField(s, record)) -
                                   reinterpret_cast<char*>(record));
  for (PFIELDINFO field : s.fields)
    if ((field->flData & CFA_STRING) && field->offStruct == offset) return field;
  return nullptr;
}

CNREDITDATA editData(HWND container, const ContainerState& s, PRECORDCORE record,
                     ULONG length) {
  Window* w = Core::get().window(container);
  return CNREDITDATA{sizeof(CNREDITDATA), container, record, titleColumn(s, record),
                     titleField(s, record), length, w != nullptr ? w->id : 0u};
}

// The record shows its title again.
void showTitle(HWND container, ContainerState& s, PRECORDCORE record) {
  if (!s.contains(record)) return;
  RecordChange change;
  change.kind = RecordChange::Changed;
  change.parts = RecordChange::kText;
  change.records.push_back(RecordPlace{record, s.find(record)->parent, s.indexOf(record)});
  Core::get().recordsChanged(container, change);
}

}  // namespace

MRESULT openEdit(HWND container, ContainerState& s, const CNREDITDATA* data) {
  if (data == nullptr || s.editor != 0 || !s.contains(data->pRecord)) return MRFROMSHORT(FALSE);
  Core& core = Core::get();
  PRECORDCORE record = data->pRecord;
  PSZ* field = titleField(s, record);
  s.editing = record;
  s.editor = WinCreateWindow(container, WC_ENTRYFIELD, *field != nullptr ? *field : "",
                             WS_VISIBLE | ES_AUTOSCROLL, 0, 0, 0, 0, container,
                             HWND_TOP, CID_CNREDIT, nullptr, nullptr);
  if (s.editor == 0) {
    s.editing = nullptr;
    return MRFROMSHORT(FALSE);
  }
  WinSendMsg(s.editor, EM_SETTEXTLIMIT, MPFROMSHORT(kEditorLimit), MPVOID);
  WinSetWindowText(s.editor, *field != nullptr ? *field : "");
  CNREDITDATA begin = editData(container, s, record, 0);
  core.notifyOwner(container, CN_BEGINEDIT, MPFROMP(&begin));
  if (s.editor != 0) core.setFocus(s.editor);
  return MRFROMSHORT(TRUE);
}

bool closeEdit(HWND container, ContainerState& s, bool take) {
  if (s.editor == 0) return false;
  Core& core = Core::get();
  HWND editor = s.editor;
  PRECORDCORE record = s.editing;
  // Closed before anyone hears of it: what the owner does (a message box) moves the focus,
  // which must not close the editor a second time.
  s.editor = 0;
  s.editing = nullptr;
  bool changed = false;
  if (take && s.contains(record)) {
    Window* edited = core.window(editor);
    std::string text = edited != nullptr ? edited->text : std::string();
    PSZ* field = titleField(s, record);
    bool same = *field != nullptr && text == *field;
    // The editor still holds the text while the owner is asked.
    CNREDITDATA realloc = editData(container, s, record, static_cast<ULONG>(text.size() + 1));
    Window* w = core.window(container);
    bool granted = !same && w->owner != 0 && w->owner != HWND_DESKTOP &&
                   core.send(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, CN_REALLOCPSZ),
                             MPFROMP(&realloc)) != nullptr;
    // What the owner did may have closed the window.
    if (core.window(container) == nullptr) return true;
    if (granted && s.contains(record) && *realloc.ppszText != nullptr) {
      std::memcpy(*realloc.ppszText, text.c_str(), text.size() + 1);
      changed = true;
    }
  }
  core.destroy(editor);
  if (core.window(container) == nullptr) return true;
  if (changed) showTitle(container, s, record);
  CNREDITDATA end = editData(container, s, record, 0);
  core.notifyOwner(container, CN_ENDEDIT, MPFROMP(&end));
  return true;
}

bool editorKey(HWND container, ContainerState& s, USHORT flags, USHORT vkey) {
  if (s.editor == 0 || !(flags & KC_VIRTUALKEY) || (flags & KC_KEYUP)) return false;
  if (Core::get().focus() != s.editor) return false;
  if (vkey == VK_NEWLINE || vkey == VK_ENTER) return closeEdit(container, s, true);
  if (vkey == VK_ESC) return closeEdit(container, s, false);
  return false;
}

void editorNotified(HWND container, ContainerState& s, USHORT id, USHORT code) {
  if (s.editor == 0 || id != CID_CNREDIT || code != EN_KILLFOCUS) return;
  Core& core = Core::get();
  HWND to = core.focus();
  bool sameWindow = to != HWND_DESKTOP && core.topLevel(to) == core.topLevel(container);
  closeEdit(container, s, sameWindow);
}

void editedRecordsGoing(HWND container, ContainerState& s, PRECORDCORE* records, USHORT n) {
  if (s.editor == 0) return;
  bool going = n == 0;
  // A record goes with its parent.
  for (PRECORDCORE r = s.editing; !going && r != nullptr && records != nullptr;
       r = s.find(r) != nullptr ? s.find(r)->parent : nullptr)
    going = std::find(records, records + n, r) != records + n;
  if (going) closeEdit(container, s, false);
}

}  // namespace pm

/*
 * Holds entry fields and multi-line fields to their text limits, keeps their changed flags and
 * answers the messages of both and of statics. The state types carry the text rules: adjustText
 * trims a text in place, and textChanged raises the flag and tells the owner. The procedures work
 * on the window's own state and text and pass what they do not handle to WinDefWindowProc.
 * fitsLimit and isReadOnly judge a field without changing it.
 */
#include "platform/pm/entryfield.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>

namespace pm {
namespace {

// A negative limit cuts nothing and 0 empties the text; with limit 3, "abcd" becomes "abc".
void cut(std::string& text, LONG limit) {
  if (limit >= 0 && text.size() > static_cast<size_t>(limit)) text.resize(limit);
}

void notifyFocus(HWND hwnd, MPARAM mp2, USHORT gained, USHORT lost) {
  Core::get().notifyOwner(hwnd, SHORT1FROMMP(mp2) ? gained : lost);
}

}  // namespace

void EntryFieldState::adjustText(std::string& text) const {
  // One line: a line break ends the text.
  text.erase(std::find(text.begin(), text.end(), '\n'), text.end());
  cut(text, limit);
}

void EntryFieldState::textChanged(HWND hwnd) const {
  // The flag goes up before the owner is told, so an owner that asks from its EN_CHANGE handler
  // already finds it set.
  changed = true;
  Core::get().notifyOwner(hwnd, EN_CHANGE);
}

void MleState::adjustText(std::string& text) const { cut(text, limit); }

void MleState::textChanged(HWND hwnd) const {
  changed = true;
  Core::get().notifyOwner(hwnd, MLN_CHANGE);
}

// A text of exactly the limit fits. The whole text counts, so "ab\ncdef" with its 7 characters
// fails an entry field's limit of 4, though adjustText would keep just "ab".
bool fitsLimit(const Window& w, const std::string& text) {
  if (auto* e = w.stateAs<EntryFieldState>()) return text.size() <= static_cast<size_t>(e->limit);
  if (auto* m = w.stateAs<MleState>()) return text.size() <= static_cast<size_t>(m->limit);
  return true;
}

bool isReadOnly(const Window& w) {
  if (w.kind == WindowKind::EntryField) return (w.style & ES_READONLY) != 0;
  if (w.kind == WindowKind::Mle) return (w.style & MLS_READONLY) != 0;
  return false;
}

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  auto* state = w->stateAs<EntryFieldState>();
  switch (msg) {
    case EM_SETTEXTLIMIT: {
      // The limit is read as a signed 16-bit number: 40000 arrives as -25536 and so becomes 0.
      state->limit = static_cast<SHORT>(SHORT1FROMMP(mp1));
      if (state->limit < 0) state->limit = 0;
      std::string text = w->text;
      core.setText(hwnd, text);  // cut at the new limit
      return MRFROMSHORT(TRUE);
    }
    case EM_QUERYCHANGED: {
      bool changed = state->changed;
      // Asking resets the flag, so a second query with no change in between answers FALSE;
      // MLM_QUERYCHANGED leaves its flag as it is.
      state->changed = false;
      return MRFROMSHORT(changed);
    }
    case WM_SETFOCUS:
      notifyFocus(hwnd, mp2, EN_SETFOCUS, EN_KILLFOCUS);
      return nullptr;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT MleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  auto* state = w->stateAs<MleState>();
  switch (msg) {
    case MLM_SETTEXTLIMIT: {
      LONG limit = static_cast<LONG>(LONGFROMMP(mp1));
      // A negative limit lifts the limit here, while an entry field takes it as 0.
      state->limit = limit < 0 ? 0x7fffffff : limit;
      std::string text = w->text;
      core.setText(hwnd, text);
      return nullptr;  // 0: the limit is set
    }
    case MLM_QUERYTEXTLIMIT:
      return MRFROMLONG(state->limit);
    case MLM_SETREADONLY: {
      bool old = (w->style & MLS_READONLY) != 0;
      core.setStyle(hwnd, SHORT1FROMMP(mp1) ? (w->style | MLS_READONLY)
                                            : (w->style & ~MLS_READONLY));
      return MRFROMSHORT(old);
    }
    case MLM_QUERYREADONLY:
      return MRFROMSHORT((w->style & MLS_READONLY) != 0);
    case MLM_QUERYCHANGED:
      return MRFROMSHORT(state->changed);
    case MLM_QUERYLINECOUNT:
      // Line breaks plus one: an empty text has 1 line, and "a\n" has 2.
      return MRFROMLONG(std::count(w->text.begin(), w->text.end(), '\n') + 1);
    case MLM_QUERYTEXTLENGTH:
      return MRFROMLONG(w->text.size());
    case WM_SETFOCUS:
      notifyFocus(hwnd, mp2, MLN_SETFOCUS, MLN_KILLFOCUS);
      return nullptr;
    case WM_CHAR: {
      // Enter starts a new line at the end of the text, where typing leaves the cursor.
      USHORT flags = SHORT1FROMMP(mp1);
      USHORT vkey = SHORT2FROMMP(mp2);
      // Only the press counts; acting on the release too would add two lines for one Enter.
      if ((flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP) &&
          (vkey == VK_NEWLINE || vkey == VK_ENTER)) {
        // A read-only field drops the line break but still answers TRUE, so the key does not go on
        // to the default procedure.
        if (!isReadOnly(*w)) core.setText(hwnd, w->text + "\n");
        return MRFROMSHORT(TRUE);
      }
      break;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  // A missing window or state is allowed here; the message then goes to the default procedure.
  auto* s = w != nullptr ? w->stateAs<StaticState>() : nullptr;
  if (s != nullptr && msg == SM_SETHANDLE) {
    s->icon = static_cast<HPOINTER>(LONGFROMMP(mp1));
    core.changed(hwnd, kChangedState);
    return 0;
  }
  if (s != nullptr && msg == SM_QUERYHANDLE) return MRFROMLONG(s->icon);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

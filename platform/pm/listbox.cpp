/*
 * Runs the list box control: messages reach ListBoxProc, which unpacks the parameters and hands
 * each request to a helper working on the window's ListBoxState. Changes to the set of items,
 * their texts, the selection, the top index or the item height are reported to Core, which also
 * carries notifications to the owner. Selection is kept in two places that must agree: a flag on
 * the item, used in both modes, and the selection field, which follows the chosen index in
 * single-selection lists. Inserting and deleting therefore shift the stored indexes along with the
 * items.
 */
#include "platform/pm/listbox.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace pm {
namespace {

bool multiple(const Window& w) { return (w.style & (LS_MULTIPLESEL | WS_MULTISELECT)) != 0; }

LONG count(const ListBoxState& s) { return static_cast<LONG>(s.items.size()); }

// Negative special values such as LIT_NONE fail here, so callers that accept them test for them
// first.
bool valid(const ListBoxState& s, LONG index) { return index >= 0 && index < count(s); }

// The index for an insertion at a place that is not a sort order, or LIT_ERROR.
LONG insertIndex(const ListBoxState& s, LONG where) {
  // LIT_END has to be tested before the range check, which turns away negative values. A place
  // equal to the count appends as well.
  if (where == LIT_END) return count(s);
  if (where < 0 || where > count(s)) return LIT_ERROR;
  return where;
}

// LSS_SUBSTRING wins when LSS_PREFIX is set too; with neither, the whole text must match. An empty
// search text matches every item as a substring or prefix, but only an empty item as a whole.
bool matches(const std::string& item, const char* text, USHORT flags) {
  size_t n = std::strlen(text);
  auto equal = [flags](const char* a, const char* b, size_t len) {
    return (flags & LSS_CASESENSITIVE) ? std::strncmp(a, b, len) == 0
                                       : strncasecmp(a, b, len) == 0;
  };
  if (flags & LSS_SUBSTRING) {
    // Adding n to i, rather than subtracting it from the size, avoids unsigned wraparound when the
    // text is longer than the item.
    for (size_t i = 0; i + n <= item.size(); ++i)
      if (equal(item.c_str() + i, text, n)) return true;
    return false;
  }
  if (flags & LSS_PREFIX) return item.size() >= n && equal(item.c_str(), text, n);
  return item.size() == n && equal(item.c_str(), text, n);
}

// Tries each item at most once, start itself last. With 5 items and start 2, first is 3: items 3
// and 4 are tried, then 0, 1 and 2. An empty list gives LIT_NONE even for a bad start, because
// that test comes first.
LONG search(const ListBoxState& s, USHORT flags, LONG start, const char* text) {
  LONG n = count(s);
  if (n == 0) return LIT_NONE;
  if (start != LIT_FIRST && !valid(s, start)) return LIT_ERROR;
  // From the item after start to the end, then from the top up to start.
  LONG first = start == LIT_FIRST ? 0 : start + 1;
  LONG i = first;
  for (auto it = s.items.from(static_cast<size_t>(first)); it != s.items.end(); ++it, ++i)
    if (matches(it->text, text, flags)) return i;
  i = 0;
  for (auto it = s.items.begin(); i < first; ++it, ++i)
    if (matches(it->text, text, flags)) return i;
  return LIT_NONE;
}

// LIT_SORTASCENDING and LIT_SORTDESCENDING insert by the sort order, any other place at an
// index or LIT_END; gives the item's index.
MRESULT insertItem(HWND hwnd, ListBoxState& s, LONG where, const char* text) {
  std::string item = text != nullptr ? text : "";
  LONG at = LIT_ERROR;
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    at = static_cast<LONG>(s.items.insertSorted(std::move(item), where == LIT_SORTDESCENDING));
  } else {
    at = insertIndex(s, where);
    if (at == LIT_ERROR) return MRFROMLONG(LIT_ERROR);
    s.items.insert(static_cast<size_t>(at), std::move(item));
  }
  // The selected item moves down when the new one lands at or before it: selection 2 and at 1 give
  // 3.
  if (s.selection != LIT_NONE && s.selection >= at) ++s.selection;
  Core::get().changed(hwnd, kChangedState, at);
  return MRFROMLONG(at);
}

// Gives the count of the items left.
MRESULT deleteItem(HWND hwnd, ListBoxState& s, LONG index) {
  // A bad index deletes nothing and gives the unchanged count, so a caller has to compare counts
  // to notice.
  if (!valid(s, index)) return MRFROMLONG(count(s));
  s.items.erase(static_cast<size_t>(index));
  if (s.selection == index) s.selection = LIT_NONE;
  else if (s.selection > index) --s.selection;
  // Keeps the same item on top when one above it goes: top 3 and index 1 give 2. Deleting the last
  // item while it is on top moves top to the one before it, and an emptied list ends at 0. When
  // the top item goes and others follow, top stays and the next item moves into it.
  if (s.top > index || s.top >= count(s)) s.top = std::max<LONG>(0, s.top - 1);
  Core::get().changed(hwnd, kChangedState, index);
  return MRFROMLONG(count(s));
}

MRESULT deleteAll(HWND hwnd, ListBoxState& s) {
  s.items.clear();
  s.selection = LIT_NONE;
  s.top = 0;
  Core::get().changed(hwnd, kChangedState);
  return MRFROMSHORT(TRUE);
}

// The first selected item after start (LIT_FIRST: from the top), or LIT_NONE.
MRESULT querySelection(const Window& w, const ListBoxState& s, LONG start) {
  if (start == LIT_FIRST) return MRFROMLONG(firstSelected(w));
  // A single-selection list has at most one answer: with item 3 selected, start 1 gives 3 and
  // start 3 gives LIT_NONE, which ends a caller's loop.
  if (!multiple(w)) return MRFROMLONG(s.selection > start ? s.selection : LIT_NONE);
  LONG next = s.items.nextSelected(static_cast<size_t>(std::max<LONG>(0, start + 1)));
  return MRFROMLONG(next >= 0 ? next : LIT_NONE);
}

// The item keeps its index, so a new text does not move it to its place in a sort order.
MRESULT setItemText(HWND hwnd, ListBoxState& s, LONG index, const char* text) {
  if (!valid(s, index)) return MRFROMSHORT(FALSE);
  s.items[index].text = text != nullptr ? text : "";
  Core::get().changed(hwnd, kChangedState, index);
  return MRFROMSHORT(TRUE);
}

MRESULT queryItemTextLength(const ListBoxState& s, LONG index) {
  if (!valid(s, index)) return MRFROMLONG(LIT_ERROR);
  return MRFROMLONG(s.items[index].text.size());
}

// Copies at most cchMax - 1 characters and the closing zero; gives the length copied.
MRESULT queryItemText(const ListBoxState& s, LONG index, USHORT cchMax, char* buffer) {
  if (!valid(s, index) || buffer == nullptr || cchMax == 0) return MRFROMLONG(0);
  const std::string& text = s.items[index].text;
  // With cchMax 5, "Folder" is copied as "Fold" and the result is 4. A cchMax of 0 has to be
  // turned away above, since cchMax - 1 would become a huge size.
  size_t n = std::min<size_t>(text.size(), cchMax - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return MRFROMLONG(n);
}

// Unlike setItemText, this reports no change to Core.
MRESULT setItemHandle(ListBoxState& s, LONG index, ULONG handle) {
  if (!valid(s, index)) return MRFROMSHORT(FALSE);
  s.items[index].handle = handle;
  return MRFROMSHORT(TRUE);
}

MRESULT searchString(const ListBoxState& s, USHORT flags, LONG start, const char* text) {
  if (text == nullptr) return MRFROMLONG(LIT_ERROR);
  return MRFROMLONG(search(s, flags, start, text));
}

MRESULT setItemHeight(HWND hwnd, ListBoxState& s, LONG height) {
  s.itemHeight = height;
  Core::get().changed(hwnd, kChangedState);
  return MRFROMSHORT(TRUE);
}

// An index past the last item makes the last item the top one.
MRESULT setTopIndex(HWND hwnd, ListBoxState& s, LONG index) {
  if (index < 0) return MRFROMSHORT(FALSE);
  // With 10 items, index 50 becomes 9; an empty list takes 0.
  LONG top = std::min(index, std::max<LONG>(0, count(s) - 1));
  if (top != s.top) {
    s.top = top;
    Core::get().changed(hwnd, kChangedState);
  }
  return MRFROMSHORT(TRUE);
}

// Enter tells the owner LN_ENTER; any other key goes on to the owner.
bool enterKey(HWND hwnd, USHORT flags, USHORT vkey) {
  // Key releases are left out, so that pressing and letting go of the key does not tell the owner
  // twice.
  bool enter = (flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP) &&
               (vkey == VK_NEWLINE || vkey == VK_ENTER);
  if (enter) Core::get().notifyOwner(hwnd, LN_ENTER);
  return enter;
}

}  // namespace

LONG firstSelected(const Window& w) {
  auto* s = w.stateAs<ListBoxState>();
  if (s == nullptr) return LIT_NONE;
  if (!multiple(w)) return s->selection;
  LONG index = s->items.nextSelected(0);
  return index >= 0 ? index : LIT_NONE;
}

// Works from the inside out: item flags, then the selection field, then the report to Core, and
// last the owner.
bool selectListItem(HWND hwnd, LONG index, bool select, bool notifyAlways) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  auto* s = w != nullptr ? w->stateAs<ListBoxState>() : nullptr;
  if (s == nullptr) return false;
  if (index == LIT_NONE && !select) {
    // Read before the loop clears the flags, so that clearing an empty selection reports no
    // change.
    bool any = s->items.selectedCount() != 0;
    for (LONG i = s->items.nextSelected(0); i >= 0; i = s->items.nextSelected(i + 1))
      s->items.setSelected(i, false);
    s->selection = LIT_NONE;
    if (any) core.changed(hwnd, kChangedState);
    return true;
  }
  if (!valid(*s, index)) return false;
  bool change = s->items[index].selected() != select;
  // The old item's flag must be cleared in a single-selection list, or two items would be marked
  // as selected.
  if (select && !multiple(*w) && s->selection != LIT_NONE && s->selection != index)
    s->items.setSelected(s->selection, false);
  s->items.setSelected(index, select);
  if (!multiple(*w)) {
    if (select) s->selection = index;
    else if (s->selection == index) s->selection = LIT_NONE;
  }
  if (change) core.changed(hwnd, kChangedState, index);
  // Comes last because the owner may change the list while it handles LN_SELECT; neither s nor w
  // is used afterwards.
  if (select && (change || notifyAlways)) core.notifyOwner(hwnd, LN_SELECT);
  return true;
}

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Core::get().window(hwnd);
  auto* s = w->stateAs<ListBoxState>();
  // The cast to SHORT restores the sign of the 16-bit half, so that negative LIT_ values still
  // compare equal as LONG.
  LONG index = static_cast<SHORT>(SHORT1FROMMP(mp1));  // the item, or the place, mp1 names
  auto text = static_cast<const char*>(mp2);
  switch (msg) {
    case LM_QUERYITEMCOUNT:
      return MRFROMLONG(count(*s));
    case LM_INSERTITEM:
      return insertItem(hwnd, *s, index, text);
    case LM_DELETEITEM:
      return deleteItem(hwnd, *s, index);
    case LM_DELETEALL:
      return deleteAll(hwnd, *s);
    case LM_SELECTITEM:
      return MRFROMSHORT(selectListItem(hwnd, index, SHORT1FROMMP(mp2) != 0, false));
    case LM_QUERYSELECTION:
      return querySelection(*w, *s, index);
    case LM_SETITEMTEXT:
      return setItemText(hwnd, *s, index, text);
    case LM_QUERYITEMTEXTLENGTH:
      return queryItemTextLength(*s, index);
    case LM_QUERYITEMTEXT:
      return queryItemText(*s, index, SHORT2FROMMP(mp1), static_cast<char*>(mp2));
    case LM_SETITEMHANDLE:
      return setItemHandle(*s, index, LONGFROMMP(mp2));
    case LM_QUERYITEMHANDLE:
      return MRFROMLONG(valid(*s, index) ? s->items[index].handle : 0);
    case LM_SEARCHSTRING:
      // Here the low half of mp1 holds the flags and the high half the start, so index is not
      // used.
      return searchString(*s, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)), text);
    case LM_SETITEMHEIGHT:
      return setItemHeight(hwnd, *s, static_cast<LONG>(LONGFROMMP(mp1)));
    case LM_QUERYTOPINDEX:
      // top is 0 in an empty list too, where there is no item it could name.
      return MRFROMLONG(s->items.empty() ? LIT_NONE : s->top);
    case LM_SETTOPINDEX:
      return setTopIndex(hwnd, *s, index);
    case WM_SETFOCUS:
      Core::get().notifyOwner(hwnd, SHORT1FROMMP(mp2) ? LN_SETFOCUS : LN_KILLFOCUS);
      return nullptr;
    case WM_CHAR:
      if (enterKey(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) return MRFROMSHORT(TRUE);
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

/*
 * Runs the notebook control: an ordered vector of pages, each with an id, texts, data and perhaps
 * a window, of which one page is current. NotebookProc passes messages to helpers that find pages
 * by id, as positions shift when pages come and go. A page may hold a dialog template instead of a
 * window, and showCurrent creates the window when the page is first shown. turnToPage asks the
 * owner, hides the old page and shows the new one. Owners and page windows can run code that
 * alters the notebook, so state is looked up again after many of these calls.
 */
#include "platform/pm/notebook.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>

namespace pm {
namespace {

NotebookState* stateOf(HWND hwnd) {
  Window* w = Core::get().window(hwnd);
  return w != nullptr ? w->stateAs<NotebookState>() : nullptr;
}

// Without a usable buffer this gives the full length, so a caller can ask for the size first. With
// one it gives the length copied: textLen 4 and "Index" store "Ind" and give 3.
ULONG copyText(const std::string& text, PBOOKTEXT out) {
  if (out == nullptr || out->pString == nullptr || out->textLen == 0) return text.size();
  size_t n = std::min<size_t>(text.size(), out->textLen - 1);
  std::memcpy(out->pString, text.data(), n);
  out->pString[n] = '\0';
  return n;
}

// Pages without BKA_AUTOPAGESIZE keep the size and place they have; the others fill the notebook's
// whole area.
void fitPage(HWND notebook, const NotebookPage& page) {
  Window* nb = Core::get().window(notebook);
  if ((page.style & BKA_AUTOPAGESIZE) && page.window != 0)
    WinSetWindowPos(page.window, HWND_TOP, 0, 0, nb->cx, nb->cy, SWP_MOVE | SWP_SIZE);
}

// Creates the current page's window when it is lazy, shows it and activates it.
void showCurrent(HWND notebook) {
  Core& core = Core::get();
  NotebookState* s = stateOf(notebook);
  NotebookPage* page = s->find(s->current);
  if (page == nullptr) return;
  // The id is kept because the page pointer may not outlive the creation of the dialog.
  ULONG id = page->id;
  if (page->window == 0 && page->dialog) {
    // The template is copied since the dialog procedure runs during creation and may insert or
    // delete pages, which moves the vector's elements.
    BOOKPAGEDIALOG d = *page->dialog;
    HWND created = WinLoadDlg(notebook, notebook, d.pfnDlgProc, d.hmod, d.idDlg, d.pCreateParams);
    s = stateOf(notebook);
    // The notebook or the page may have gone during creation; then there is nothing left to attach
    // the window to.
    if (s == nullptr || (page = s->find(id)) == nullptr) return;
    page->window = created;
    core.changed(notebook, kChangedState, s->indexOf(id));
  }
  // Also reached when the dialog could not be created. The template is still in place, so the next
  // showing tries again.
  if (page->window == 0) return;
  HWND pageWindow = page->window;
  fitPage(notebook, *page);
  core.show(pageWindow, true);
  core.send(pageWindow, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(pageWindow));
}

// Counts the start page and those after it up to the next tab of the level in which. For pages
// major, minor, plain, minor, major, the first with BKA_MAJOR gives 4 and the second with
// BKA_MINOR gives 2. A start of 0 means the first page, an unknown start gives 0, and with neither
// bit in which the count runs to the end.
LONG pagesFrom(const NotebookState& s, ULONG start, USHORT which) {
  LONG from = start == 0 ? 0 : s.indexOf(start);
  if (from < 0) return 0;
  LONG n = 0;
  for (LONG i = from; i < static_cast<LONG>(s.pages.size()); ++i) {
    USHORT style = s.pages[i].style;
    // Testing i > from keeps the start page's own tab from ending the count at once.
    if (i > from && (which & BKA_MAJOR) && (style & BKA_MAJOR)) break;
    if (i > from && (which & BKA_MINOR) && (style & (BKA_MAJOR | BKA_MINOR))) break;
    ++n;
  }
  return n;
}

// A style of 0 accepts any page; otherwise the page must share a major or minor bit with it.
// BKA_FIRST and BKA_LAST ignore id, BKA_NEXT and BKA_PREV need it to exist, and BKA_TOP ignores
// both id and style. 0 means no page.
ULONG queryPageId(const NotebookState& s, ULONG id, USHORT which, USHORT style) {
  auto fits = [style](const NotebookPage& p) {
    return style == 0 || (p.style & style & (BKA_MAJOR | BKA_MINOR)) != 0;
  };
  LONG n = static_cast<LONG>(s.pages.size());
  LONG at = s.indexOf(id);
  switch (which) {
    case BKA_FIRST:
      for (LONG i = 0; i < n; ++i)
        if (fits(s.pages[i])) return s.pages[i].id;
      return 0;
    case BKA_LAST:
      for (LONG i = n - 1; i >= 0; --i)
        if (fits(s.pages[i])) return s.pages[i].id;
      return 0;
    case BKA_NEXT:
      if (at < 0) return 0;
      for (LONG i = at + 1; i < n; ++i)
        if (fits(s.pages[i])) return s.pages[i].id;
      return 0;
    case BKA_PREV:
      if (at < 0) return 0;
      for (LONG i = at - 1; i >= 0; --i)
        if (fits(s.pages[i])) return s.pages[i].id;
      return 0;
    case BKA_TOP:
      return s.current;
    default:
      return 0;
  }
}

bool deletePage(HWND notebook, ULONG id) {
  Core& core = Core::get();
  NotebookState* s = stateOf(notebook);
  LONG at = s->indexOf(id);
  if (at < 0) return false;
  // A copy, as the window and template are still needed after the entry is erased.
  NotebookPage page = s->pages[at];
  s->pages.erase(s->pages.begin() + at);
  if (s->current == id) {
    s->current = 0;
    // The page that moved into the gap becomes current, or the new last page if there is none.
    // Deleting index 2 of 3 leaves 2 pages, and min(2, 1) picks index 1.
    if (!s->pages.empty())
      s->current = s->pages[std::min<size_t>(at, s->pages.size() - 1)].id;
  }
  if (page.window != 0) {
    // A page with both a window and a template got that window from showCurrent, so the notebook
    // destroys it. A window supplied through setPageWindow belongs to the caller and is just
    // hidden.
    if (page.dialog) WinDestroyWindow(page.window);
    else core.show(page.window, false);
  }
  core.notifyOwner(notebook, BKN_PAGEDELETED, MPFROMLONG(id));
  core.changed(notebook, kChangedState);
  if (s->current != 0 && core.showing(notebook)) showCurrent(notebook);
  return true;
}

// A page goes first, last, or next to (BKA_NEXT after, BKA_PREV before) the page given;
// gives the new page's id, 0 for an order that names no place.
MRESULT insertPage(HWND hwnd, NotebookState& s, ULONG relativeTo, USHORT style, USHORT order) {
  Core& core = Core::get();
  LONG at;
  LONG relative = s.indexOf(relativeTo);
  if (order == BKA_FIRST) at = 0;
  else if (order == BKA_LAST) at = static_cast<LONG>(s.pages.size());
  else if (order == BKA_NEXT && relative >= 0) at = relative + 1;
  else if (order == BKA_PREV && relative >= 0) at = relative;
  else return MRFROMLONG(0);
  NotebookPage page;
  // Ids come from a counter rather than the position, so they stay fixed while pages move.
  page.id = s.nextId++;
  page.style = style;
  s.pages.insert(s.pages.begin() + at, page);
  core.changed(hwnd, kChangedState, at);
  // The first page of a notebook on view is turned to at once. In a hidden notebook current stays
  // 0 until notebooksShown or a turn picks a page.
  if (s.current == 0 && core.showing(hwnd)) turnToPage(hwnd, page.id);
  return MRFROMLONG(page.id);
}

// BKA_ALL deletes every page; BKA_TAB the page and the pages after it up to the next page
// with a tab of its level; else the page alone.
MRESULT deletePages(HWND hwnd, NotebookState& s, ULONG id, USHORT how) {
  if (how & BKA_ALL) {
    // What the owner does on hearing of each deletion may change the pages.
    for (NotebookState* left = &s; !left->pages.empty(); left = stateOf(hwnd))
      deletePage(hwnd, left->pages.back().id);
    return MRFROMSHORT(TRUE);
  }
  if (how & BKA_TAB) {
    LONG at = s.indexOf(id);
    if (at < 0) return MRFROMSHORT(FALSE);
    LONG n = pagesFrom(s, id, s.pages[at].style & (BKA_MAJOR | BKA_MINOR));
    // The ids are collected first because each deletion shifts the indexes behind it. If the owner
    // has already removed one of these pages, deletePage finds nothing and goes no further.
    std::vector<ULONG> ids;
    for (LONG i = at; i < at + n; ++i) ids.push_back(s.pages[i].id);
    for (ULONG page : ids) deletePage(hwnd, page);
    return MRFROMSHORT(TRUE);
  }
  return MRFROMSHORT(deletePage(hwnd, id));
}

MRESULT queryPageData(NotebookState& s, ULONG id) {
  NotebookPage* page = s.find(id);
  return MRFROMLONG(page != nullptr ? page->data : 0);
}

MRESULT setPageData(NotebookState& s, ULONG id, ULONG data) {
  NotebookPage* page = s.find(id);
  if (page == nullptr) return MRFROMSHORT(FALSE);
  page->data = data;
  return MRFROMSHORT(TRUE);
}

// Gives 0 for an unknown page and also for a template page that has not been shown yet.
MRESULT queryPageWindow(NotebookState& s, ULONG id) {
  NotebookPage* page = s.find(id);
  return MRFROMLONG(page != nullptr ? page->window : 0);
}

// A window given for a page takes the place of its template; it shows while its page does.
MRESULT setPageWindow(HWND hwnd, NotebookState& s, ULONG id, HWND window) {
  Core& core = Core::get();
  NotebookPage* page = s.find(id);
  if (page == nullptr || core.window(window) == nullptr) return MRFROMSHORT(FALSE);
  page->window = window;
  // Dropping the template marks the window as the caller's own, which deletePage relies on when it
  // chooses between destroying and hiding.
  page->dialog.reset();
  bool current = page->id == s.current;
  fitPage(hwnd, *page);
  core.show(page->window, current && core.showing(hwnd));
  core.changed(hwnd, kChangedState, s.indexOf(page->id));
  return MRFROMSHORT(TRUE);
}

// The page's window is created from the template when the page is first shown.
MRESULT setPageDialog(HWND hwnd, NotebookState& s, ULONG id, const BOOKPAGEDIALOG* dialog) {
  // A page that already has a window refuses a template, so a page with both can only have made
  // the window from that template.
  NotebookPage* page = s.find(id);
  if (page == nullptr || dialog == nullptr || dialog->pfnDlgProc == nullptr ||
      page->window != 0)
    return MRFROMSHORT(FALSE);
  page->dialog = *dialog;
  // The current page of a notebook on view will not be turned to again, so its window has to be
  // created now.
  if (page->id == s.current && Core::get().showing(hwnd)) showCurrent(hwnd);
  return MRFROMSHORT(TRUE);
}

// Sets the page's tab or status line text.
MRESULT setPageText(HWND hwnd, NotebookState& s, ULONG id, std::string NotebookPage::*field,
                    const char* text) {
  NotebookPage* page = s.find(id);
  if (page == nullptr) return MRFROMSHORT(FALSE);
  page->*field = text != nullptr ? text : "";
  Core::get().changed(hwnd, kChangedState, s.indexOf(page->id));
  return MRFROMSHORT(TRUE);
}

// Copies the page's tab or status line text; gives its length.
MRESULT queryPageText(NotebookState& s, ULONG id, std::string NotebookPage::*field,
                      PBOOKTEXT out) {
  NotebookPage* page = s.find(id);
  if (page == nullptr) return MRFROMLONG(0);
  return MRFROMLONG(copyText(page->*field, out));
}

MRESULT queryPageStyle(NotebookState& s, ULONG id) {
  NotebookPage* page = s.find(id);
  return MRFROMSHORT(page != nullptr ? page->style : 0);
}

}  // namespace

// The pointer leads into the pages vector and becomes invalid when pages are inserted or deleted.
NotebookPage* NotebookState::find(ULONG id) {
  for (NotebookPage& p : pages)
    if (p.id == id) return &p;
  return nullptr;
}

LONG NotebookState::indexOf(ULONG id) const {
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].id == id) return static_cast<LONG>(i);
  return -1;
}

// Owner and page windows are called in a fixed order: pending notice, old page deactivated and
// hidden, current changed, new page shown, then the final notice. FALSE means an unknown page, a
// refusal, or a notebook or page that went away on the way.
bool turnToPage(HWND notebook, ULONG pageId) {
  Core& core = Core::get();
  NotebookState* s = stateOf(notebook);
  if (s == nullptr || s->find(pageId) == nullptr) return false;
  bool showing = core.showing(notebook);
  // Turning to the page already current sends no notices; it just makes sure the page's window is
  // there and visible.
  if (pageId == s->current) {
    NotebookPage* page = s->find(pageId);
    if (showing && (page->window == 0 || !core.window(page->window)->visibleFlag()))
      showCurrent(notebook);
    return true;
  }
  PAGESELECTNOTIFY notify{notebook, s->current, pageId};
  core.notifyOwner(notebook, BKN_PAGESELECTEDPENDING, MPFROMP(&notify));
  s = stateOf(notebook);
  // The owner refuses the turn by setting ulPageIdNew to 0 in the structure it was handed.
  if (s == nullptr || notify.ulPageIdNew == 0) return false;
  if (NotebookPage* old = s->find(s->current); old != nullptr && old->window != 0) {
    HWND oldWindow = old->window;
    if (core.window(oldWindow)->visibleFlag()) {
      // The old page hears of its deactivation while it is still visible, and is hidden after
      // that.
      core.send(oldWindow, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(oldWindow));
      core.show(oldWindow, false);
    }
  }
  // Looked up once more, as the old page's window may have deleted the target or the notebook
  // while handling WM_ACTIVATE.
  s = stateOf(notebook);
  if (s == nullptr || s->find(pageId) == nullptr) return false;
  ULONG previous = s->current;
  s->current = pageId;
  core.changed(notebook, kChangedState, s->indexOf(pageId));
  if (showing) showCurrent(notebook);
  PAGESELECTNOTIFY selected{notebook, previous, pageId};
  core.notifyOwner(notebook, BKN_PAGESELECTED, MPFROMP(&selected));
  return true;
}

// Walks down from a window that has come into view and gives each visible notebook its current
// page. A hidden window ends its branch, so notebooks beneath it wait until it is shown.
void notebooksShown(Core& core, HWND root) {
  Window* w = core.window(root);
  if (w == nullptr || !w->visibleFlag()) return;
  if (auto* s = w->stateAs<NotebookState>()) {
    // Chosen without the page selection notices that turnToPage would send.
    if (s->current == 0 && !s->pages.empty()) s->current = s->pages.front().id;
    if (NotebookPage* page = s->find(s->current)) {
      if (page->window == 0 || !core.window(page->window)->visibleFlag()) showCurrent(root);
    }
  }
  w = core.window(root);
  if (w == nullptr) return;
  // Copied because showing a nested page can create windows and change the list. It is read after
  // showCurrent, so a page window just created is visited too, along with notebooks inside it.
  std::vector<HWND> children = w->children;
  for (HWND child : children) notebooksShown(core, child);
}

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  NotebookState* s = stateOf(hwnd);
  // Page ids take all of mp1, unlike the 16-bit item ids of menus, so further arguments travel in
  // the halves of mp2.
  ULONG pageId = LONGFROMMP(mp1);  // the page the message is about
  auto text = static_cast<const char*>(mp2);
  switch (msg) {
    case BKM_INSERTPAGE:
      // The low half of mp2 is the new page's style and the high half the order, which says where
      // it goes relative to pageId.
      return insertPage(hwnd, *s, pageId, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case BKM_DELETEPAGE:
      return deletePages(hwnd, *s, pageId, SHORT1FROMMP(mp2));
    case BKM_QUERYPAGECOUNT:
      return MRFROMLONG(pagesFrom(*s, pageId, SHORT1FROMMP(mp2)));
    case BKM_QUERYPAGEID:
      return MRFROMLONG(queryPageId(*s, pageId, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case BKM_QUERYPAGEDATA:
      return queryPageData(*s, pageId);
    case BKM_SETPAGEDATA:
      return setPageData(*s, pageId, LONGFROMMP(mp2));
    case BKM_QUERYPAGEWINDOWHWND:
      return queryPageWindow(*s, pageId);
    case BKM_SETPAGEWINDOWHWND:
      return setPageWindow(hwnd, *s, pageId, HWNDFROMMP(mp2));
    case BKM_SETPAGEDIALOG:
      return setPageDialog(hwnd, *s, pageId, static_cast<PBOOKPAGEDIALOG>(PVOIDFROMMP(mp2)));
    case BKM_SETTABTEXT:
      return setPageText(hwnd, *s, pageId, &NotebookPage::tab, text);
    case BKM_SETSTATUSLINETEXT:
      return setPageText(hwnd, *s, pageId, &NotebookPage::status, text);
    case BKM_QUERYTABTEXT:
      return queryPageText(*s, pageId, &NotebookPage::tab, static_cast<PBOOKTEXT>(mp2));
    case BKM_QUERYSTATUSLINETEXT:
      return queryPageText(*s, pageId, &NotebookPage::status, static_cast<PBOOKTEXT>(mp2));
    case BKM_TURNTOPAGE:
      return MRFROMSHORT(turnToPage(hwnd, pageId));
    case BKM_QUERYPAGESTYLE:
      return queryPageStyle(*s, pageId);
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

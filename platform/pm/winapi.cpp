// The window functions of the programming interface, on the window core.
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"

#include <algorithm>
#include <cstring>

using pm::Core;
using pm::Window;

namespace {

// Returns null for a handle the core does not know, so callers test the result before use. The
// pointer is borrowed from the core: look the window up again after a call that may run window
// procedures.
Window* find(HWND hwnd) { return Core::get().window(hwnd); }

// The two roots have no ordinary window behaviour. Functions that change a window refuse them, and
// walks up the parents stop at them.
bool isRoot(HWND hwnd) { return hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT; }

// Copies at most cchMax - 1 bytes, ends them with a zero and returns the count without that zero.
// "hello" with cchMax 4 gives "hel" and returns 3. A null buffer or a cchMax below 1 writes
// nothing, which also keeps the subtraction from going negative before the cast to size_t.
LONG copyOut(const std::string& text, LONG cchMax, char* buffer) {
  if (buffer == nullptr || cchMax <= 0) return 0;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(cchMax - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LONG>(n);
}

}  // namespace

// The handles here and from WinCreateMsgQueue are fixed and nonzero, so a caller that tests for 0
// sees success. Nothing is stored for them, because the window functions reach their state through
// Core::get().
HAB WinInitialize(ULONG) { return 1; }
BOOL WinTerminate(HAB) { return TRUE; }
HMQ WinCreateMsgQueue(HAB, LONG) { return 1; }
BOOL WinDestroyMsgQueue(HMQ) { return TRUE; }

// The last argument, the number of window words, is not used: Window::words is a map that gains
// entries as they are set, so nothing has to be reserved.
BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG) {
  if (pszClassName == nullptr) return FALSE;
  return Core::get().registerClass(
      {Core::className(pszClassName), pm::WindowKind::User, pfnWndProc, flStyle, nullptr});
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                     LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND, ULONG id, PVOID pCtlData,
                     PVOID) {
  pm::CreateParams p;
  p.parent = hwndParent;
  p.owner = hwndOwner;
  p.className = pszClass;
  // A std::string cannot be made from a null pointer, so a missing name becomes an empty text.
  p.text = pszName != nullptr ? pszName : "";
  p.style = flStyle;
  p.x = x;
  p.y = y;
  p.cx = cx;
  p.cy = cy;
  // Ids are kept in 16 bits: 0x10005 is stored as 5. WinWindowFromID compares with the full ULONG,
  // so an id has to fit in 16 bits to be found again.
  p.id = static_cast<USHORT>(id);
  p.ctlData = pCtlData;
  return Core::get().create(p);
}

// Builds a frame, then its menu if FCF_MENU is set, then a client if a class is named. idResources
// serves both as the frame's id and as the id of the menu to load. The result is the frame; the
// client is handed back through phwndClient, as 0 when no class was given.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient) {
  ULONG flags = pflCreateFlags != nullptr ? *pflCreateFlags : 0;
  LONG x = 0, y = 0, cx = 0, cy = 0;
  // Centres the frame: a screen 1024 wide would give x = 128 and cx = 768, which leaves 128 on the
  // right as well. Without this flag the frame starts with zero position and size, and the caller
  // has to place it.
  if (flags & FCF_SHELLPOSITION) {
    x = pm::kScreenWidth / 8;
    y = pm::kScreenHeight / 8;
    cx = pm::kScreenWidth * 3 / 4;
    cy = pm::kScreenHeight * 3 / 4;
  }
  // WS_VISIBLE is held back until the menu and client exist, so the frame is not shown half built.
  HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, x, y, cx,
                               cy, 0, HWND_TOP, idResources, nullptr, nullptr);
  if (frame == 0) return 0;
  // Relies on a WC_FRAME window having a FrameState, since the pointer is used without a test.
  find(frame)->stateAs<pm::FrameState>()->frameFlags = flags;
  if (flags & FCF_MENU) {
    // A menu that fails to load does not stop the creation. One that loads gets the id FID_MENU,
    // by which WinWindowFromID finds it under the frame.
    HWND menu = WinLoadMenu(frame, hmod, idResources);
    if (menu != 0) WinSetWindowUShort(menu, QWS_ID, FID_MENU);
  }
  HWND client = 0;
  if (pszClientClass != nullptr) {
    client = WinCreateWindow(frame, pszClientClass, nullptr, styleClient | WS_VISIBLE, 0, 0, cx,
                             cy, frame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
    // Without its client the whole call fails: the frame goes too, and *phwndClient is left as it
    // was.
    if (client == 0) {
      WinDestroyWindow(frame);
      return 0;
    }
  }
  if (phwndClient != nullptr) *phwndClient = client;
  if (flStyle & WS_VISIBLE) {
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
  }
  return frame;
}

BOOL WinDestroyWindow(HWND hwnd) { return Core::get().destroy(hwnd); }

BOOL WinIsWindow(HAB, HWND hwnd) { return find(hwnd) != nullptr; }

// Returns the procedure that was replaced. The new one has to pass on the messages it does not
// handle to that procedure, or the window loses its former behaviour.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  Window* w = find(hwnd);
  if (w == nullptr || pfnwp == nullptr || isRoot(hwnd)) return nullptr;
  PFNWP old = w->proc;
  w->proc = pfnwp;
  return old;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr) return nullptr;
  switch (msg) {
    case WM_CHAR: {
      // Keys that a window does not use go to its owner (or parent), up to the top.
      HWND next = w->owner != 0 && !isRoot(w->owner) ? w->owner : w->parent;
      // The climb ends below the roots, and FALSE tells the sender that nobody used the key.
      if (isRoot(next)) return MRFROMSHORT(FALSE);
      // The next window's own procedure gets the key first. If that one also falls back to this
      // function, the key climbs another step.
      return core.send(next, msg, mp1, mp2);
    }
    case WM_SYSCOMMAND:
      // Sent as a message rather than destroying here, so that the window's procedure can handle
      // WM_CLOSE itself, for instance to refuse it.
      if (SHORT1FROMMP(mp1) == SC_CLOSE) core.send(hwnd, WM_CLOSE, MPVOID, MPVOID);
      return nullptr;
    case WM_CLOSE:
      // Closes the top-level window, so a WM_CLOSE that a client leaves to this default takes its
      // frame along.
      core.destroy(core.topLevel(hwnd));
      return nullptr;
    case WM_MENUSELECT:
      return MRFROMSHORT(TRUE);
    default:
      return nullptr;
  }
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return Core::get().send(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return Core::get().post(hwnd, msg, mp1, mp2);
}

// Looks at direct children only, not deeper. With duplicate ids the first in the children's order
// wins; 0 means none matched.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  Window* parent = find(hwndParent);
  if (parent == nullptr) return 0;
  for (HWND child : parent->children)
    if (find(child)->id == id) return child;
  return 0;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (cmd) {
    case QW_PARENT: return w->parent;
    case QW_OWNER:
    case QW_FRAMEOWNER: return w->owner;
    case QW_TOP: return w->children.empty() ? 0 : w->children.front();
    case QW_BOTTOM: return w->children.empty() ? 0 : w->children.back();
    // Siblings follow the parent's list: with children A, B, C, the next of B is C, the previous
    // is A, and the next of C is 0. This needs the window to be in its parent's list, which
    // WinSetParent maintains when it moves one.
    case QW_NEXT:
    case QW_PREV: {
      Window* parent = find(w->parent);
      if (parent == nullptr) return 0;
      auto& list = parent->children;
      auto it = std::find(list.begin(), list.end(), hwnd);
      if (cmd == QW_NEXT) return it + 1 == list.end() ? 0 : *(it + 1);
      return it == list.begin() ? 0 : *(it - 1);
    }
    default: return 0;
  }
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  Window* parent = core.window(hwndNewParent);
  // A window must not go under itself or its own descendant: the parent links would form a ring,
  // and walks up them, as in WinQueryPresParam, would not end.
  if (w == nullptr || parent == nullptr || isRoot(hwnd) || hwndNewParent == hwnd ||
      core.isDescendant(hwndNewParent, hwnd))
    return FALSE;
  // An unchanged parent counts as success, and the window keeps its place among its siblings.
  if (w->parent == hwndNewParent) return TRUE;
  if (Window* old = core.window(w->parent)) {
    auto& list = old->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  // The window joins at the end, so it comes last in the new parent's tab order. Its x and y stay
  // the same numbers but now count from the new parent's corner. Both links are set before the
  // core is told.
  parent->children.push_back(hwnd);
  w->parent = hwndNewParent;
  core.changed(hwnd, pm::kChangedRelations);
  if (core.showing(hwnd)) pm::notebooksShown(core, hwnd);
  return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr || isRoot(hwnd)) return FALSE;
  // An owner of 0 is allowed and takes the owner away; any other handle must name an existing
  // window.
  if (hwndNewOwner != 0 && core.window(hwndNewOwner) == nullptr) return FALSE;
  if (w->owner != hwndNewOwner) {
    w->owner = hwndNewOwner;
    core.changed(hwnd, pm::kChangedRelations);
  }
  return TRUE;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  if (find(hwnd) == nullptr || isRoot(hwnd)) return FALSE;
  return Core::get().setText(hwnd, pszText != nullptr ? pszText : "");
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
  Window* w = find(hwnd);
  if (w == nullptr) {
    // Even on failure the caller's buffer holds a valid, empty string.
    if (pchBuffer != nullptr && cchBufferMax > 0) *pchBuffer = '\0';
    return 0;
  }
  return copyOut(w->text, cchBufferMax, pchBuffer);
}

// The length excludes the closing zero, so a buffer for WinQueryWindowText needs one byte more.
LONG WinQueryWindowTextLength(HWND hwnd) {
  Window* w = find(hwnd);
  return w != nullptr ? static_cast<LONG>(w->text.size()) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  return WinSetWindowText(WinWindowFromID(hwndDlg, idItem), pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
  return WinQueryWindowText(WinWindowFromID(hwndDlg, idItem), cchBufferMax, pchBuffer);
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}

// Pointers, ULONGs and USHORTs share one map keyed by the index itself. A value set at index 0 is
// replaced by a later one of another type at index 0, while indexes 0 and 2 never overlap.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  Window* w = find(hwnd);
  if (w == nullptr || index < 0) return FALSE;
  w->words[index] = reinterpret_cast<std::uintptr_t>(p);
  return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  Window* w = find(hwnd);
  if (w == nullptr || index < 0) return nullptr;
  auto it = w->words.find(index);
  return it == w->words.end() ? nullptr : reinterpret_cast<PVOID>(it->second);
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  Window* w = find(hwnd);
  if (w == nullptr || isRoot(hwnd)) return FALSE;
  // Tested before the negative indexes are refused, since QWL_STYLE is one of them. The style goes
  // through the core instead of into the words.
  if (index == QWL_STYLE) {
    Core::get().setStyle(hwnd, ul);
    return TRUE;
  }
  if (index < 0) return FALSE;
  w->words[index] = ul;
  return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  if (index == QWL_STYLE) return w->style;
  if (index < 0) return 0;
  auto it = w->words.find(index);
  return it == w->words.end() ? 0 : static_cast<ULONG>(it->second);
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  Window* w = find(hwnd);
  if (w == nullptr || isRoot(hwnd)) return FALSE;
  if (index == QWS_ID) {
    w->id = us;
    Core::get().changed(hwnd, pm::kChangedRelations);
    return TRUE;
  }
  if (index < 0) return FALSE;
  w->words[index] = us;
  return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  if (index == QWS_ID) return w->id;
  if (index < 0) return 0;
  auto it = w->words.find(index);
  // Reading a wider value here keeps its low 16 bits: 0x12345 comes back as 0x2345.
  return it == w->words.end() ? 0 : static_cast<USHORT>(it->second);
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  Window* w = find(hwnd);
  if (w == nullptr || pswp == nullptr) return FALSE;
  *pswp = SWP{};
  // Tells the window's own WS_VISIBLE bit, whatever the state of its ancestors.
  pswp->fl = w->visibleFlag() ? SWP_SHOW : SWP_HIDE;
  pswp->x = w->x;
  pswp->y = w->y;
  pswp->cx = w->cx;
  pswp->cy = w->cy;
  pswp->hwnd = hwnd;
  // A fixed value, not the sibling actually in front of the window.
  pswp->hwndInsertBehind = HWND_TOP;
  return TRUE;
}

// The flags choose which arguments count: with SWP_MOVE alone, cx and cy are ignored. A move and a
// resize together are reported as one change, and values equal to the current ones are not
// reported.
BOOL WinSetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr || isRoot(hwnd)) return FALSE;
  bool moved = false;
  if ((fl & SWP_MOVE) && (w->x != x || w->y != y)) {
    w->x = x;
    w->y = y;
    moved = true;
  }
  if ((fl & SWP_SIZE) && (w->cx != cx || w->cy != cy)) {
    w->cx = cx;
    w->cy = cy;
    moved = true;
  }
  if (moved) core.changed(hwnd, pm::kChangedPosition);
  if (fl & SWP_SHOW) core.show(hwnd, true);
  if (fl & SWP_HIDE) core.show(hwnd, false);
  // The window is looked up again because it may have gone during the calls above; w must not be
  // used from here on.
  if ((fl & SWP_ACTIVATE) && core.window(hwnd) != nullptr) core.setActive(core.topLevel(hwnd));
  return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  if (find(hwnd) == nullptr || isRoot(hwnd)) return FALSE;
  Core::get().show(hwnd, fShow != FALSE);
  return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) { return Core::get().showing(hwnd); }

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr || isRoot(hwnd)) return FALSE;
  // Read before the style changes, so that WM_ENABLE is sent only when the state really switches.
  bool was = w->enabled();
  core.setStyle(hwnd, fEnable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED));
  if (was != (fEnable != FALSE)) core.send(hwnd, WM_ENABLE, MPFROMSHORT(fEnable), MPVOID);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  Window* w = find(hwnd);
  return w != nullptr && w->enabled();
}

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable) {
  if (find(hwnd) == nullptr) return FALSE;
  Core::get().setUpdatesEnabled(hwnd, fEnable != FALSE);
  return TRUE;
}

// Converts the array in place, from dialog units to pixels when fCalcWindowCoords is set and back
// otherwise. The scale is the same for every window, so the handle is not used.
BOOL WinMapDlgPoints(HWND, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
  if (prgwptl == nullptr) return FALSE;
  for (ULONG i = 0; i < cwpt; ++i) {
    if (fCalcWindowCoords) {
      prgwptl[i].x *= pm::kDialogUnitX;
      prgwptl[i].y *= pm::kDialogUnitY;
    } else {
      prgwptl[i].x /= pm::kDialogUnitX;
      prgwptl[i].y /= pm::kDialogUnitY;
    }
  }
  return TRUE;
}

LONG WinQuerySysValue(HWND, LONG iSysValue) {
  switch (iSysValue) {
    case SV_CXSCREEN: return pm::kScreenWidth;
    case SV_CYSCREEN: return pm::kScreenHeight;
    case SV_CXICON:
    case SV_CYICON:
    case SV_CXPOINTER:
    case SV_CYPOINTER: return 32;
    default: return 0;
  }
}

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  Window* w = find(hwnd);
  if (w == nullptr || isRoot(hwnd) || (pbParam == nullptr && cbParam != 0)) return FALSE;
  // Stored by length, so zero bytes inside a binary value survive. A null pointer gets this far
  // only with a length of 0.
  w->presParams[id] = std::string(static_cast<const char*>(pbParam), cbParam);
  Core::get().changed(hwnd, pm::kChangedPresParams);
  return TRUE;
}

// Searches the window, then its parents, and tries id1 before id2 at each level. The nearest
// window wins: id2 set on a button beats id1 set on its dialog. QPF_NOINHERIT stops after the
// first window. *pulId is written only on a hit.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                        PVOID pbBuf, ULONG fs) {
  for (Window* w = find(hwnd); w != nullptr && !isRoot(w->hwnd); w = find(w->parent)) {
    for (ULONG id : {id1, id2}) {
      if (id == 0) continue;
      auto it = w->presParams.find(id);
      if (it == w->presParams.end()) continue;
      if (pulId != nullptr) *pulId = id;
      // A value longer than the buffer is cut without an error: 9 bytes into a buffer of 4 return
      // 4. No closing zero is added beyond the stored bytes.
      ULONG n = std::min<ULONG>(cbBuf, it->second.size());
      if (pbBuf != nullptr) std::memcpy(pbBuf, it->second.data(), n);
      return n;
    }
    if (fs & QPF_NOINHERIT) break;
  }
  return 0;
}

// Removes only the window's own value; FALSE means it had none. A value set on a parent can show
// through afterwards.
BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  Window* w = find(hwnd);
  if (w == nullptr || w->presParams.erase(id) == 0) return FALSE;
  Core::get().changed(hwnd, pm::kChangedPresParams);
  return TRUE;
}

BOOL WinSetFocus(HWND, HWND hwndSetFocus) {
  return Core::get().setFocus(hwndSetFocus == 0 ? HWND_DESKTOP : hwndSetFocus);
}

HWND WinQueryFocus(HWND) { return Core::get().focus(); }

HWND WinQueryActiveWindow(HWND) { return Core::get().active(); }

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  Core& core = Core::get();
  // Any window inside a top-level one will do: that top-level window is brought to the front.
  HWND top = core.topLevel(hwnd);
  if (top == 0) return FALSE;
  core.bringToFront(top);
  return TRUE;
}

LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer) {
  const void* data = nullptr;
  if (DosGetResource(hmod, RT_STRING, id, &data) != NO_ERROR || data == nullptr) {
    if (pchBuffer != nullptr && cchMax > 0) *pchBuffer = '\0';
    return 0;
  }
  // The resource is read as a zero-terminated string, then cut to the buffer as in copyOut.
  return copyOut(static_cast<const char*>(data), cchMax, pchBuffer);
}

// Dialogs from templates, the modal loop and the default dialog procedure.
#include "platform/pm/button.h"
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <algorithm>
#include <string>

using pm::Core;
using pm::Window;

namespace {

MPARAM keyParam1() { return MPFROMSH2CH(KC_VIRTUALKEY, 1, 0); }
MPARAM keyParam2(USHORT vkey) { return MPFROM2SHORT(0, vkey); }

bool topLevelDialog(const Window& w) { return w.parent == HWND_DESKTOP; }

HWND defaultButton(Core& core, const Window& dialog) {
  for (HWND child : dialog.children) {
    Window* c = core.window(child);
    if (pm::isPushButton(*c) && (c->style & BS_DEFAULT) && c->enabled() && c->visibleFlag())
      return child;
  }
  return 0;
}

// The dialog's Help push button that works through a command of its own (a system command,
// as the pages of class notebooks have): one whose text, without its mnemonic mark, is
// "Help". A BS_HELP button is left out, since all it does is send WM_HELP.
HWND helpButton(Core& core, const Window& dialog) {
  for (HWND child : dialog.children) {
    Window* c = core.window(child);
    if (!pm::isPushButton(*c) || (c->style & BS_HELP) || !c->enabled() || !c->visibleFlag())
      continue;
    std::string text = c->text;
    text.erase(std::remove(text.begin(), text.end(), '~'), text.end());
    if (text == "Help") return child;
  }
  return 0;
}

// The first control in tab order that takes input: a tab stop that is enabled and showing.
HWND firstField(Core& core, const Window& dialog) {
  for (HWND child : dialog.children) {
    Window* c = core.window(child);
    if ((c->style & WS_TABSTOP) && c->enabled() && core.showing(child)) return child;
  }
  return 0;
}

void removeModal(Core& core, HWND hwnd) {
  auto& stack = core.modalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), hwnd), stack.end());
}

}  // namespace

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  Core& core = Core::get();
  const void* data = nullptr;
  if (DosGetResource(hmod, RT_DIALOG, idDlg, &data) != NO_ERROR || data == nullptr) return 0;
  const auto& t = *static_cast<const DialogTemplate*>(data);
  pm::CreateParams frame;
  frame.parent = hwndParent;
  frame.owner = hwndOwner;
  frame.className = WC_FRAME;
  frame.text = t.title != nullptr ? t.title : "";
  frame.style = t.style & ~WS_VISIBLE;
  frame.x = t.x * pm::kDialogUnitX;
  frame.y = t.y * pm::kDialogUnitY;
  frame.cx = t.cx * pm::kDialogUnitX;
  frame.cy = t.cy * pm::kDialogUnitY;
  frame.id = t.frameId != 0 ? t.frameId : t.id;
  HWND dlg = core.create(frame);
  if (dlg == 0) return 0;
  Window* w = core.window(dlg);
  w->proc = pfnDlgProc != nullptr ? pfnDlgProc : &WinDefDlgProc;
  w->dialog = true;
  w->templateId = static_cast<USHORT>(idDlg);
  w->stateAs<pm::FrameState>()->frameFlags = t.frameFlags;
  for (const DialogItem& item : t.items) {
    HWND control = WinCreateWindow(dlg, item.windowClass, item.text, item.style,
                                   item.x * pm::kDialogUnitX, item.y * pm::kDialogUnitY,
                                   item.cx * pm::kDialogUnitX, item.cy * pm::kDialogUnitY, dlg,
                                   HWND_TOP, item.id, nullptr, nullptr);
    if (control == 0) {
      // A control of an unknown class: the template cannot be shown as it is meant.
      core.destroy(dlg);
      return 0;
    }
  }
  core.send(dlg, WM_INITDLG, MPFROMHWND(0), MPFROMP(pCreateParams));
  if (core.window(dlg) == nullptr) return 0;
  if (t.style & WS_VISIBLE) {
    core.show(dlg, true);
    if (topLevelDialog(*core.window(dlg))) core.setActive(dlg);
  }
  return dlg;
}

ULONG WinProcessDlg(HWND hwndDlg) {
  Core& core = Core::get();
  Window* w = core.window(hwndDlg);
  if (w == nullptr) return DID_ERROR;
  w->dismissed = false;
  HWND previousFocus = core.focus();
  core.show(hwndDlg, true);
  core.setActive(core.topLevel(hwndDlg));
  // The focus goes to the first field, unless WM_INITDLG put it somewhere in the dialog.
  if (!core.isDescendant(core.focus(), hwndDlg)) {
    HWND field = firstField(core, *core.window(hwndDlg));
    core.setFocus(field != 0 ? field : hwndDlg);
  }
  core.modalStack().push_back(hwndDlg);
  if ((w = core.window(hwndDlg)) != nullptr) core.driver().dialogOpened(*w);
  bool abandoned = false;
  while ((w = core.window(hwndDlg)) != nullptr && !w->dismissed) {
    core.dispatchPosted();
    if ((w = core.window(hwndDlg)) == nullptr || w->dismissed) break;
    // When the session ends, no input comes any more.
    if (!abandoned) {
      if (!core.sessionEnding() && core.driver().nextInput(hwndDlg) == pm::ModalInput::Handled)
        continue;
      // No input for this dialog: it ends as if the user pressed Escape.
      abandoned = true;
      core.driver().dialogAbandoned(*w);
      core.send(hwndDlg, WM_CHAR, keyParam1(), keyParam2(VK_ESC));
      continue;
    }
    // Its procedure ignored Escape: it is cancelled.
    WinDismissDlg(hwndDlg, DID_CANCEL);
  }
  removeModal(core, hwndDlg);
  ULONG result = DID_ERROR;
  if ((w = core.window(hwndDlg)) != nullptr) {
    result = w->result;
    core.driver().dialogClosed(*w, result);
  }
  if (previousFocus != hwndDlg && core.window(previousFocus) != nullptr)
    core.setFocus(previousFocus);
  return result;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (dlg == 0) return DID_ERROR;
  ULONG result = WinProcessDlg(dlg);
  WinDestroyWindow(dlg);
  return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  Core& core = Core::get();
  Window* w = core.window(hwndDlg);
  if (w == nullptr || !w->dialog) return FALSE;
  w->dismissed = true;
  w->result = usResult;
  core.show(hwndDlg, false);
  return TRUE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwndDlg);
  if (w == nullptr) return nullptr;
  switch (msg) {
    case WM_INITDLG:
      return MRFROMSHORT(FALSE);
    case WM_COMMAND:
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return nullptr;
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) == SC_CLOSE) core.send(hwndDlg, WM_CLOSE, MPVOID, MPVOID);
      return nullptr;
    case WM_CLOSE:
      core.send(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
      return nullptr;
    case WM_HELP: {
      // F1 does what the dialog's Help button does; a Help button's own WM_HELP, and F1 in
      // a dialog without one, go on up to the window that shows help.
      if (SHORT1FROMMP(mp2) != CMDSRC_PUSHBUTTON)
        if (HWND button = helpButton(core, *w)) {
          pm::pressButton(button);
          return MRFROMSHORT(TRUE);
        }
      if (topLevelDialog(*w) || pm::routingHelp()) return MRFROMSHORT(FALSE);
      HWND next = w->owner != 0 && w->owner != HWND_DESKTOP ? w->owner : w->parent;
      return pm::routeHelp(next, mp1, mp2);
    }
    case WM_CHAR: {
      USHORT flags = SHORT1FROMMP(mp1);
      USHORT vkey = SHORT2FROMMP(mp2);
      if ((flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP)) {
        if (vkey == VK_NEWLINE || vkey == VK_ENTER) {
          if (HWND button = defaultButton(core, *w)) {
            pm::pressButton(button);
            return MRFROMSHORT(TRUE);
          }
        } else if (vkey == VK_ESC && topLevelDialog(*w)) {
          core.send(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                    MPFROM2SHORT(CMDSRC_OTHER, FALSE));
          return MRFROMSHORT(TRUE);
        }
      }
      // A page of a notebook passes what it does not use on to the notebook's window.
      if (topLevelDialog(*w)) return MRFROMSHORT(FALSE);
      return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    }
    default:
      return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
  }
}

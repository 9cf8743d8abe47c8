/*
 * Turns clicks, keys and BM_ messages into changes of a button's check, hilite and default state
 * and into messages to its owner. BM_CLICK, the keys and double clicks go through pressButton, so
 * a press has one meaning whichever way it arrives. The check value changes through setCheck,
 * which reports it to Core only when it differs. Calls that reach the owner can run code that
 * destroys the button, so a window pointer taken before them is not used afterwards.
 */
#include "platform/pm/button.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

namespace pm {
namespace {

// The masked bits hold one value, so callers compare it whole instead of testing single bits.
ULONG primaryStyle(const Window& w) { return w.style & BS_PRIMARYSTYLES; }

bool isRadio(const Window& w) {
  return w.kind == WindowKind::Button &&
         (primaryStyle(w) == BS_RADIOBUTTON || primaryStyle(w) == BS_AUTORADIOBUTTON);
}

void setCheck(Core& core, HWND hwnd, USHORT check) {
  Window* w = core.window(hwnd);
  auto* state = w->stateAs<ButtonState>();
  if (state->check == check) return;
  state->check = check;
  core.changed(hwnd, kChangedState);
}

// The siblings of the group that holds the button: from the nearest control with WS_GROUP
// at or before it up to the next one.
std::vector<HWND> groupOf(Core& core, HWND hwnd) {
  Window* w = core.window(hwnd);
  Window* parent = core.window(w->parent);
  const std::vector<HWND>& siblings = parent->children;
  size_t at = 0;
  while (siblings[at] != hwnd) ++at;
  // The walk back also stops at index 0, so controls ahead of the first WS_GROUP form a group.
  // With WS_GROUP on siblings 0 and 3 of five, a button at 4 gives first = 3 and the group 3, 4.
  size_t first = at;
  while (first > 0 && (core.window(siblings[first])->style & WS_GROUP) == 0) --first;
  std::vector<HWND> group{siblings[first]};
  // The first member is already in, because its own WS_GROUP would end this loop at once.
  for (size_t i = first + 1; i < siblings.size(); ++i) {
    if (core.window(siblings[i])->style & WS_GROUP) break;
    group.push_back(siblings[i]);
  }
  return group;
}

void sendCommand(Core& core, const Window& w) {
  ULONG msg = WM_COMMAND;
  if (w.style & BS_SYSCOMMAND) msg = WM_SYSCOMMAND;
  else if (w.style & BS_HELP) msg = WM_HELP;
  HWND owner = w.owner;
  if (owner != 0 && owner != HWND_DESKTOP)
    core.send(owner, msg, MPFROMSHORT(w.id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

}  // namespace

bool isPushButton(const Window& w) {
  return w.kind == WindowKind::Button &&
         (primaryStyle(w) == BS_PUSHBUTTON || primaryStyle(w) == BS_USERBUTTON);
}

void pressButton(HWND hwnd) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr || w->kind != WindowKind::Button) return;
  auto* state = w->stateAs<ButtonState>();
  switch (primaryStyle(*w)) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
      // Push buttons return here and send no BN_CLICKED.
      sendCommand(core, *w);
      return;
    case BS_AUTOCHECKBOX:
      setCheck(core, hwnd, state->check ? 0 : 1);
      break;
    case BS_AUTO3STATE:
      // The states go round: 0, 1, 2, then 0 again.
      setCheck(core, hwnd, static_cast<USHORT>((state->check + 1) % 3));
      break;
    case BS_AUTORADIOBUTTON:
      // The others are cleared before this one is set, and controls in the group that are not
      // radio buttons are skipped.
      for (HWND other : groupOf(core, hwnd))
        if (other != hwnd && isRadio(*core.window(other))) setCheck(core, other, 0);
      setCheck(core, hwnd, 1);
      break;
    default:
      break;
  }
  core.notifyOwner(hwnd, BN_CLICKED);
}

void doubleClickButton(HWND hwnd) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  if (w == nullptr) return;
  // Asked before the press, since w may be gone after it.
  bool push = isPushButton(*w);
  pressButton(hwnd);
  if (!push && core.window(hwnd) != nullptr) core.notifyOwner(hwnd, BN_DBLCLICKED);
}

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  auto* state = w->stateAs<ButtonState>();
  switch (msg) {
    case BM_SETCHECK: {
      USHORT old = state->check;
      setCheck(core, hwnd, SHORT1FROMMP(mp1));
      return MRFROMSHORT(old);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(state->check);
    case BM_QUERYCHECKINDEX: {
      LONG index = 0;
      // Only radio buttons count: for a text followed by three of them with the last checked, the
      // answer is 2.
      for (HWND other : groupOf(core, hwnd)) {
        Window* o = core.window(other);
        if (!isRadio(*o)) continue;
        if (o->stateAs<ButtonState>()->check) return MRFROMLONG(index);
        ++index;
      }
      return MRFROMLONG(-1);
    }
    case BM_SETHILITE: {
      bool old = state->hilite;
      state->hilite = SHORT1FROMMP(mp1) != 0;
      if (old != state->hilite) core.changed(hwnd, kChangedState);
      return MRFROMSHORT(old);
    }
    case BM_QUERYHILITE:
      return MRFROMSHORT(state->hilite);
    case BM_CLICK:
      pressButton(hwnd);
      return nullptr;
    case BM_SETDEFAULT: {
      ULONG style = SHORT1FROMMP(mp1) ? (w->style | BS_DEFAULT) : (w->style & ~BS_DEFAULT);
      core.setStyle(hwnd, style);
      return MRFROMSHORT(TRUE);
    }
    case WM_CHAR: {
      USHORT flags = SHORT1FROMMP(mp1);
      USHORT vkey = SHORT2FROMMP(mp2);
      if ((flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP) &&
          (vkey == VK_SPACE || (isPushButton(*w) && (vkey == VK_NEWLINE || vkey == VK_ENTER)))) {
        pressButton(hwnd);
        return MRFROMSHORT(TRUE);
      }
      break;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm

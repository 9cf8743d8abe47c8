// WinMessageBox and the tables of message box buttons.
#include "platform/pm/messagebox.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <array>
#include <strings.h>
#include <utility>

namespace pm {
namespace {

struct Answer {
  ULONG mbid;
  const char* name;
};

// Read in both directions, by answerName and answerFromName, so a new button needs just one entry
// here.
constexpr std::array kAnswers = {
    Answer{MBID_OK, "OK"},       Answer{MBID_CANCEL, "CANCEL"}, Answer{MBID_ABORT, "ABORT"},
    Answer{MBID_RETRY, "RETRY"}, Answer{MBID_IGNORE, "IGNORE"}, Answer{MBID_YES, "YES"},
    Answer{MBID_NO, "NO"},       Answer{MBID_HELP, "HELP"},     Answer{MBID_ENTER, "ENTER"},
};

}  // namespace

std::vector<ULONG> messageBoxButtons(ULONG style) {
  std::vector<ULONG> buttons;
  // The low four bits choose one set of buttons; the other style bits are masked off so they
  // cannot disturb the match. A value without a case gets a lone OK.
  switch (style & 0x000f) {
    case MB_OKCANCEL: buttons = {MBID_OK, MBID_CANCEL}; break;
    case MB_RETRYCANCEL: buttons = {MBID_RETRY, MBID_CANCEL}; break;
    case MB_ABORTRETRYIGNORE: buttons = {MBID_ABORT, MBID_RETRY, MBID_IGNORE}; break;
    case MB_YESNO: buttons = {MBID_YES, MBID_NO}; break;
    case MB_YESNOCANCEL: buttons = {MBID_YES, MBID_NO, MBID_CANCEL}; break;
    case MB_CANCEL: buttons = {MBID_CANCEL}; break;
    case MB_ENTER: buttons = {MBID_ENTER}; break;
    case MB_ENTERCANCEL: buttons = {MBID_ENTER, MBID_CANCEL}; break;
    default: buttons = {MBID_OK}; break;
  }
  // Help goes last, so it does not shift the positions that messageBoxDefault counts.
  if (style & MB_HELP) buttons.push_back(MBID_HELP);
  return buttons;
}

ULONG messageBoxDefault(ULONG style) {
  std::vector<ULONG> buttons = messageBoxButtons(style);
  size_t index = 0;
  if (style & MB_DEFBUTTON3) index = 2;
  else if (style & MB_DEFBUTTON2) index = 1;
  // A default past the last button falls back to the first: MB_YESNO with MB_DEFBUTTON3 asks for
  // index 2 of 2 buttons and gives Yes.
  return index < buttons.size() ? buttons[index] : buttons.front();
}

// With Abort, Retry and Ignore there is no Cancel, so Escape gives the default button.
ULONG messageBoxEscape(const std::vector<ULONG>& buttons, ULONG defaultButton) {
  bool hasCancel = std::find(buttons.begin(), buttons.end(), static_cast<ULONG>(MBID_CANCEL)) !=
                   buttons.end();
  return hasCancel ? static_cast<ULONG>(MBID_CANCEL) : defaultButton;
}

// "ERROR" marks an id outside the table; answerFromName does not turn it back into an id.
const char* answerName(ULONG mbid) {
  for (const Answer& a : kAnswers)
    if (a.mbid == mbid) return a.name;
  return "ERROR";
}

std::optional<ULONG> answerFromName(std::string_view name) {
  for (const Answer& a : kAnswers)
    if (name.size() == std::char_traits<char>::length(a.name) &&
        strncasecmp(name.data(), a.name, name.size()) == 0)
      return a.mbid;
  return std::nullopt;
}

}  // namespace pm

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG idWindow, ULONG flStyle) {
  pm::Core& core = pm::Core::get();
  pm::MessageBoxRequest request;
  request.parent = hwndParent;
  request.owner = hwndOwner;
  request.text = pszText != nullptr ? pszText : "";
  request.title = pszCaption != nullptr ? pszCaption : "";
  request.id = idWindow;
  request.style = flStyle;
  request.buttons = pm::messageBoxButtons(flStyle);
  request.defaultButton = pm::messageBoxDefault(flStyle);
  if (core.sessionEnding()) {
    // Nobody is left to answer: the box answers as its Escape would, unseen.
    request.answer = pm::messageBoxEscape(request.buttons, request.defaultButton);
  } else if (!core.queuedAnswers().empty()) {
    // Each box uses up one queued answer, oldest first. A session that is ending takes the branch
    // above and leaves the queue alone.
    request.answer = core.queuedAnswers().front();
    core.queuedAnswers().pop_front();
  }
  // The calls before and after the driver's form a pair, so Core can tell while a box is up.
  core.messageBoxShown();
  ULONG answer = core.driver().messageBox(request);
  core.messageBoxEnded();
  return answer;
}

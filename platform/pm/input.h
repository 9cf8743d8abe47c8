// The input API: the one door through which a person's actions enter the window core. The
// null driver's inputs (tests, scripts) and the Qt driver's events all come through here.
// Every action is handled completely, then the posted messages are dispatched.
#pragma once

#include "platform/pm/pmdef.h"

#include <string_view>

namespace pm::input {

enum class Result {
  Done,
  NoWindow,       // no such window
  Hidden,         // the window is not showing
  Disabled,       // the window (or the window that holds it) is disabled
  Blocked,        // a modal window is up and the window is not in it
  NoFocus,        // the window cannot take the focus
  NotApplicable,  // the window does not take this kind of input
  ReadOnly,       // the field does not take typing
  NoItem,         // no such item, page or menu item (or it cannot be chosen)
  Refused,        // the drop target does not accept the drop
};

// A short text for a result ("the window is disabled").
const char* describe(Result result);

// Focus a control: the control that had the focus notifies its owner of the loss, then the
// new one notifies its owner of the gain (buttons send no focus notifications).
Result focus(HWND hwnd);
// Focus an entry field or multi-line field, then replace its text, cut at its limit, as when
// a person selects all and types.
Result type(HWND hwnd, std::string_view text);
// Click a control; it takes the focus unless it is a button with BS_NOPOINTERFOCUS.
Result click(HWND hwnd);
Result doubleClick(HWND hwnd);
// Click the item at index of a list box (zero-based); in a multiple-selection list the
// click takes a selected item's selection away.
Result select(HWND listbox, LONG index);
// Focus a control and press Enter: a list box tells LN_ENTER, a push button is pressed,
// a multi-line field starts a new line, elsewhere the dialog's default push button.
Result enter(HWND hwnd);
// Press Escape in the window that has the focus (or else the active window).
Result escape();
// Press a key in the window that has the focus (or else the active window): WM_CHAR with the
// virtual key and the shift keys held (KC_SHIFT, KC_CTRL, KC_ALT). A window passes the keys
// it does not use on to its owner: a folder view's container to its frame, which deletes on
// Delete, renames on F2 and shows the pop-up menu on Shift+F10.
Result key(USHORT vkey, USHORT shiftKeys = 0);
// Press F1: WM_HELP goes to the window that has the focus (or else the active window) and
// on up as routeHelp passes it.
Result help();
// Click the tab of a notebook's page (zero-based index in page order).
Result turnPage(HWND notebook, ULONG index);
Result chooseMenuItem(HWND menu, USHORT id);
// Put a pop-up menu away without a choice (Escape, a click elsewhere): the menu is hidden
// and its owner told WM_MENUEND.
Result dismissMenu(HWND menu);
// Drag over a window (over a record of a container, or none); answer gets the window's
// DOR_ answer with the default operation in its high 16 bits.
Result dragOver(HWND target, PDRAGINFO dragInfo, PRECORDCORE record, MRESULT* answer);
// Drag over and drop; Refused (with the answer) when the target does not answer DOR_DROP.
Result drop(HWND target, PDRAGINFO dragInfo, PRECORDCORE record, MRESULT* answer);
// Close a top-level window (the Close item of its system menu).
Result close(HWND hwnd);
// The answer for the next message box (MBID_ value).
void answerMessageBox(ULONG mbid);
// Container records: open (double click), expand or collapse, context menu.
Result openRecord(HWND container, PRECORDCORE record);
Result expandRecord(HWND container, PRECORDCORE record, bool expand);
Result contextMenu(HWND container, PRECORDCORE record);
// Click a record (CRA_SELECTED): a plain click selects it alone, a click that adds (Ctrl)
// turns its selection over; a plain click on no record (null) takes the selection away.
Result selectRecord(HWND container, PRECORDCORE record, bool add);

// The showing window with that id within root (root itself included), depth first.
HWND findShowing(HWND root, USHORT id);

}  // namespace pm::input

namespace pm {

// WM_HELP from the window up: while a window answers FALSE the message goes on to its owner
// (or else its parent), up to its top-level window; the first answer that is not FALSE is
// returned. F1 starts at the focus; the default dialog procedure passes a Help button's
// WM_HELP on from the dialog.
MRESULT routeHelp(HWND hwnd, MPARAM mp1, MPARAM mp2);
// Whether WM_HELP is being passed up right now: a window that would pass it on itself
// answers FALSE instead and lets the routing go on.
bool routingHelp();

}  // namespace pm

// What every settings page of a class notebook does alike: it keeps the notebook object in
// its window word, holds its record in the notebook's slot from creation to destruction
// (loaded at creation, written at destruction), shows its help panel, refuses bad input with
// the refusal beep, and reports in modal message boxes.
#pragma once

#include <string>
#include <string_view>

#include "platform/pm/pmwin.h"
#include "quillery/object/notebookdata.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/records/limits.h"
#include "quillery/records/memory.h"

class WPObject;

inline constexpr ULONG kEntryLimit = 511;         // every entry field

inline constexpr PCSZ kDiskErrorTitle = "Disk error.";
inline constexpr PCSZ kEntryErrorTitle = "Entry error.";
inline constexpr PCSZ kOverflowErrorTitle = "Overflow error.";

// The notebook object of a page (its window word), and its instance data; null before
// creation.
WPObject* PageNotebook(HWND page);
ClassNotebookData* PageData(HWND page);
// The notebook object's memory, for the page's record texts.
NotebookMemory PageMemory(HWND page);

// Creation (WM_INITDLG): keeps the notebook object that mp2 carries in the window word and
// puts a new record, filled by the page's loader, into the page's slot (a record that the
// slot still held is released first). The instance data, or null when mp2 names no class
// notebook or no record could be had.
ClassNotebookData* PageCreate(HWND page, MPARAM mp2, int pageNumber);
// Destruction (WM_DESTROY): writes the slot's record with the page's writer, shows the
// disk-error message when that fails, then releases the record and empties the slot.
void PageDestroy(HWND page, int pageNumber);
// The page's help panel in the notebook's help library.
void PageHelp(HWND page, int pageNumber);

// What a page does with the messages that the pages handle; a handler left null does nothing.
struct PageHandlers {
  void (*create)(HWND page, MPARAM mp2) = nullptr;     // WM_INITDLG
  void (*control)(HWND page, MPARAM mp1) = nullptr;    // WM_CONTROL
  void (*activate)(HWND page, MPARAM mp1) = nullptr;   // WM_ACTIVATE
  // WM_SYSCOMMAND of a push button of the page's own other than Help: true when it was one.
  bool (*command)(HWND page, USHORT command) = nullptr;
  // At WM_DESTROY, once the record is written and released: what else the page holds.
  void (*release)(HWND page) = nullptr;
};

// The dialog procedure of a page: its handlers, the Help button, the destruction (as
// PageDestroy), and the default processing for every message but the page's own push
// buttons.
MRESULT PageProcedure(int pageNumber, const PageHandlers& handlers, HWND hwnd, ULONG msg,
                      MPARAM mp1, MPARAM mp2);

// A modal message box owned by the desktop: OK, error icon, movable.
void PageMessage(PCSZ text, PCSZ title);
// The refusal: the beep, and the control shows again what the record holds.
void RefuseText(HWND page, USHORT id, PCSZ stored);
void RefuseCheck(HWND page, USHORT id, LONG stored);

// Controls.
std::string ItemText(HWND page, USHORT id, ULONG limit = kEntryLimit);
void ShowText(HWND page, USHORT id, PCSZ text);  // an absent text shows empty
void SetEntryLimit(HWND page, USHORT id, ULONG limit = kEntryLimit);
void SetEditorLimit(HWND page, USHORT id, ULONG limit);
LONG QueryCheck(HWND page, USHORT id);  // the low 16 bits of the state
void SetCheck(HWND page, USHORT id, LONG flag);
void EnableItem(HWND page, USHORT id, bool enable);

// List boxes.
void ListAppend(HWND page, USHORT id, PCSZ text);
LONG ListCount(HWND page, USHORT id);
LONG ListSelection(HWND page, USHORT id);  // LIT_NONE when none
std::string ListItemText(HWND page, USHORT id, LONG index, ULONG limit);
void ListDeleteItem(HWND page, USHORT id, LONG index);
void ListDeleteAll(HWND page, USHORT id);
void ListDeselect(HWND page, USHORT id);  // the selected item, if any, no more

// WM_CONTROL parameters.
inline USHORT ControlId(MPARAM mp1) { return SHORT1FROMMP(mp1); }
inline USHORT NotifyCode(MPARAM mp1) { return SHORT2FROMMP(mp1); }
// Notification codes 1 and 2, on which the pages read their buttons: a click, and an entry
// field gaining or losing the focus.
inline bool ReadsButtons(MPARAM mp1) { return NotifyCode(mp1) == 1 || NotifyCode(mp1) == 2; }

// Whether every character is a decimal digit 0 to 9 (an empty text is).
bool AllDigits(std::string_view text);
// Whether a text begins with "--": a comment entry of the method and variable tables.
inline bool IsCommentEntry(PCSZ text) { return text != nullptr && text[0] == '-' && text[1] == '-'; }

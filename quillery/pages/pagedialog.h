// What the pages' dialog templates share: the styles their controls are made of and the Help
// push button that every page has.
#pragma once

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

inline constexpr USHORT kHelpButton = 999;

inline constexpr ULONG kGroupBoxStyle = WS_VISIBLE | SS_GROUPBOX;
inline constexpr ULONG kLabelStyle = WS_VISIBLE | SS_TEXT | DT_LEFT;
inline constexpr ULONG kEntryStyle = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
inline constexpr ULONG kRadioStyle = WS_VISIBLE | BS_AUTORADIOBUTTON;
inline constexpr ULONG kCheckStyle = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr ULONG kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_SYSCOMMAND;
// Multi-line edits and list boxes without a tab stop; the pages add one where theirs have it.
inline constexpr ULONG kEditorStyle = WS_VISIBLE | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL;
inline constexpr ULONG kListStyle = WS_VISIBLE | LS_HORZSCROLL;

// The methods pages: labels aligned at their top, and push buttons that are no tab stops and
// take no focus when clicked.
inline constexpr ULONG kTopLabelStyle = kLabelStyle | DT_TOP;
inline constexpr ULONG kQuietButtonStyle =
    WS_VISIBLE | BS_PUSHBUTTON | BS_SYSCOMMAND | BS_NOPOINTERFOCUS;

// The Help button at the bottom left of a page.
inline DialogItem HelpButtonItem(ULONG style) {
  return {WC_BUTTON, kHelpButton, "Help", 6, 0, 40, 14, style};
}

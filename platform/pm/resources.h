// The structure of the window system's resources, which modules carry as plain data tables
// (ModuleResource.data points at one of these):
//   RT_DIALOG  -> DialogTemplate
//   RT_MENU    -> MenuTemplate
//   RT_POINTER -> IconTemplate
//   RT_STRING  -> a zero-terminated text (const char*), one resource per string id
// Positions and sizes are in dialog units, with the origin at the bottom left of the parent.
#pragma once

#include "platform/pm/pmdef.h"

#include <span>

// One control of a dialog template.
struct DialogItem {
  PCSZ windowClass;  // WC_BUTTON, WC_ENTRYFIELD, ... or the name of a registered class
  USHORT id;
  PCSZ text;  // may be null for no text
  SHORT x;
  SHORT y;
  SHORT cx;
  SHORT cy;
  ULONG style;  // WS_ and the class's own styles; controls without WS_VISIBLE stay hidden
};

// A dialog: its frame (id, title, position, size, styles) and its controls in order. The
// order is the tab order and decides the groups of radio buttons: a group runs from a control
// with WS_GROUP to the next one.
struct DialogTemplate {
  USHORT id;
  PCSZ title;
  SHORT x;
  SHORT y;
  SHORT cx;
  SHORT cy;
  ULONG style;          // WS_ and FS_ styles of the frame
  ULONG frameFlags;     // FCF_ controls of the frame (title bar, system menu, ...)
  std::span<const DialogItem> items;
  // The frame window's id where it is not the template's id (0: the template's id).
  USHORT frameId = 0;
};

struct MenuTemplate;

// One item of a menu template: a separator has the style MIS_SEPARATOR and no text; an item
// with a submenu names it (MIS_SUBMENU is implied).
struct MenuTemplateItem {
  USHORT id;
  PCSZ text;  // with "~" before the mnemonic letter
  USHORT style;
  USHORT attribute;  // MIA_CHECKED, MIA_DISABLED, ...
  const MenuTemplate* submenu;
};

struct MenuTemplate {
  std::span<const MenuTemplateItem> items;
};

// An icon or pointer: an SVG document with a square viewBox, drawn at the size that the view
// asks for (16, 32 or 48 pixels). An icon may carry the picture of its object while it is
// open, such as an open folder; views show it for an expanded record.
struct IconTemplate {
  PCSZ svg;
  PCSZ openSvg = nullptr;
};

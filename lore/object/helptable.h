// The help table: the system classes that Lorebook folders stand for, each with the panel of
// "Lore.HLP" that describes it.
#pragma once

#include <span>

#include "platform/dos/os2def.h"

struct LoreHelpEntry {
  PCSZ className;
  ULONG panel;
};

inline constexpr char kLoreHelpLibrary[] = "Lore.HLP";
// The overview of the class folders, before the classes' panels.
inline constexpr ULONG kLoreOverviewPanel = 20000;

// The 40 rows in table order; the panels run from 20001 in that order.
std::span<const LoreHelpEntry> LoreHelpTable();
// The panel of the first row whose class name is the title, compared without regard to letter
// case; 0 when no row matches.
ULONG LoreHelpPanel(PCSZ title);

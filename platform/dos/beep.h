// DosBeep: the control program hands every beep to the window system's driver, which plays
// it (or, on the null driver, writes it into the journal).
#pragma once

#include "platform/dos/os2def.h"

typedef void (*DosBeepHandler)(ULONG frequency, ULONG duration);

// Installs the handler and returns the one it replaces; null leaves beeps unheard.
DosBeepHandler DosSetBeepHandler(DosBeepHandler handler);
APIRET DosBeep(ULONG frequency, ULONG duration);

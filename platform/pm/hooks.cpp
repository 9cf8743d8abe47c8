// Help panels and sessions: the shell and the control program hand them to the driver.
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

BOOL PmDisplayHelp(ULONG panel, PCSZ pszLibrary) {
  pm::Core::get().driver().helpPanel(panel, pszLibrary != nullptr ? pszLibrary : "");
  return TRUE;
}

BOOL PmStartSession(PCSZ pszProgram, PCSZ pszInputs) {
  if (pszProgram == nullptr) return FALSE;
  pm::Core::get().driver().sessionStarted(pszProgram, pszInputs != nullptr ? pszInputs : "");
  return TRUE;
}

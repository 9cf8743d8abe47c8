// Help panels: the shell hands them to the driver.
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

BOOL PmDisplayHelp(ULONG panel, PCSZ pszLibrary) {
  pm::Core::get().driver().helpPanel(panel, pszLibrary != nullptr ? pszLibrary : "");
  return TRUE;
}

// Help panels: the shell hands them to the driver.
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <string>

BOOL PmDisplayHelp(ULONG panel, PCSZ pszLibrary, PCSZ pszHeading, PCSZ pszText) {
  auto text = [](PCSZ s) { return std::string(s != nullptr ? s : ""); };
  pm::Core::get().driver().helpPanel(
      {panel, text(pszLibrary), text(pszHeading), text(pszText), {}});
  return TRUE;
}

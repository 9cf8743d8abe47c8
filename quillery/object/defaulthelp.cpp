// A class notebook's own help: the overview of "Quillery.HLP", which the pop-up menu's Help
// and F1 on the notebook show; each settings page keeps its own panel.
#include "platform/wps/help.h"
#include "quillery/object/classnotebook.h"
#include "quillery/pages/pagetable.h"

BOOL ClassNotebook::wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) {
  return WpsGiveHelp(pHelpPanelId, HelpLibrary, kNotebookHelpPanel, kQuilleryHelpLibrary);
}

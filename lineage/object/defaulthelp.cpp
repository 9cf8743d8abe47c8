// A class tree's own help: its panel of "Lineage.HLP", which the pop-up menu's Help and F1
// on the tree show; the class folders inside show their classes' panels.
#include "lineage/object/classtree.h"
#include "platform/wps/help.h"

namespace {

constexpr char kLineageHelpLibrary[] = "Lineage.HLP";
constexpr ULONG kClassTreeHelpPanel = 40001;

}  // namespace

BOOL ClassTree::wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) {
  return WpsGiveHelp(pHelpPanelId, HelpLibrary, kClassTreeHelpPanel, kLineageHelpLibrary);
}

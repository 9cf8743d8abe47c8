// A class tree's life as the shell drives it. It keeps nothing of its own: initialisation,
// setup, saved state and creation from a template are the folder's. Deleting it asks first,
// whatever the shell asks for, since it takes every class notebook filed in the tree along.
#include "lineage/object/classtree.h"
#include "platform/pm/pmwin.h"

namespace {

const char kDeleteQuestion[] =
    "This will delete ALL classes within this class tree.  This will destroy ALL custom "
    "classes you have added. Be very sure that the ENTIRE tree has been searched for any "
    "custom classes which you want to keep!  \n\nSelect YES to destroy the class tree, NO to "
    "keep the tree intact.";
// Yes and No, a warning icon, No the default.
constexpr ULONG kDeleteStyle = MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE;
static_assert(kDeleteStyle == 0x4124);

}  // namespace

void ClassTree::wpInitData() { WPFolder::wpInitData(); }

BOOL ClassTree::wpSetup(PSZ pszSetupString) { return WPFolder::wpSetup(pszSetupString); }

BOOL ClassTree::wpSaveState() { return WPFolder::wpSaveState(); }

BOOL ClassTree::wpRestoreState(ULONG ulReserved) { return WPFolder::wpRestoreState(ulReserved); }

void ClassTree::wpCopiedFromTemplate() { WPFolder::wpCopiedFromTemplate(); }

ULONG ClassTree::wpDelete(ULONG) {
  ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, kDeleteQuestion,
                               "CONFIRM CLASS TREE DELETE", 0, kDeleteStyle);
  if (answer != MBID_YES) return CANCEL_DELETE;
  // Asked already: the folder and all it holds go without a further question.
  return WPFolder::wpDelete(0);
}

/*
 * Walks the class tree table once and creates a Lorebook folder for each entry, remembering it by
 * title so that later entries can be put inside it. The Lorebook class is looked up first, and
 * without it no folder is created. A failure is kept as text and not shown where it happens, so
 * that the message box appears after the arrow pointer is back.
 */
#include "lineage/object/treebuild.h"

#include <map>
#include <string>
#include <string_view>

#include "lineage/object/treetable.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/wpfolder.h"

namespace {

void ShowPointer(LONG pointer) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

void ReportError(const std::string& text) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Class tree error.", 0,
                MB_OK | MB_ERROR | MB_MOVEABLE);
}

M_WPObject* LorebookClass() {
  return dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("Lorebook"), 0, 0));
}

// The folders of the table, each in its holder's folder; the title of the folder that could
// not be created, or empty when all were.
std::string CreateFolders(M_WPObject* lorebook, WPFolder* tree) {
  std::map<std::string_view, WPFolder*> made;
  for (const ClassTreeEntry& entry : ClassTreeEntries()) {
    // SOMObject has no holder and goes into the tree itself; WPDisk finds the folder made earlier
    // for WPAbstract. The table must list holders first, since made[] gives a null folder for a
    // title it has not seen.
    WPFolder* holder = entry.holder == nullptr ? tree : made[entry.holder];
    std::string title = entry.title;
    auto* folder =
        dynamic_cast<WPFolder*>(lorebook->wpclsNew(title.data(), nullptr, holder, FALSE));
    if (folder == nullptr) return title;
    made[entry.title] = folder;
  }
  return {};
}

}  // namespace

void BuildClassTree(WPFolder* tree) {
  ShowPointer(SPTR_WAIT);
  std::string problem;
  if (M_WPObject* lorebook = LorebookClass()) {
    std::string failed = CreateFolders(lorebook, tree);
    if (!failed.empty())
      problem = "The class folder \"" + failed + "\" could not be created; the class tree "
                "holds only the folders made before it. Delete the class tree and create a new "
                "one to build the whole tree.";
  } else {
    problem = "The class \"Lorebook\" could not be found, so the class tree cannot be built. "
              "Its class library Lore must be installed and named in the class list.";
  }
  ShowPointer(SPTR_ARROW);
  if (!problem.empty()) ReportError(problem);
}

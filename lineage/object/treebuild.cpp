#include "lineage/object/treebuild.h"

#include <map>
#include <string>
#include <span>
#include <string_view>

#include "lineage/object/treetable.h"
#include "platform/dos/file.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/record.h"
#include "platform/wps/shell.h"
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

// Whether every folder's record fits a DOS path while the top folder has a staged object's
// name, which is longer than its title.
bool FitsStaged(WPFolder* tree) {
  std::map<std::string_view, std::size_t> length;
  for (const ClassTreeEntry& entry : ClassTreeEntries()) {
    std::size_t path = entry.holder == nullptr
                           ? tree->realPath().size() + 1 + kDosReplaceTemporaryLength
                           : length[entry.holder] + 1 + std::string_view(entry.title).size();
    if (path + 1 + std::string_view(kWpsRecordFileName).size() > CCHMAXPATH - 1) return false;
    length[entry.title] = path;
  }
  return true;
}

// The folders of the table, each in its holder's folder; the title of the folder that could
// not be created, or empty when all were. The tree is built below its top folder out of sight
// (a staged object, whose records are synced once) and placed with one rename, so that a kill
// leaves no tree or the whole tree; what a failure leaves is placed all the same. A tree that
// lies too deep for that is built in place, folder by folder.
std::string CreateFolders(M_WPObject* lorebook, WPFolder* tree) {
  WpsShell* shell = WpsShell::current();
  std::span<const ClassTreeEntry> entries = ClassTreeEntries();
  std::string top = entries.front().title;
  bool staging = FitsStaged(tree);
  auto* staged = staging ? dynamic_cast<WPFolder*>(shell->createStaged(lorebook, top, tree))
                         : nullptr;
  if (staging && staged == nullptr) return top;
  std::map<std::string_view, WPFolder*> made;
  if (staged != nullptr) made[entries.front().title] = staged;
  std::string failed;
  for (const ClassTreeEntry& entry : entries) {
    if (staged != nullptr && entry.holder == nullptr) continue;
    std::string title = entry.title;
    WPFolder* holder = entry.holder == nullptr ? tree : made[entry.holder];
    auto* folder =
        dynamic_cast<WPFolder*>(lorebook->wpclsNew(title.data(), nullptr, holder, FALSE));
    if (folder == nullptr) {
      failed = title;
      break;
    }
    made[entry.title] = folder;
  }
  if (staged != nullptr && !shell->placeStaged(staged, top)) return top;
  return failed;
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

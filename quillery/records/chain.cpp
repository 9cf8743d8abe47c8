/*
 * Turns a notebook's place in the folder tree into its class ancestry. DeriveParentData takes the
 * notebook's real name, cuts one path component after another off its end and asks for the title
 * of the object at each shorter path. The nearest folder gives the parent class name and the first
 * chain entry, the folders above give the later ones. The helpers return false on failure and then
 * leave their output alone.
 */
#include "quillery/records/chain.h"

#include <vector>

#include "platform/som/som.h"
#include "platform/wps/wpfilesys.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/stem.h"

namespace {
constexpr ULONG kRealNameBuffer = 4096;
}

bool NotebookRealName(WPObject* somSelf, std::string* path) {
  auto* fileSystem = dynamic_cast<WPFileSystem*>(somSelf);
  if (!fileSystem) return false;
  std::vector<CHAR> buffer(kRealNameBuffer, '\0');
  ULONG size = kRealNameBuffer;
  if (!fileSystem->wpQueryRealName(buffer.data(), &size, TRUE)) return false;
  buffer.back() = '\0';
  *path = buffer.data();
  return true;
}

bool CutAtLastBackslash(std::string* path) {
  std::size_t slash = path->rfind('\\');
  if (slash == std::string::npos) return false;
  path->resize(slash);
  return true;
}

bool FolderTitleOfPath(const std::string& path, std::string* title) {
  if (!SOMClassMgrObject) return false;
  auto* notebookClass = dynamic_cast<M_WPFileSystem*>(
      SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
  // One test covers a class that was not found and one of the wrong kind, since dynamic_cast of
  // null gives null.
  if (!notebookClass) return false;
  std::vector<CHAR> folderPath(path.begin(), path.end());
  folderPath.push_back('\0');
  WPObject* folder = notebookClass->wpclsQueryObjectFromPath(folderPath.data());
  if (!folder) return false;
  PSZ text = folder->wpQueryTitle();
  if (!text) return false;
  *title = text;
  return true;
}

void DeriveParentData(WPObject* somSelf) {
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  std::string path;
  if (!data || !NotebookRealName(somSelf, &path) || !CutAtLastBackslash(&path)) return;
  std::string title;
  if (!FolderTitleOfPath(path, &title)) {
    // Without a title only the first entry is emptied; the parent class name stays as it was.
    SetDataText(data->ancestorChain[0], "");
    return;
  }
  SetDataText(data->parentClassName, MethodListStem(title));
  SetDataText(data->ancestorChain[0], MethodListFileName(title));
  // For C:\SOM\Animal\Dog\Notes, entry 0 came from C:\SOM\Animal\Dog and entry 1 takes
  // C:\SOM\Animal.
  for (int entry = 1; entry < kChainVisits && !IsChainEnd(DataText(data->ancestorChain[entry - 1]));
       ++entry) {
    // Emptied before the lookup, so a folder without a title leaves no name from an earlier
    // derivation here.
    SetDataText(data->ancestorChain[entry], "");
    // Above the drive's root there is nothing: this entry and every one after it stay empty.
    if (!CutAtLastBackslash(&path)) {
      for (int rest = entry + 1; rest < kChainVisits; ++rest)
        SetDataText(data->ancestorChain[rest], "");
      return;
    }
    if (!FolderTitleOfPath(path, &title)) return;
    SetDataText(data->ancestorChain[entry], MethodListFileName(title));
  }
}

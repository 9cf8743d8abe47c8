#include "quillery/records/chain.h"

#include <vector>

#include "platform/som/som.h"
#include "platform/wps/wpfilesys.h"
#include "platform/wps/wpfolder.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/stem.h"

namespace {
constexpr ULONG kRealNameBuffer = 4096;
}  // namespace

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

namespace {

// The object at a path, found through the class object of "ClassNotebook"; null when there is
// no such class or no object.
WPObject* ObjectOfPath(const std::string& path) {
  if (!SOMClassMgrObject) return nullptr;
  auto* notebookClass = dynamic_cast<M_WPFileSystem*>(
      SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
  if (!notebookClass) return nullptr;
  std::vector<CHAR> folderPath(path.begin(), path.end());
  folderPath.push_back('\0');
  return notebookClass->wpclsQueryObjectFromPath(folderPath.data());
}

bool TitleOf(WPObject* object, std::string* title) {
  PSZ text = object ? object->wpQueryTitle() : nullptr;
  if (!text) return false;
  *title = text;
  return true;
}

}  // namespace

bool FolderTitleOfPath(const std::string& path, std::string* title) {
  return TitleOf(ObjectOfPath(path), title);
}

void DeriveParentData(WPObject* somSelf) {
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  std::string path;
  if (!data || !NotebookRealName(somSelf, &path) || !CutAtLastBackslash(&path)) return;
  // The enclosing folder is found by its path, resolved once; the folders above it are awake
  // with it, each the folder of the one below, so their paths are not resolved again.
  WPObject* folder = ObjectOfPath(path);
  std::string title;
  if (!TitleOf(folder, &title)) {
    SetDataText(data->ancestorChain[0], "");
    return;
  }
  SetDataText(data->parentClassName, MethodListStem(title));
  SetDataText(data->ancestorChain[0], MethodListFileName(title));
  for (int entry = 1; entry < kChainVisits && !IsChainEnd(DataText(data->ancestorChain[entry - 1]));
       ++entry) {
    SetDataText(data->ancestorChain[entry], "");
    // Above the drive's root there is nothing: this entry and every one after it stay empty.
    if (!CutAtLastBackslash(&path)) {
      for (int rest = entry + 1; rest < kChainVisits; ++rest)
        SetDataText(data->ancestorChain[rest], "");
      return;
    }
    folder = folder->wpQueryFolder();
    if (!TitleOf(folder, &title)) return;
    SetDataText(data->ancestorChain[entry], MethodListFileName(title));
  }
}

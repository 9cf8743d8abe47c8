// WPFolder.
#include "platform/wps/wpfolder.h"

#include "platform/wps/resources.h"

#include "platform/wps/shell.h"

#include <algorithm>

// Lists and deletes what a folder holds, answers for the folder class's icon, title, style and
// default view, and keeps the state of folder views as saved values. Listing and deletion go
// through the current shell; with none, a listing gives null and a delete is refused. wpDelete
// runs wpDeleteContents first and goes on to the folder itself only when that succeeded, with
// contentsResult_ carrying the reason for a failure between them. The view functions store numbers
// and lines of text under one class name, and the savers compare first, so that an unchanged value
// queues no save.
WPObject* WPFolder::wpQueryContent(WPObject* Object, ULONG ulOption) {
  if (WpsShell::current() == nullptr) return nullptr;
  std::vector<WPObject*> objects = WpsShell::current()->contents(this, true);
  if (objects.empty()) return nullptr;
  switch (ulOption) {
    case QC_FIRST:
      return objects.front();
    case QC_LAST:
      return objects.back();
    case QC_NEXT: {
      auto found = std::find(objects.begin(), objects.end(), Object);
      // The list is fetched anew on each call and Object is sought by its pointer, so an Object
      // that has left the folder ends the walk just as the last one does.
      if (found == objects.end() || ++found == objects.end()) return nullptr;
      return *found;
    }
    default:
      return nullptr;
  }
}

BOOL WPFolder::wpDeleteContents(ULONG fConfirmations) {
  // Reset for each run: a folder that outlived an earlier try still holds the result of that try.
  contentsResult_ = OK_DELETE;
  if (WpsShell::current() == nullptr) return FALSE;
  // Each object is awakened and deleted through its own wpDelete; a cancel stops the rest.
  // Paths, not pointers: deleting one object takes its shadows with it, which may be among
  // the later ones.
  WpsShell* shell = WpsShell::current();
  std::vector<std::string> paths;
  for (WPObject* object : shell->contents(this, true)) paths.push_back(object->realPath());
  for (const std::string& path : paths) {
    WPObject* object = shell->awakeObject(path);
    if (object == nullptr) continue;
    ULONG result = object->wpDelete(fConfirmations);
    if (result == CANCEL_DELETE) {
      contentsResult_ = CANCEL_DELETE;
      return FALSE;
    }
    // A refusal does not end the loop, and a later success does not clear it.
    if (result != OK_DELETE) contentsResult_ = NO_DELETE;
  }
  return contentsResult_ == OK_DELETE ? TRUE : FALSE;
}

ULONG WPFolder::wpDelete(ULONG fConfirmations) {
  // Refused before anything inside is touched.
  if (WpsShell::current() == nullptr || !WpsDeleteAllowed(this)) return NO_DELETE;
  // Either flag leads to one question for the whole folder; the contents are then deleted with
  // flags 0 and ask nothing more.
  if ((fConfirmations & (CONFIRM_DELETE | CONFIRM_DELETEFOLDER)) &&
      !WpsShell::current()->confirmDelete(this))
    return CANCEL_DELETE;
  // What stays inside is told once, when this delete ends, with the folder kept for it.
  return WpsShell::current()->deleteRun(this, [this] {
    // FALSE with contentsResult_ still at OK_DELETE can come from an override that sets no result;
    // it is turned into NO_DELETE, so that a folder left in place is not reported as deleted.
    if (!wpDeleteContents(0))
      return contentsResult_ == OK_DELETE ? ULONG(NO_DELETE) : contentsResult_;
    // This call can free the folder, so no member may be used after it.
    return WPFileSystem::wpDelete(0);
  });
}

ULONG M_WPFolder::wpclsQueryIconData(PICONINFO pIconInfo) {
  // The parent fills in the format and the module; only the resource id differs for folders.
  ULONG size = M_WPFileSystem::wpclsQueryIconData(pIconInfo);
  if (pIconInfo != nullptr) pIconInfo->resid = WPS_ICON_FOLDER;
  return size;
}

PSZ M_WPFolder::wpclsQueryTitle() {
  static char title[] = "Folder";
  return title;
}

// Replaces the never-template bit that M_WPObject gives, so folders may be templates.
ULONG M_WPFolder::wpclsQueryStyle() { return 0; }

ULONG M_WPFolder::wpclsQueryDefaultView() { return OPEN_CONTENTS; }

namespace {

char kFolderClass[] = "WPFolder";

}  // namespace

ULONG WpsViewPlaceKey(ULONG view) {
  switch (view) {
    case OPEN_TREE:
      return WPS_KEY_TREEVIEWPLACE;
    case OPEN_DETAILS:
      return WPS_KEY_DETAILSVIEWPLACE;
    // Any other view shares the icon view's place, whereas WpsViewBit gives such a view no bit at
    // all.
    default:
      return WPS_KEY_ICONVIEWPLACE;
  }
}

ULONG WpsViewBit(ULONG view) {
  switch (view) {
    case OPEN_CONTENTS:
      return WPS_VIEW_ICON;
    case OPEN_TREE:
      return WPS_VIEW_TREE;
    case OPEN_DETAILS:
      return WPS_VIEW_DETAILS;
    default:
      return 0;
  }
}

ULONG WpsSavedOpenViews(WPFolder* folder) {
  // Stays 0, no view open, when the key is absent or holds a text.
  ULONG views = 0;
  folder->wpRestoreLong(kFolderClass, WPS_KEY_OPENVIEWS, &views);
  return views;
}

void WpsSaveOpenViews(WPFolder* folder, ULONG views) {
  if (views != WpsSavedOpenViews(folder))
    folder->wpSaveLong(kFolderClass, WPS_KEY_OPENVIEWS, views);
}

std::vector<std::string> WpsSavedLines(WPFolder* folder, ULONG key) {
  std::vector<std::string> lines;
  ULONG size = 0;
  // The size counts the closing zero, so a size of 1 is an empty text and has no lines.
  if (!folder->wpRestoreString(kFolderClass, key, nullptr, &size) || size < 2) return lines;
  std::string text(size, '\0');
  if (!folder->wpRestoreString(kFolderClass, key, text.data(), &size)) return lines;
  text.resize(size - 1);
  std::size_t at = 0;
  while (at <= text.size()) {
    // With "A\nBC" the first end is 1 and gives "A"; from 2 no newline is found, so end is the
    // length 4 and gives "BC"; at becomes 5 and the loop stops. Empty lines are dropped.
    std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> WpsSavedOpenFolders(WPFolder* desktop) {
  return WpsSavedLines(desktop, WPS_KEY_OPENFOLDERS);
}

void WpsSaveOpenFolders(WPFolder* desktop, const std::vector<std::string>& paths) {
  if (paths == WpsSavedOpenFolders(desktop)) return;
  std::string text;
  for (const std::string& path : paths) text += (text.empty() ? "" : "\n") + path;
  // No folder open: the key goes.
  desktop->wpSaveString(kFolderClass, WPS_KEY_OPENFOLDERS, paths.empty() ? nullptr : text.data());
}

// FALSE means that the key is absent, and paths is then left alone; a stored empty text gives true
// with an empty list.
bool WpsSavedExpandedFolders(WPFolder* folder, std::vector<std::string>* paths) {
  ULONG size = 0;
  if (!folder->wpRestoreString(kFolderClass, WPS_KEY_TREEVIEWEXPANDED, nullptr, &size))
    return false;
  *paths = WpsSavedLines(folder, WPS_KEY_TREEVIEWEXPANDED);
  return true;
}

void WpsSaveExpandedFolders(WPFolder* folder, const std::vector<std::string>& paths) {
  std::vector<std::string> saved;
  // The result must be tested as well as the list: with no key, saved is empty and would equal an
  // empty paths, and that first empty list would never be stored.
  if (WpsSavedExpandedFolders(folder, &saved) && saved == paths) return;
  std::string text;
  for (const std::string& path : paths) text += (text.empty() ? "" : "\n") + path;
  // Kept even when empty: nothing expanded differs from nothing saved.
  folder->wpSaveString(kFolderClass, WPS_KEY_TREEVIEWEXPANDED, text.data());
}

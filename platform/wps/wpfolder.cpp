// WPFolder.
#include "platform/wps/wpfolder.h"

#include "platform/wps/resources.h"

#include "platform/wps/shell.h"

#include <algorithm>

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
      if (found == objects.end() || ++found == objects.end()) return nullptr;
      return *found;
    }
    default:
      return nullptr;
  }
}

BOOL WPFolder::wpDeleteContents(ULONG fConfirmations) {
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
    if (result != OK_DELETE) contentsResult_ = NO_DELETE;
  }
  return contentsResult_ == OK_DELETE ? TRUE : FALSE;
}

ULONG WPFolder::wpDelete(ULONG fConfirmations) {
  // Refused before anything inside is touched.
  if (WpsShell::current() == nullptr || !WpsDeleteAllowed(this)) return NO_DELETE;
  if ((fConfirmations & (CONFIRM_DELETE | CONFIRM_DELETEFOLDER)) &&
      !WpsShell::current()->confirmDelete(this))
    return CANCEL_DELETE;
  if (!wpDeleteContents(0)) return contentsResult_ == OK_DELETE ? NO_DELETE : contentsResult_;
  return WPFileSystem::wpDelete(0);
}

ULONG M_WPFolder::wpclsQueryIconData(PICONINFO pIconInfo) {
  ULONG size = M_WPFileSystem::wpclsQueryIconData(pIconInfo);
  if (pIconInfo != nullptr) pIconInfo->resid = WPS_ICON_FOLDER;
  return size;
}

PSZ M_WPFolder::wpclsQueryTitle() {
  static char title[] = "Folder";
  return title;
}

ULONG M_WPFolder::wpclsQueryStyle() { return 0; }

ULONG M_WPFolder::wpclsQueryDefaultView() { return OPEN_CONTENTS; }

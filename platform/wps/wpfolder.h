// WPFolder: a directory and the objects in it.
#pragma once

#include "platform/wps/wpfilesys.h"

#include <map>
#include <string>

class WPFolder : public WPFileSystem {
 public:
  // The folder's objects in the order of their names (the record file is none of them),
  // each awakened when asked for: QC_FIRST the first (Object ignored), QC_NEXT the one after
  // Object, QC_LAST the last; null when there is none.
  virtual WPObject* wpQueryContent(WPObject* Object, ULONG ulOption);
  // Deletes every object of the folder, each through its own wpDelete with the flags; FALSE
  // when one was cancelled or could not be deleted (the rest of the folder then stays).
  virtual BOOL wpDeleteContents(ULONG fConfirmations);
  // Asks (with CONFIRM_DELETE or CONFIRM_DELETEFOLDER), then deletes the contents with
  // flags 0 and the folder itself. CANCEL_DELETE when the person or an object inside
  // cancelled, NO_DELETE when something could not be deleted.
  ULONG wpDelete(ULONG fConfirmations) override;

  // OPEN_CONTENTS, OPEN_TREE and OPEN_DETAILS open a folder window whose client is a
  // container of the folder's objects (the tree view holds the folders inside, nested).
  HWND wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) override;
  // Adds the views, find, select, arrange and sort to what WPFileSystem keeps.
  ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) override;
  BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) override;
  // DOR_DROP with the operation asked (when none is: a move within the drive, a copy from
  // another drive) for object items that may go there; DOR_NODROP for the folder itself or a folder that holds it; DOR_NEVERDROP for
  // other rendering mechanisms.
  MRESULT wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo) override;
  // Moves, copies or makes a shadow of the item's object, as the drag's operation says.
  MRESULT wpDrop(HWND hwndCnr, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem) override;

  // The folder pages in front of the file pages: views, include, sort.
  BOOL wpAddSettingsPages(HWND hwndNotebook) override;
  virtual ULONG wpAddFolderView1Page(HWND hwndNotebook);
  virtual ULONG wpAddFolderView2Page(HWND hwndNotebook);
  virtual ULONG wpAddFolderView3Page(HWND hwndNotebook);
  virtual ULONG wpAddFolderIncludePage(HWND hwndNotebook);
  virtual ULONG wpAddFolderSortPage(HWND hwndNotebook);

  // The awake objects of this folder by their upper-case names on the disk.
  const std::map<std::string, WPObject*>& awakeObjects() const { return awake_; }

 private:
  friend class WpsShell;
  std::map<std::string, WPObject*> awake_;
  ULONG contentsResult_ = OK_DELETE;
};

class M_WPFolder : public M_WPFileSystem {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  ULONG wpclsQueryStyle() override;
  ULONG wpclsQueryDefaultView() override;
};

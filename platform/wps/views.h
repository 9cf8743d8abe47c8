// The open views of objects: folder windows (a frame whose client, FID_CLIENT, is a container
// of the folder's objects) and settings notebooks (a frame whose client is the notebook
// control). The shell keeps them so that a second open brings the view to the front, a
// change in a folder shows in its views, and a deleted object's views close.
#pragma once

#include "platform/pm/pmdef.h"

#include <vector>

class WPObject;
class WPFolder;

struct WpsView {
  WPObject* object = nullptr;
  ULONG view = 0;  // OPEN_CONTENTS, OPEN_TREE, OPEN_DETAILS, OPEN_SETTINGS
  HWND frame = 0;
  PFNWP frameProc = nullptr;       // the frame's procedure before the shell's
  WPObject* menuObject = nullptr;  // the object whose pop-up menu the view shows
};

class WpsViewList {
 public:
  WpsView* find(WPObject* object, ULONG view);
  WpsView* byFrame(HWND frame);
  void add(const WpsView& view) { views_.push_back(view); }
  void remove(HWND frame);
  bool has(WPObject* object) const;
  std::vector<WpsView> all() const { return views_; }
  // Destroys the object's views (and, for a folder, nothing else).
  void close(WPObject* object);
  void closeAll();

 private:
  std::vector<WpsView> views_;
};

// A folder window of the view, filled with the folder's objects (without hidden files unless
// the folder's Include page says so); null when it cannot be made.
HWND WpsOpenFolderView(WPFolder* folder, ULONG view);
// Fills the container of a folder view anew, keeping the expanded folders of a tree.
void WpsRefillFolderView(const WpsView& view);
// The title comparison of folder views: letter case does not count.
SHORT EXPENTRY WpsCompareTitles(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);
// A settings notebook of the object; null when it cannot be made.
HWND WpsOpenSettings(WPObject* object);

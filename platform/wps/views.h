// The open views of objects: folder windows (a frame whose client, FID_CLIENT, is a container
// of the folder's objects) and settings notebooks (a frame whose client is the notebook
// control). The shell keeps them so that a second open brings the view to the front, a
// change in a folder shows in its views, and a deleted object's views close.
#pragma once

#include "platform/pm/pmdef.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class WPObject;
class WPFolder;

struct WpsView {
  WPObject* object = nullptr;
  ULONG view = 0;  // OPEN_CONTENTS, OPEN_TREE, OPEN_DETAILS, OPEN_SETTINGS
  HWND frame = 0;
  PFNWP frameProc = nullptr;       // the frame's procedure before the shell's
  WPObject* menuObject = nullptr;  // the object whose pop-up menu the view shows
  // When the menu is for several selected objects: the paths of all of them, the menu's
  // object first; its items are carried out for each.
  std::vector<std::string> menuSelection;
  // The records of a folder view by their object, so that a change updates just its record.
  std::unordered_map<WPObject*, PRECORDCORE> records;
  // Set when the view closes because its object goes away: nothing is made dormant after it.
  bool objectGoing = false;
};

class WpsViewList {
 public:
  WpsView* find(WPObject* object, ULONG view);
  WpsView* byFrame(HWND frame);
  void add(const WpsView& view) { views_.push_back(std::make_unique<WpsView>(view)); }
  void remove(HWND frame);
  bool has(WPObject* object) const;
  // Whether a folder view shows the object as one of its records.
  bool shows(WPObject* object) const;
  // The open views; valid until a view opens or closes.
  std::vector<WpsView*> all() const;
  // Destroys the object's views (and, for a folder, nothing else), as the object goes away.
  void close(WPObject* object);
  void closeAll();

  // A folder whose view closed, to be made dormant after the input when no view is left; a
  // folder that goes away first is no longer a candidate.
  void addDormantCandidate(WPObject* folder);
  bool takeDormantCandidate(WPObject* folder);

 private:
  std::vector<std::unique_ptr<WpsView>> views_;
  std::vector<WPObject*> dormantCandidates_;
};

// A folder window of the view, filled with the folder's objects (without hidden files unless
// the folder's Include page says so); null when it cannot be made.
HWND WpsOpenFolderView(WPFolder* folder, ULONG view);
// Fills the container of a folder view anew, keeping the expanded folders of a tree.
void WpsRefillFolderView(WpsView& view);
// The records of one level of a container in their order (the top level for a null parent),
// as CM_QUERYRECORD walks them.
std::vector<PRECORDCORE> WpsLevelRecords(HWND container, PRECORDCORE parent);
// The title comparison of folder views: letter case does not count.
SHORT EXPENTRY WpsCompareTitles(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);
// A settings notebook of the object; null when it cannot be made.
HWND WpsOpenSettings(WPObject* object);

// The open views of objects: folder windows (a frame whose client, FID_CLIENT, is a container
// of the folder's objects) and settings notebooks (a frame whose client is the notebook
// control). The shell keeps them so that a second open brings the view to the front, a
// change in a folder shows in its views, and a deleted object's views close; it saves their
// places with their objects, and which folder views are open, so that they open again where
// they were.
#pragma once

#include "platform/pm/pmdef.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class WPObject;
class WPFolder;
class WpsShell;
class WpsSettingsLock;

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
  // Set when the view closes because its object goes away: nothing is made dormant after it,
  // and nothing of it is saved.
  bool objectGoing = false;
  // Set when the view closes because the shell ends: it stays saved as open.
  bool shellEnding = false;
  // Set while the container is filled: its expansions are the saved ones, not a person's.
  bool filling = false;
  // What holds the object's settings for this program while its settings view is open
  // (settingslock.h); let go once the view's pages have been written.
  std::shared_ptr<WpsSettingsLock> settingsLock;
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
  // Destroys every view as the shell ends; the folders keep them saved as open.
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
// the folder's Include page says so), at the view's saved place or cascaded from the window
// it is opened from (`from`: a window in it, or 0 for the active window); null when it cannot
// be made.
HWND WpsOpenFolderView(WPFolder* folder, ULONG view, HWND from);
// Fills the container of a folder view anew, keeping the expanded folders of a tree.
void WpsRefillFolderView(WpsView& view);
// The records of one level of a container in their order (the top level for a null parent),
// as CM_QUERYRECORD walks them.
std::vector<PRECORDCORE> WpsLevelRecords(HWND container, PRECORDCORE parent);
// The title comparison of folder views: natural order, letter case does not count
// (platform/wps/titleorder.h).
SHORT EXPENTRY WpsCompareTitles(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);
// A settings notebook of the object, at its saved place or cascaded as a folder window is;
// null when it cannot be made.
HWND WpsOpenSettings(WPObject* object, HWND from);

// A top-level window's place in the core's pixels, from the bottom left of the screen.
struct WpsPlace {
  LONG x = 0;
  LONG y = 0;
  LONG cx = 0;
  LONG cy = 0;
  bool operator==(const WpsPlace&) const = default;
};

// Gives a new view's frame (and its client) its place: the one saved with the object under
// the class name and key, else the frame's own stepped down and to the right from the window
// it is opened from; in either case it never lies exactly over another view. The place is
// saved at once, so that the window opens there again.
void WpsPlaceNewFrame(HWND frame, WPObject* object, PSZ className, ULONG key, HWND from);

// Places saved with an object (wpobject.cpp): the text "X Y CX CY" under a class name and
// key. A text that is no place, or a place of no size, counts as none; a save that changes
// nothing writes nothing.
bool WpsRestorePlace(WPObject* object, PSZ className, ULONG key, WpsPlace* place);
void WpsSavePlace(WPObject* object, PSZ className, ULONG key, const WpsPlace& place);

// The view state of folders (wpfolder.cpp): the key of a view's place, its WPS_VIEW_ bit,
// the views saved as open, and the folders with open views, which the desktop keeps so that
// a start can open them again. Saves write only a change.
ULONG WpsViewPlaceKey(ULONG view);
ULONG WpsViewBit(ULONG view);
ULONG WpsSavedOpenViews(WPFolder* folder);
void WpsSaveOpenViews(WPFolder* folder, ULONG views);
std::vector<std::string> WpsSavedOpenFolders(WPFolder* desktop);
// The lines of a text saved under "WPFolder" and key, empty lines left out; none when the key
// holds nothing.
std::vector<std::string> WpsSavedLines(WPFolder* folder, ULONG key);
void WpsSaveOpenFolders(WPFolder* desktop, const std::vector<std::string>& paths);
// The folders that the folder's tree view shows expanded, as upper-case paths from the folder
// ("." the folder itself); false when none were saved.
bool WpsSavedExpandedFolders(WPFolder* folder, std::vector<std::string>* paths);
void WpsSaveExpandedFolders(WPFolder* folder, const std::vector<std::string>& paths);

// Opens the folder views that were open when the shell last ended, or was ended by force,
// each at its saved place.
void WpsReopenSavedViews(WpsShell& shell);

// Open views: folder windows with a container, the list of views and their frame procedure.
#include "platform/wps/views.h"

#include "platform/dos/dos.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/desktopwindow.h"
#include "platform/wps/details.h"
#include "platform/wps/dragdrop.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/titleorder.h"
#include "platform/wps/viewinput.h"

#include <algorithm>
#include <set>

namespace {

char kFolderClass[] = "WPFolder";

ULONG FolderLong(WPFolder* folder, ULONG key, ULONG fallback) {
  ULONG value = fallback;
  folder->wpRestoreLong(kFolderClass, key, &value);
  return value;
}

const char* ViewName(ULONG view) {
  switch (view) {
    case OPEN_TREE:
      return "Tree View";
    case OPEN_DETAILS:
      return "Details View";
    case OPEN_SETTINGS:
      return "Settings";
    default:
      return "Icon View";
  }
}

char kObjectClass[] = "WPObject";

// How far a new window steps down and to the right from the window it was opened from: the
// height of a title bar, so that the title of the one below stays in sight.
constexpr LONG kCascadeStep = 24;

WpsPlace FramePlace(HWND frame) {
  SWP swp{};
  WinQueryWindowPos(frame, &swp);
  return {swp.x, swp.y, swp.cx, swp.cy};
}

// The frame takes the place, and its client fills it.
void SetFramePlace(HWND frame, const WpsPlace& place) {
  WinSetWindowPos(frame, HWND_TOP, place.x, place.y, place.cx, place.cy, SWP_MOVE | SWP_SIZE);
  if (HWND client = WinWindowFromID(frame, FID_CLIENT))
    WinSetWindowPos(client, HWND_TOP, 0, 0, place.cx, place.cy, SWP_MOVE | SWP_SIZE);
}

// A tree record's upper-case path from the view's folder, "." for the folder itself.
std::string TreePath(const WpsView& view, WPObject* object) {
  std::string base = view.object->realPath();
  std::string path = object->realPath();
  if (path.size() <= base.size()) return ".";
  std::size_t from = base.size() + (path[base.size()] == '\\' ? 1 : 0);
  return WpsUpperName(path.substr(from));
}

void SaveExpansion(const WpsView& view) {
  std::vector<std::string> paths;
  for (const auto& [object, record] : view.records)
    if (record->flRecordAttr & CRA_EXPANDED) paths.push_back(TreePath(view, object));
  // In one order, so that an unchanged tree writes nothing.
  std::sort(paths.begin(), paths.end());
  WpsSaveExpandedFolders(static_cast<WPFolder*>(view.object), paths);
}

// The view's state saved with its object: a folder view's place under its view's key (and a
// tree view's expanded folders), a settings notebook's place with the object.
void SaveViewState(const WpsView& view) {
  if (view.view == OPEN_SETTINGS) {
    WpsSavePlace(view.object, kObjectClass, WPS_KEY_SETTINGSPLACE, FramePlace(view.frame));
    return;
  }
  WpsSavePlace(view.object, kFolderClass, WpsViewPlaceKey(view.view), FramePlace(view.frame));
  if (view.view == OPEN_TREE) SaveExpansion(view);
}

// The views of the folder that are open now, as WPS_VIEW_ bits.
ULONG OpenViewsOf(WpsShell& shell, WPFolder* folder) {
  ULONG views = 0;
  for (WpsView* view : shell.views().all())
    if (view->object == folder) views |= WpsViewBit(view->view);
  return views;
}

// The desktop keeps the paths of the folders with open views, in the order they opened.
void RememberOpenFolders(WpsShell& shell) {
  std::vector<std::string> paths;
  for (WpsView* view : shell.views().all()) {
    if (WpsViewBit(view->view) == 0) continue;
    std::string path = view->object->realPath();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  }
  if (WPFolder* desktop = shell.desktop()) WpsSaveOpenFolders(desktop, paths);
}

bool AnyFolderView(WpsShell& shell) {
  for (WpsView* view : shell.views().all())
    if (WpsViewBit(view->view) != 0) return true;
  return false;
}

// The frame of the window that holds hwnd.
HWND FrameOf(HWND hwnd) {
  while (hwnd != 0 && WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP)
    hwnd = WinQueryWindow(hwnd, QW_PARENT);
  return hwnd;
}

// The window a new one is opened from: the frame that holds `from`, else the active window;
// 0 when that is no shown window besides the new one.
HWND OriginOf(HWND from, HWND opened) {
  HWND origin = from != 0 && WinIsWindow(0, from) ? FrameOf(from)
                                                  : WinQueryActiveWindow(HWND_DESKTOP);
  return origin != 0 && origin != opened && WinIsWindowVisible(origin) ? origin : 0;
}

// One step down and to the right of `from`'s top left corner, for a window of the place's
// size; a window that would leave the screen at the right or the bottom starts again at the
// left edge or the top.
WpsPlace Stepped(const WpsPlace& from, const WpsPlace& size) {
  LONG left = from.x + kCascadeStep;
  LONG top = from.y + from.cy - kCascadeStep;
  if (left + size.cx > WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN)) left = 0;
  if (top - size.cy < 0) top = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  return {left, top - size.cy, size.cx, size.cy};
}

// Whether another view's window has its top left corner exactly there.
bool CornerTaken(WpsShell& shell, HWND frame, const WpsPlace& place) {
  for (WpsView* view : shell.views().all()) {
    if (view->frame == frame) continue;
    WpsPlace other = FramePlace(view->frame);
    if (other.x == place.x && other.y + other.cy == place.y + place.cy) return true;
  }
  return false;
}

MRESULT EXPENTRY ViewFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WpsShell* shell = WpsShell::current();
  WpsView* view = shell != nullptr ? shell->views().byFrame(hwnd) : nullptr;
  if (view == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  PFNWP previous = view->frameProc;
  // Keys, help and direct editing (platform/wps/viewinput.h).
  MRESULT answer = nullptr;
  if (WpsViewInput(*view, msg, mp1, mp2, &answer)) return answer;
  switch (msg) {
    case WM_CONTROL: {
      if (SHORT1FROMMP(mp1) != FID_CLIENT || view->view == OPEN_SETTINGS) break;
      HWND container = WinWindowFromID(hwnd, FID_CLIENT);
      switch (SHORT2FROMMP(mp1)) {
        case CN_ENTER: {
          auto* notify = static_cast<PNOTIFYRECORDENTER>(PVOIDFROMMP(mp2));
          if (notify != nullptr && notify->pRecord != nullptr)
            OBJECT_FROM_PREC(notify->pRecord)->wpOpen(container, OPEN_DEFAULT, 0);
          return 0;
        }
        case CN_CONTEXTMENU: {
          auto* record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp2));
          WPObject* object = record != nullptr ? OBJECT_FROM_PREC(record) : view->object;
          shell->popupMenu(object, hwnd, container);
          return 0;
        }
        case CN_EXPANDTREE:
        case CN_COLLAPSETREE:
          // On the disk after the person's input, as a place is.
          if (!view->filling) SaveExpansion(*view);
          return 0;
        case CN_DRAGOVER:
        case CN_DROP: {
          auto* info = static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2));
          if (info == nullptr) return MRFROM2SHORT(DOR_NEVERDROP, 0);
          WPObject* target =
              info->pRecord != nullptr ? OBJECT_FROM_PREC(info->pRecord) : view->object;
          if (SHORT2FROMMP(mp1) == CN_DRAGOVER) return target->wpDragOver(container, info->pDragInfo);
          WpsDropOn(target, container, info->pDragInfo);
          return 0;
        }
        default:
          return 0;
      }
    }
    case WM_MENUSELECT:
      return MRFROMSHORT(TRUE);
    case WM_COMMAND:
      if (SHORT1FROMMP(mp2) == CMDSRC_MENU) {
        // The window whose menu was used is the active one: what its items open steps from
        // it.
        WinSetActiveWindow(HWND_DESKTOP, hwnd);
        shell->menuItemChosen(hwnd, SHORT1FROMMP(mp1));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) != SC_CLOSE) break;
      WpsCloseViewAsked(*shell, *view);
      return 0;
    case WM_CLOSE:
      WpsCloseViewAsked(*shell, *view);
      return 0;
    case WM_MOVE:
    case WM_SIZE: {
      // A person placed the window: the place is saved at the end of the move.
      MRESULT result = previous(hwnd, msg, mp1, mp2);
      if (WpsView* placed = shell->views().byFrame(hwnd)) SaveViewState(*placed);
      return result;
    }
    case WM_DESTROY: {
      WPObject* object = view->object;
      bool folderView = view->view != OPEN_SETTINGS;
      // A settings notebook's pages write what they hold as they go, before the view lets go
      // of the object's settings.
      if (!folderView) WinDestroyWindow(WinWindowFromID(hwnd, FID_CLIENT));
      // When the object itself goes away, nothing is left to save or make dormant; when the
      // shell ends, the folder's views stay saved as open.
      bool going = view->objectGoing;
      bool closedByPerson = !going && !view->shellEnding;
      if (!going) SaveViewState(*view);
      MRESULT result = previous(hwnd, msg, mp1, mp2);
      shell->views().remove(hwnd);
      // What no view shows any more is no longer watched.
      if (folderView) shell->followViews();
      if (folderView && closedByPerson) {
        auto* folder = static_cast<WPFolder*>(object);
        WpsSaveOpenViews(folder, OpenViewsOf(*shell, folder));
        RememberOpenFolders(*shell);
        shell->views().addDormantCandidate(object);
        WinPostMsg(shell->shellWindow(), WM_WPS_DORMANT, MPFROMP(object), MPVOID);
      }
      return result;
    }
    default:
      break;
  }
  return previous(hwnd, msg, mp1, mp2);
}

// Allocates and fills one record of an object for a view's container.
PRECORDCORE MakeRecord(WpsShell& shell, HWND container, WPObject* object) {
  auto* record = static_cast<PRECORDCORE>(
      PVOIDFROMMR(WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(WpsDetailsBytes(container)),
                             MPFROMSHORT(1))));
  if (record == nullptr) return nullptr;
  PREC_OWNERSLOT(record) = object;
  record->hptrIcon = shell.objectIcon(object);
  record->pszIcon = object->wpQueryTitle();
  record->pszName = object->wpQueryTitle();
  record->pszText = object->wpQueryTitle();
  record->pszTree = object->wpQueryTitle();
  WpsFillDetails(container, record, object);
  return record;
}

// Inserts records of the objects under parent in one message, in chunks that the record
// count of a message can hold; the view learns each record.
void InsertRecords(WpsShell& shell, WpsView& view, HWND container,
                   const std::vector<WPObject*>& objects, PRECORDCORE parent,
                   std::vector<PRECORDCORE>* made) {
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < objects.size(); at += kChunk) {
    std::size_t count = std::min(kChunk, objects.size() - at);
    std::vector<PRECORDCORE> records;
    for (std::size_t i = 0; i < count; ++i) {
      PRECORDCORE record = MakeRecord(shell, container, objects[at + i]);
      if (record == nullptr) continue;
      if (!records.empty()) records.back()->preccNextRecord = record;
      records.push_back(record);
    }
    if (records.empty()) continue;
    records.back()->preccNextRecord = nullptr;
    RECORDINSERT insert{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), parent,
                        TRUE, CMA_TOP, static_cast<ULONG>(records.size())};
    WinSendMsg(container, CM_INSERTRECORD, MPFROMP(records.front()), MPFROMP(&insert));
    for (PRECORDCORE record : records) {
      view.records[OBJECT_FROM_PREC(record)] = record;
      if (made != nullptr) made->push_back(record);
    }
  }
}

bool ShowsHidden(WPFolder* folder) { return FolderLong(folder, 1, 0) != 0; }

// The folders below folder, as a tree view shows them, with the expanded ones (by TreePath)
// expanded.
void InsertTree(WpsShell& shell, WpsView& view, HWND container, WPFolder* folder,
                PRECORDCORE parent, bool hidden, const std::set<std::string>& expanded,
                int depth) {
  if (depth > 64) return;
  std::vector<WPObject*> folders;
  for (WPObject* object : shell.contents(folder, hidden))
    if (dynamic_cast<WPFolder*>(object) != nullptr) folders.push_back(object);
  std::vector<PRECORDCORE> made;
  InsertRecords(shell, view, container, folders, parent, &made);
  for (PRECORDCORE record : made) {
    auto* child = static_cast<WPFolder*>(OBJECT_FROM_PREC(record));
    InsertTree(shell, view, container, child, record, hidden, expanded, depth + 1);
    if (expanded.count(TreePath(view, child)))
      WinSendMsg(container, CM_EXPANDTREE, MPFROMP(record), MPVOID);
  }
}

// A tree view's records: the folder itself as the root, so that a folder of files alone shows
// too, and the folders below it.
void InsertTreeWithRoot(WpsShell& shell, WpsView& view, HWND container, bool hidden,
                        const std::set<std::string>& expanded) {
  auto* folder = static_cast<WPFolder*>(view.object);
  std::vector<PRECORDCORE> made;
  InsertRecords(shell, view, container, {folder}, nullptr, &made);
  if (made.empty()) return;
  InsertTree(shell, view, container, folder, made.front(), hidden, expanded, 0);
  if (expanded.count(".")) WinSendMsg(container, CM_EXPANDTREE, MPFROMP(made.front()), MPVOID);
}

// Fills the container of a folder view anew, a tree with those folders expanded.
void FillFolderView(WpsView& view, const std::set<std::string>& expanded) {
  WpsShell* shell = WpsShell::current();
  auto* folder = dynamic_cast<WPFolder*>(view.object);
  HWND container = WinWindowFromID(view.frame, FID_CLIENT);
  if (shell == nullptr || folder == nullptr || container == 0) return;
  WinSendMsg(container, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
  view.records.clear();
  bool hidden = ShowsHidden(folder);
  if (view.view == OPEN_TREE) {
    view.filling = true;
    InsertTreeWithRoot(*shell, view, container, hidden, expanded);
    view.filling = false;
  } else {
    InsertRecords(*shell, view, container, shell->contents(folder, hidden), nullptr, nullptr);
  }
}

// What a new tree view shows expanded: what was saved, else the folder itself.
std::set<std::string> SavedExpansion(WPFolder* folder) {
  std::vector<std::string> paths;
  if (!WpsSavedExpandedFolders(folder, &paths)) return {"."};
  return {paths.begin(), paths.end()};
}

HWND ViewContainer(const WpsView& view) { return WinWindowFromID(view.frame, FID_CLIENT); }

// Forgets the records of a record's subtree (the container drops them with it).
void ForgetSubtree(WpsView& view, HWND container, PRECORDCORE record) {
  view.records.erase(OBJECT_FROM_PREC(record));
  auto* child = static_cast<PRECORDCORE>(PVOIDFROMMR(
      WinSendMsg(container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_FIRSTCHILD, 0))));
  while (child != nullptr) {
    ForgetSubtree(view, container, child);
    child = static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(container, CM_QUERYRECORD, MPFROMP(child), MPFROM2SHORT(CMA_NEXT, 0))));
  }
}

// Whether a view shows the object at all: an icon or details view its folder's objects
// (hidden files only when asked), a tree view the folders below it.
bool ViewShows(const WpsView& view, WPObject* object, PRECORDCORE* parent) {
  auto* viewed = dynamic_cast<WPFolder*>(view.object);
  WPFolder* folder = object->wpQueryFolder();
  if (viewed == nullptr || folder == nullptr) return false;
  if (view.view == OPEN_TREE) {
    if (dynamic_cast<WPFolder*>(object) == nullptr) return false;
    auto found = view.records.find(folder);
    if (found == view.records.end()) return false;
    *parent = found->second;
  } else if (folder != viewed) {
    return false;
  } else {
    *parent = nullptr;
  }
  if (ShowsHidden(viewed)) return true;
  FILESTATUS3 info{};
  return DosQueryPathInfo(object->realPath().c_str(), FIL_STANDARD, &info, sizeof info) !=
             NO_ERROR ||
         (info.attrFile & FILE_HIDDEN) == 0;
}

}  // namespace

WpsView* WpsViewList::find(WPObject* object, ULONG view) {
  for (const auto& v : views_)
    if (v->object == object && v->view == view) return v.get();
  return nullptr;
}

WpsView* WpsViewList::byFrame(HWND frame) {
  for (const auto& v : views_)
    if (v->frame == frame) return v.get();
  return nullptr;
}

void WpsViewList::remove(HWND frame) {
  views_.erase(std::remove_if(views_.begin(), views_.end(),
                              [frame](const auto& v) { return v->frame == frame; }),
               views_.end());
}

bool WpsViewList::has(WPObject* object) const {
  return std::any_of(views_.begin(), views_.end(),
                     [object](const auto& v) { return v->object == object; });
}

bool WpsViewList::shows(WPObject* object) const {
  return std::any_of(views_.begin(), views_.end(),
                     [object](const auto& v) { return v->records.count(object) != 0; });
}

std::vector<WpsView*> WpsViewList::all() const {
  std::vector<WpsView*> views;
  for (const auto& v : views_) views.push_back(v.get());
  return views;
}

void WpsViewList::close(WPObject* object) {
  dormantCandidates_.erase(
      std::remove(dormantCandidates_.begin(), dormantCandidates_.end(), object),
      dormantCandidates_.end());
  std::vector<HWND> frames;
  for (const auto& v : views_) {
    if (v->menuObject == object) v->menuObject = nullptr;
    if (v->object != object) continue;
    v->objectGoing = true;
    frames.push_back(v->frame);
  }
  for (HWND frame : frames) {
    WinDestroyWindow(frame);
    remove(frame);
  }
}

void WpsViewList::closeAll() {
  while (!views_.empty()) {
    HWND frame = views_.back()->frame;
    views_.back()->shellEnding = true;
    WinDestroyWindow(frame);
    remove(frame);
  }
  dormantCandidates_.clear();
}

void WpsViewList::addDormantCandidate(WPObject* folder) {
  if (std::find(dormantCandidates_.begin(), dormantCandidates_.end(), folder) ==
      dormantCandidates_.end())
    dormantCandidates_.push_back(folder);
}

bool WpsViewList::takeDormantCandidate(WPObject* folder) {
  auto found = std::find(dormantCandidates_.begin(), dormantCandidates_.end(), folder);
  if (found == dormantCandidates_.end()) return false;
  dormantCandidates_.erase(found);
  return true;
}

std::vector<PRECORDCORE> WpsLevelRecords(HWND container, PRECORDCORE parent) {
  std::vector<PRECORDCORE> records;
  auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(
      parent == nullptr
          ? WinSendMsg(container, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))
          : WinSendMsg(container, CM_QUERYRECORD, MPFROMP(parent),
                       MPFROM2SHORT(CMA_FIRSTCHILD, CMA_ITEMORDER))));
  while (record != nullptr) {
    records.push_back(record);
    record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
  }
  return records;
}

SHORT EXPENTRY WpsCompareTitles(PRECORDCORE p1, PRECORDCORE p2, PVOID) {
  if (p1 == nullptr || p2 == nullptr) return 0;
  return static_cast<SHORT>(WpsCompareTitlesNaturally(OBJECT_FROM_PREC(p1)->wpQueryTitle(),
                                                      OBJECT_FROM_PREC(p2)->wpQueryTitle()));
}

void WpsRefillFolderView(WpsView& view) {
  std::set<std::string> expanded;
  for (const auto& [object, record] : view.records)
    if (record->flRecordAttr & CRA_EXPANDED) expanded.insert(TreePath(view, object));
  FillFolderView(view, expanded);
}

HWND WpsOpenFolderView(WPFolder* folder, ULONG view, HWND from) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return 0;
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_SHELLPOSITION |
                FCF_TASKLIST;
  std::string title = std::string(folder->wpQueryTitle()) + " - " + ViewName(view);
  HWND container = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, title.c_str(),
                                  CCS_EXTENDSEL, 0, 0, &container);
  if (frame == 0) return 0;
  CNRINFO info{};
  info.cb = sizeof info;
  info.flWindowAttr = view == OPEN_TREE ? CV_TREE | CV_ICON : view == OPEN_DETAILS ? CV_DETAIL : CV_ICON;
  ULONG fields = CMA_FLWINDOWATTR;
  if (FolderLong(folder, 2, 1) != 0) {
    info.pSortRecord = reinterpret_cast<PVOID>(&WpsCompareTitles);
    fields |= CMA_PSORTRECORD;
  }
  WinSendMsg(container, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(fields));
  if (view == OPEN_DETAILS) WpsInsertDetailsColumns(container);
  WpsView entry;
  entry.object = folder;
  entry.view = view;
  entry.frame = frame;
  entry.frameProc = WinSubclassWindow(frame, ViewFrameProc);
  shell->views().add(entry);
  WpsPlaceNewFrame(frame, folder, kFolderClass, WpsViewPlaceKey(view), from);
  WpsSaveOpenViews(folder, OpenViewsOf(*shell, folder));
  RememberOpenFolders(*shell);
  // Watched before it is listed, so that nothing another program does meanwhile is missed;
  // the folders of a tree are watched once they are filled in.
  shell->followViews(true);
  FillFolderView(*shell->views().byFrame(frame), SavedExpansion(folder));
  shell->followViews();
  // The font that the folder's view page gives this view.
  ULONG key = view == OPEN_TREE ? 4 : view == OPEN_DETAILS ? 5 : 3;
  ULONG size = 0;
  if (folder->wpRestoreString(kFolderClass, key, nullptr, &size) && size > 1) {
    std::string font(size, '\0');
    if (folder->wpRestoreString(kFolderClass, key, font.data(), &size))
      WinSetPresParam(frame, PP_FONTNAMESIZE, size, font.data());
  }
  WinShowWindow(frame, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, frame);
  return frame;
}

HWND WPObject::wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return 0;
  if (ulView == OPEN_DEFAULT) {
    ULONG view = classObject()->wpclsQueryDefaultView();
    return view == OPEN_DEFAULT ? 0 : wpOpen(hwndCnr, view, param);
  }
  if (ulView != OPEN_SETTINGS) return 0;
  if (WpsView* open = shell->views().find(this, OPEN_SETTINGS)) {
    WinSetActiveWindow(HWND_DESKTOP, open->frame);
    return open->frame;
  }
  return WpsOpenSettings(this, hwndCnr);
}

HWND WPFolder::wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return 0;
  if (ulView != OPEN_CONTENTS && ulView != OPEN_TREE && ulView != OPEN_DETAILS)
    return WPFileSystem::wpOpen(hwndCnr, ulView, param);
  if (WpsView* open = shell->views().find(this, ulView)) {
    WinSetActiveWindow(HWND_DESKTOP, open->frame);
    return open->frame;
  }
  return WpsOpenFolderView(this, ulView, hwndCnr);
}

void WpsPlaceNewFrame(HWND frame, WPObject* object, PSZ className, ULONG key, HWND from) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return;
  WpsPlace place = FramePlace(frame);
  if (!WpsRestorePlace(object, className, key, &place)) {
    if (HWND origin = OriginOf(from, frame)) place = Stepped(FramePlace(origin), place);
  }
  for (int step = 0; step < 64 && CornerTaken(*shell, frame, place); ++step)
    place = Stepped(place, place);
  SetFramePlace(frame, place);
  WpsSavePlace(object, className, key, place);
}

void WpsReopenSavedViews(WpsShell& shell) {
  WPFolder* desktop = shell.desktop();
  if (desktop == nullptr) return;
  for (const std::string& path : WpsSavedOpenFolders(desktop)) {
    auto* folder = dynamic_cast<WPFolder*>(shell.objectFromPath(path));
    if (folder == nullptr) continue;
    ULONG open = WpsSavedOpenViews(folder);
    for (ULONG view : {OPEN_CONTENTS, OPEN_TREE, OPEN_DETAILS})
      if (open & WpsViewBit(view)) folder->wpOpen(0, view, 0);
  }
  // What could not open again is no longer kept.
  RememberOpenFolders(shell);
}

// The settings notebook's frame takes the same procedure as folder windows.
PFNWP WpsSubclassViewFrame(HWND frame) { return WinSubclassWindow(frame, ViewFrameProc); }

void WpsShell::objectAdded(WPObject* object) { objectsAdded({object}); }

void WpsShell::objectsAdded(const std::vector<WPObject*>& objects) {
  bool folders = std::any_of(objects.begin(), objects.end(), [](WPObject* object) {
    return dynamic_cast<WPFolder*>(object) != nullptr;
  });
  // A folder that arrived by a move may hold open folders whose paths changed.
  if (folders && AnyFolderView(*this)) RememberOpenFolders(*this);
  for (WpsView* view : views_.all()) {
    if (view->view == OPEN_SETTINGS) continue;
    // The records of each level in one message, in the order the levels first came.
    std::vector<std::pair<PRECORDCORE, std::vector<WPObject*>>> levels;
    std::set<WPObject*> taken;
    for (WPObject* object : objects) {
      PRECORDCORE parent = nullptr;
      if (view->records.count(object) || !taken.insert(object).second ||
          !ViewShows(*view, object, &parent))
        continue;
      auto level = std::find_if(levels.begin(), levels.end(),
                                [parent](const auto& each) { return each.first == parent; });
      if (level == levels.end()) {
        levels.emplace_back(parent, std::vector<WPObject*>{});
        level = std::prev(levels.end());
      }
      level->second.push_back(object);
    }
    HWND container = ViewContainer(*view);
    for (const auto& [parent, inserted] : levels) {
      std::vector<PRECORDCORE> made;
      InsertRecords(*this, *view, container, inserted, parent, &made);
      if (view->view != OPEN_TREE) continue;
      // A folder that arrives in a tree view brings the folders inside it.
      for (PRECORDCORE record : made)
        if (auto* folder = dynamic_cast<WPFolder*>(OBJECT_FROM_PREC(record)))
          InsertTree(*this, *view, container, folder, record,
                     ShowsHidden(static_cast<WPFolder*>(view->object)), {}, 0);
    }
  }
  if (folders) followViews();
}

void WpsShell::objectLeaving(WPObject* object) { objectsLeaving({object}); }

void WpsShell::objectsLeaving(const std::vector<WPObject*>& objects) {
  bool folders = false;
  for (WpsView* view : views_.all()) {
    HWND container = ViewContainer(*view);
    std::vector<PRECORDCORE> removed;
    for (WPObject* object : objects) {
      auto found = view->records.find(object);
      // A view's own folder keeps its root record as it moves; its views close as it goes.
      if (found == view->records.end() || view->object == object) continue;
      PRECORDCORE record = found->second;
      ForgetSubtree(*view, container, record);
      removed.push_back(record);
      folders = folders || dynamic_cast<WPFolder*>(object) != nullptr;
    }
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < removed.size(); at += kChunk) {
      auto count = static_cast<USHORT>(std::min(kChunk, removed.size() - at));
      WinSendMsg(container, CM_REMOVERECORD, MPFROMP(removed.data() + at),
                 MPFROM2SHORT(count, CMA_FREE));
    }
  }
  if (folders) followViews();
}

void WpsShell::objectsChanged(const std::vector<WPObject*>& objects) {
  for (WpsView* view : views_.all()) {
    HWND container = ViewContainer(*view);
    std::vector<WPObject*> hidden;
    for (WPObject* object : objects) {
      auto found = view->records.find(object);
      if (found == view->records.end() || view->object == object) continue;
      PRECORDCORE parent = nullptr;
      if (!ViewShows(*view, object, &parent)) {
        hidden.push_back(object);
      } else if (view->view == OPEN_DETAILS) {
        PRECORDCORE record = found->second;
        WpsFillDetails(container, record, object);
        WinSendMsg(container, CM_INVALIDATERECORD, MPFROMP(&record), MPFROM2SHORT(1, 0));
      }
    }
    for (WPObject* object : hidden) {
      PRECORDCORE record = view->records[object];
      ForgetSubtree(*view, container, record);
      WinSendMsg(container, CM_REMOVERECORD, MPFROMP(&record), MPFROM2SHORT(1, CMA_FREE));
    }
  }
}

void WpsShell::objectRetitled(WPObject* object) {
  // A renamed folder changes the paths of the open folders in it.
  if (dynamic_cast<WPFolder*>(object) != nullptr && AnyFolderView(*this))
    RememberOpenFolders(*this);
  for (WpsView* view : views_.all()) {
    // The object's own windows carry its title.
    if (view->object == object) {
      std::string title = std::string(object->wpQueryTitle()) + " - " + ViewName(view->view);
      WinSetWindowText(view->frame, title.c_str());
    }
    auto found = view->records.find(object);
    if (found == view->records.end()) continue;
    PRECORDCORE record = found->second;
    record->pszIcon = record->pszName = record->pszText = record->pszTree =
        object->wpQueryTitle();
    HWND container = ViewContainer(*view);
    CNRINFO info{};
    WinSendMsg(container, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    if (info.pSortRecord != nullptr && view->view != OPEN_TREE) {
      // Taken out and put back, so that the sort places it anew.
      WinSendMsg(container, CM_REMOVERECORD, MPFROMP(&record), MPFROM2SHORT(1, 0));
      RECORDINSERT insert{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), nullptr,
                          TRUE, CMA_TOP, 1};
      record->preccNextRecord = nullptr;
      WinSendMsg(container, CM_INSERTRECORD, MPFROMP(record), MPFROMP(&insert));
      continue;
    }
    // A tree record is placed anew with the whole sort, since its folders come with it.
    if (info.pSortRecord != nullptr)
      WinSendMsg(container, CM_SORTRECORD, MPFROMP(info.pSortRecord), MPVOID);
    WinSendMsg(container, CM_INVALIDATERECORD, MPFROMP(&record), MPFROM2SHORT(1, 0));
  }
  // The watches follow the folder's new path.
  if (dynamic_cast<WPFolder*>(object) != nullptr) followViews();
}

void WpsShell::folderRefilled(WPFolder* folder) {
  for (WpsView* view : views_.all())
    if (view->object == folder && view->view != OPEN_SETTINGS) WpsRefillFolderView(*view);
}

void WpsShell::dormantAfterClose(WPObject* folderObject) {
  // Only a folder still awake is looked at: one that went away is no candidate any more.
  if (!views_.takeDormantCandidate(folderObject)) return;
  auto* folder = dynamic_cast<WPFolder*>(folderObject);
  if (folder == nullptr || views_.has(folder)) return;
  std::vector<WPObject*> inside;
  for (const auto& entry : folder->awake_) inside.push_back(entry.second);
  for (WPObject* object : inside) makeDormant(object);
}

HPOINTER WpsShell::classIcon(WPObject* object) {
  ICONINFO info{};
  info.cb = sizeof info;
  object->classObject()->wpclsQueryIconData(&info);
  if (info.fFormat != ICON_RESOURCE) return 0;
  auto key = std::make_pair(info.hmod, info.resid);
  auto found = icons_.find(key);
  if (found == icons_.end())
    found = icons_.emplace(key, WinLoadPointer(HWND_DESKTOP, info.hmod, info.resid)).first;
  return found->second;
}

PRECORDCORE WpsShell::recordFor(WPObject* object) {
  if (auto found = records_.find(object); found != records_.end()) return found->second;
  if (recordContainer_ == 0)
    recordContainer_ = WinCreateWindow(HWND_OBJECT, WC_CONTAINER, "", 0, 0, 0, 0, 0, 0,
                                       HWND_TOP, 0, nullptr, nullptr);
  auto* record = static_cast<PRECORDCORE>(
      PVOIDFROMMR(WinSendMsg(recordContainer_, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
  if (record == nullptr) return nullptr;
  PREC_OWNERSLOT(record) = object;
  records_[object] = record;
  return record;
}

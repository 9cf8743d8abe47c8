// Open views: folder windows with a container, the list of views and their frame procedure.
#include "platform/wps/views.h"

#include "platform/pm/container.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"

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

MRESULT EXPENTRY ViewFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WpsShell* shell = WpsShell::current();
  WpsView* view = shell != nullptr ? shell->views().byFrame(hwnd) : nullptr;
  if (view == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  PFNWP previous = view->frameProc;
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
        case CN_DRAGOVER:
        case CN_DROP: {
          auto* info = static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2));
          if (info == nullptr) return MRFROM2SHORT(DOR_NEVERDROP, 0);
          WPObject* target =
              info->pRecord != nullptr ? OBJECT_FROM_PREC(info->pRecord) : view->object;
          if (SHORT2FROMMP(mp1) == CN_DRAGOVER) return target->wpDragOver(container, info->pDragInfo);
          ULONG count = DrgQueryDragitemCount(info->pDragInfo);
          for (ULONG i = 0; i < count; ++i)
            target->wpDrop(container, info->pDragInfo, DrgQueryDragitemPtr(info->pDragInfo, i));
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
        shell->menuItemChosen(hwnd, SHORT1FROMMP(mp1));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) != SC_CLOSE) break;
      WinDestroyWindow(hwnd);
      return 0;
    case WM_CLOSE:
      WinDestroyWindow(hwnd);
      return 0;
    case WM_DESTROY: {
      WPObject* object = view->object;
      bool folderView = view->view != OPEN_SETTINGS;
      MRESULT result = previous(hwnd, msg, mp1, mp2);
      shell->views().remove(hwnd);
      if (folderView) WinPostMsg(shell->shellWindow(), WM_WPS_DORMANT, MPFROMP(object), MPVOID);
      return result;
    }
    default:
      break;
  }
  return previous(hwnd, msg, mp1, mp2);
}

PRECORDCORE InsertRecord(WpsShell& shell, HWND container, WPObject* object,
                         PRECORDCORE parent) {
  auto* record = static_cast<PRECORDCORE>(
      PVOIDFROMMR(WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
  if (record == nullptr) return nullptr;
  PREC_OWNERSLOT(record) = object;
  record->hptrIcon = shell.classIcon(object);
  record->pszIcon = object->wpQueryTitle();
  record->pszName = object->wpQueryTitle();
  record->pszText = object->wpQueryTitle();
  record->pszTree = object->wpQueryTitle();
  RECORDINSERT insert{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), parent,
                      TRUE, CMA_TOP, 1};
  WinSendMsg(container, CM_INSERTRECORD, MPFROMP(record), MPFROMP(&insert));
  return record;
}

void InsertTree(WpsShell& shell, HWND container, WPFolder* folder, PRECORDCORE parent,
                bool hidden, const std::set<WPObject*>& expanded, int depth) {
  if (depth > 64) return;
  for (WPObject* object : shell.contents(folder, hidden)) {
    auto* child = dynamic_cast<WPFolder*>(object);
    if (child == nullptr) continue;
    PRECORDCORE record = InsertRecord(shell, container, child, parent);
    if (record == nullptr) continue;
    InsertTree(shell, container, child, record, hidden, expanded, depth + 1);
    if (expanded.count(child)) WinSendMsg(container, CM_EXPANDTREE, MPFROMP(record), MPVOID);
  }
}

}  // namespace

WpsView* WpsViewList::find(WPObject* object, ULONG view) {
  for (WpsView& v : views_)
    if (v.object == object && v.view == view) return &v;
  return nullptr;
}

WpsView* WpsViewList::byFrame(HWND frame) {
  for (WpsView& v : views_)
    if (v.frame == frame) return &v;
  return nullptr;
}

void WpsViewList::remove(HWND frame) {
  views_.erase(std::remove_if(views_.begin(), views_.end(),
                              [frame](const WpsView& v) { return v.frame == frame; }),
               views_.end());
}

bool WpsViewList::has(WPObject* object) const {
  return std::any_of(views_.begin(), views_.end(),
                     [object](const WpsView& v) { return v.object == object; });
}

void WpsViewList::close(WPObject* object) {
  for (WpsView& v : views_)
    if (v.menuObject == object) v.menuObject = nullptr;
  std::vector<HWND> frames;
  for (const WpsView& v : views_)
    if (v.object == object) frames.push_back(v.frame);
  for (HWND frame : frames) {
    WinDestroyWindow(frame);
    remove(frame);
  }
}

void WpsViewList::closeAll() {
  while (!views_.empty()) {
    HWND frame = views_.back().frame;
    WinDestroyWindow(frame);
    remove(frame);
  }
}

SHORT EXPENTRY WpsCompareTitles(PRECORDCORE p1, PRECORDCORE p2, PVOID) {
  if (p1 == nullptr || p2 == nullptr) return 0;
  std::string a = WpsUpperName(OBJECT_FROM_PREC(p1)->wpQueryTitle());
  std::string b = WpsUpperName(OBJECT_FROM_PREC(p2)->wpQueryTitle());
  return static_cast<SHORT>(a < b ? -1 : (b < a ? 1 : 0));
}

void WpsRefillFolderView(const WpsView& view) {
  WpsShell* shell = WpsShell::current();
  auto* folder = dynamic_cast<WPFolder*>(view.object);
  HWND container = WinWindowFromID(view.frame, FID_CLIENT);
  pm::Window* window = pm::Core::get().window(container);
  if (shell == nullptr || folder == nullptr || window == nullptr) return;
  std::set<WPObject*> expanded;
  if (auto* state = window->stateAs<pm::ContainerState>())
    for (const auto& [record, node] : state->nodes)
      if (node.inserted && (record->flRecordAttr & CRA_EXPANDED))
        expanded.insert(OBJECT_FROM_PREC(record));
  WinSendMsg(container, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
  bool hidden = FolderLong(folder, 1, 0) != 0;
  if (view.view == OPEN_TREE) {
    InsertTree(*shell, container, folder, nullptr, hidden, expanded, 0);
  } else {
    for (WPObject* object : shell->contents(folder, hidden))
      InsertRecord(*shell, container, object, nullptr);
  }
}

HWND WpsOpenFolderView(WPFolder* folder, ULONG view) {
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
  WpsView entry;
  entry.object = folder;
  entry.view = view;
  entry.frame = frame;
  entry.frameProc = WinSubclassWindow(frame, ViewFrameProc);
  shell->views().add(entry);
  WpsRefillFolderView(entry);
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
  return WpsOpenSettings(this);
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
  return WpsOpenFolderView(this, ulView);
}

// The settings notebook's frame takes the same procedure as folder windows.
PFNWP WpsSubclassViewFrame(HWND frame) { return WinSubclassWindow(frame, ViewFrameProc); }

void WpsShell::objectsChanged() {
  for (const WpsView& view : views_.all())
    if (view.view != OPEN_SETTINGS && views_.byFrame(view.frame) != nullptr)
      WpsRefillFolderView(view);
}

void WpsShell::dormantAfterClose(WPObject* folderObject) {
  // The folder may have gone meanwhile; only an awake folder is looked at.
  std::vector<WPObject*> stack(roots_.begin(), roots_.end());
  bool awake = false;
  while (!stack.empty() && !awake) {
    WPObject* object = stack.back();
    stack.pop_back();
    awake = object == folderObject;
    if (auto* folder = dynamic_cast<WPFolder*>(object))
      for (const auto& entry : folder->awake_) stack.push_back(entry.second);
  }
  auto* folder = dynamic_cast<WPFolder*>(folderObject);
  if (!awake || folder == nullptr || views_.has(folder)) return;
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

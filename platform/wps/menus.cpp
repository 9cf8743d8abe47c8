// Pop-up menus: the shell's items by context flags, the object's filter and additions, and
// the work of the shell's own items.
#include "platform/wps/menus.h"

#include "platform/pm/core.h"
#include "platform/pm/menu.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/text.h"
#include "platform/wps/desktop.h"
#include "platform/wps/help.h"
#include "platform/wps/names.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"
#include "platform/wps/views.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The items of the menu template and the flag that keeps each; 0 for folder items that no
// flag governs.
struct MenuFlag {
  USHORT id;
  ULONG flag;
};
// popupMenu deletes each item listed here whose flag is missing from the final flags.
// WPMENUID_REFRESH is not in the table, so popupMenu handles it by itself.
constexpr MenuFlag kMenuFlags[] = {
    {WPMENUID_OPEN, CTXT_OPEN},          {WPMENUID_SETTINGS, CTXT_SETTINGS},
    {WPMENUID_HELP, CTXT_HELP},
    {WPMENUID_ICON, CTXT_ICON},          {WPMENUID_TREE, CTXT_TREE},
    {WPMENUID_DETAILS, CTXT_DETAILS},    {WPMENUID_CREATEANOTHER, CTXT_CRANOTHER},
    {WPMENUID_COPY, CTXT_COPY},          {WPMENUID_MOVE, CTXT_MOVE},
    {WPMENUID_CREATESHADOW, CTXT_SHADOW}, {WPMENUID_DELETE, CTXT_DELETE},
    {WPMENUID_FIND, CTXT_FIND},          {WPMENUID_SELECT, CTXT_SELECT},
    {WPMENUID_SORT, CTXT_SORT},
    {WPMENUID_ARRANGE, CTXT_ARRANGE},
};

// What the shell offers every object; folders keep the view and folder items too.
constexpr ULONG kObjectItems = CTXT_OPEN | CTXT_SETTINGS | CTXT_HELP | CTXT_PRINT |
                               CTXT_DELETE | CTXT_COPY | CTXT_MOVE | CTXT_SHADOW |
                               CTXT_CRANOTHER;
// WPObject::wpFilterPopupMenu masks these out, and WPFolder::wpFilterPopupMenu puts them back from
// the flags it was given.
constexpr ULONG kFolderItems = CTXT_ICON | CTXT_TREE | CTXT_DETAILS | CTXT_FIND | CTXT_SELECT |
                               CTXT_ARRANGE | CTXT_SORT;

// Separators at the start, at the end or after another separator go.
void TidySeparators(HWND menu) {
  // Ids are gathered first and deleted after the loop, because a deletion would shift the
  // positions still to be read. Separators are found and deleted by id, so each needs one of its
  // own.
  std::vector<USHORT> drop;
  LONG count = LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID, MPVOID));
  // Starting as if a separator came before makes a leading one count as doubled. For s1, A, s2,
  // s3, B, the loop drops s1 and s3 and leaves A, s2, B.
  bool previousSeparator = true;
  USHORT lastSeparator = 0;
  for (LONG i = 0; i < count; ++i) {
    USHORT id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), MPVOID));
    MENUITEM item{};
    WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item));
    bool separator = (item.afStyle & MIS_SEPARATOR) != 0;
    if (separator && previousSeparator) drop.push_back(id);
    if (separator) lastSeparator = id;
    previousSeparator = separator;
  }
  if (previousSeparator && lastSeparator != 0) drop.push_back(lastSeparator);
  for (USHORT id : drop) WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(id, FALSE), MPVOID);
}

// Lives on AskText's stack for as long as the modal dialog runs. The path goes in as the proposal
// and comes out as the answer.
struct TargetRequest {
  std::string title;
  std::string prompt;
  std::string path;
};

MRESULT EXPENTRY TargetDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* request = static_cast<TargetRequest*>(PVOIDFROMMP(mp2));
      // Only WM_INITDLG brings the request in mp2, so the window keeps the pointer for the later
      // WM_COMMAND.
      WinSetWindowPtr(dialog, QWL_USER, request);
      WinSetWindowText(dialog, request->title.c_str());
      WinSetDlgItemText(dialog, WPS_ID_PROMPT, request->prompt.c_str());
      // One less than CCHMAXPATH leaves room for the closing zero in the buffer that reads the
      // field on OK.
      WinSendDlgItemMsg(dialog, WPS_ID_TARGET, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1),
                        MPVOID);
      WinSetDlgItemText(dialog, WPS_ID_TARGET, request->path.c_str());
      break;
    }
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK) {
        auto* request = static_cast<TargetRequest*>(WinQueryWindowPtr(dialog, QWL_USER));
        char text[CCHMAXPATH];
        WinQueryDlgItemText(dialog, WPS_ID_TARGET, sizeof text, text);
        // The answer is stored before the dialog is dismissed. Cancel writes nothing, so the
        // proposal stays as it was.
        request->path = text;
        WinDismissDlg(dialog, DID_OK);
        return 0;
      }
      if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        WinDismissDlg(dialog, DID_CANCEL);
        return 0;
      }
      break;
    default:
      break;
  }
  return WinDefDlgProc(dialog, msg, mp1, mp2);
}

// Asks the person for a text in the shell's prompt dialog; false when cancelled.
bool AskText(const std::string& title, const std::string& prompt, std::string* text) {
  HMODULE shellModule = 0;
  // The dialog template is in the shell's module; without that module the caller sees the same
  // false as for a cancelled dialog.
  if (DosQueryModuleHandle(kWpsShellModule, &shellModule) != NO_ERROR) return false;
  TargetRequest request{title, prompt, *text};
  // Any result but DID_OK, a dialog that could not be made included, counts as cancelled and
  // leaves *text unchanged.
  if (WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, TargetDialogProc, shellModule, WPS_DLG_TARGET,
                &request) != DID_OK)
    return false;
  *text = request.path;
  return true;
}

// The last items of a folder window's own menu: a separator and Show desktop.
void AppendShowDesktop(HWND menu) {
  MENUITEM separator{MIT_END, MIS_SEPARATOR, 0, WPMENUID_SEPARATOR3, 0, 0};
  WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&separator), MPVOID);
  MENUITEM item{MIT_END, MIS_TEXT, 0, WPMENUID_SHOWDESKTOP, 0, 0};
  WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("Show ~desktop"));
}

// Asks for the folder of a copy, a move or a shadow, proposing one; null when the person
// cancels or names no folder (which is said in a message box).
WPFolder* ChooseTarget(WpsShell& shell, const char* operation, WPFolder* proposed) {
  std::string path = proposed != nullptr ? proposed->realPath() : "";
  if (!AskText(operation, "~Target folder:", &path)) return nullptr;
  // A path that leads to no object and one that leads to an object of another kind both give null
  // here, and so the same message.
  auto* folder = dynamic_cast<WPFolder*>(shell.objectFromPath(path));
  if (folder == nullptr)
    shell.ui().messageBox("\"" + path + "\" is no folder.", operation,
                          MB_OK | MB_ERROR | MB_MOVEABLE);
  return folder;
}

}  // namespace

ULONG WPObject::wpFilterPopupMenu(ULONG ulFlags, HWND, BOOL) {
  // Folder items fall away here whatever the caller offers; the style bits then take away single
  // items.
  ULONG flags = ulFlags & kObjectItems;
  ULONG style = wpQueryStyle();
  if (style & OBJSTYLE_NODELETE) flags &= ~CTXT_DELETE;
  // Create another goes together with Copy: an object that may not be copied offers neither.
  if (style & OBJSTYLE_NOCOPY) flags &= ~(CTXT_COPY | CTXT_CRANOTHER);
  if (style & OBJSTYLE_NOMOVE) flags &= ~CTXT_MOVE;
  if (style & OBJSTYLE_NOLINK) flags &= ~CTXT_SHADOW;
  if (style & OBJSTYLE_NOPRINT) flags &= ~CTXT_PRINT;
  if (style & OBJSTYLE_NOSETTINGS) flags &= ~CTXT_SETTINGS;
  return flags;
}

ULONG WPFolder::wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) {
  // The folder items are taken from ulFlags and not from the base result, which may have lost
  // them. Items that the caller did not offer stay out.
  return WPFileSystem::wpFilterPopupMenu(ulFlags, hwndCnr, fMultiSelect) |
         (ulFlags & kFolderItems);
}

// The default changes nothing. popupMenu calls this for a single object only, after removing items
// and before tidying the separators, and ignores the result.
BOOL WPObject::wpModifyPopupMenu(HWND, HWND, ULONG) { return TRUE; }

BOOL WPObject::wpInsertPopupMenuItems(HWND hwndMenu, ULONG iPosition, HMODULE hmod,
                                      ULONG MenuID, ULONG SubMenuID) {
  return PmInsertMenuTemplate(hwndMenu, static_cast<SHORT>(iPosition), hmod, MenuID, SubMenuID);
}

// TRUE says that the id is one of these, not that the work was done: a cancelled dialog gives TRUE
// too. Classes with items of their own handle those first and pass the rest on, as WPFolder does.
BOOL WPObject::wpMenuItemSelected(HWND, ULONG ulMenuId) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return FALSE;
  switch (ulMenuId) {
    case WPMENUID_SETTINGS:
      wpOpen(0, OPEN_SETTINGS, 0);
      return TRUE;
    case WPMENUID_HELP:
      WpsShowObjectHelp(this);
      return TRUE;
    case WPMENUID_CREATEANOTHER:
      // An object without a folder has nowhere to put the new one, so nothing is made.
      if (WPFolder* folder = wpQueryFolder())
        classObject()->wpclsNew(nullptr, nullptr, folder, FALSE);
      return TRUE;
    // Copies, moves and shadows go where the person says; the dialog proposes the folder of
    // the object for a copy and the desktop for the others.
    case WPMENUID_COPY:
      if (WPFolder* target = ChooseTarget(*shell, "Copy", wpQueryFolder()))
        wpCopyObject(target, FALSE);
      return TRUE;
    case WPMENUID_MOVE:
      if (WPFolder* target = ChooseTarget(*shell, "Move", shell->desktop()))
        wpMoveObject(target);
      return TRUE;
    case WPMENUID_CREATESHADOW:
      if (WPFolder* target = ChooseTarget(*shell, "Create shadow", shell->desktop()))
        wpCreateShadowObject(target, FALSE);
      return TRUE;
    case WPMENUID_DELETE:
      // These flags leave the questions to wpDelete. For several objects, menuItemChosen asks once
      // itself and passes 0 instead.
      wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL WPFolder::wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return FALSE;
  switch (ulMenuId) {
    case WPMENUID_ICON:
      wpOpen(0, OPEN_CONTENTS, 0);
      return TRUE;
    case WPMENUID_TREE:
      wpOpen(0, OPEN_TREE, 0);
      return TRUE;
    case WPMENUID_DETAILS:
      wpOpen(0, OPEN_DETAILS, 0);
      return TRUE;
    case WPMENUID_REFRESH:
    case WPMENUID_SORT:
    case WPMENUID_ARRANGE:
      // The views show the disk anew, in title order.
      shell->folderRefilled(this);
      return TRUE;
    case WPMENUID_FIND: {
      // The objects whose titles hold the text are selected in the folder's icon view.
      std::string text;
      if (!AskText("Find", "~Find objects whose title holds:", &text) || text.empty())
        return TRUE;
      HWND frame = wpOpen(0, OPEN_CONTENTS, 0);
      HWND container = WinWindowFromID(frame, FID_CLIENT);
      std::string wanted = WpsUpperName(text);
      bool found = false;
      auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
          container, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
      while (record != nullptr) {
        bool match = WpsUpperName(OBJECT_FROM_PREC(record)->wpQueryTitle()).find(wanted) !=
                     std::string::npos;
        found = found || match;
        WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
                   MPFROM2SHORT(match, CRA_SELECTED));
        record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
      }
      if (!found)
        shell->ui().messageBox("No object in \"" + std::string(wpQueryTitle()) +
                                   "\" has a title that holds \"" + text + "\".",
                               "Find", MB_OK | MB_INFORMATION | MB_MOVEABLE);
      return TRUE;
    }
    case WPMENUID_SHOWDESKTOP:
      shell->showDesktop();
      return TRUE;
    case WPMENUID_SELECT:
      for (WpsView* view : shell->views().all()) {
        if (view->object != this || view->view == OPEN_SETTINGS) continue;
        HWND container = WinWindowFromID(view->frame, FID_CLIENT);
        auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            container, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        while (record != nullptr) {
          WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
                     MPFROM2SHORT(TRUE, CRA_SELECTED));
          record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
              container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
        }
      }
      return TRUE;
    default:
      return WPFileSystem::wpMenuItemSelected(hwndFrame, ulMenuId);
  }
}

namespace {

// Walks the record tree depth first from parent, null being the top level, so a selected record
// comes before the selected ones below it. A record that is not selected is still searched for
// selected children.
void SelectedObjects(HWND container, PRECORDCORE parent, std::vector<WPObject*>* objects) {
  for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
    if (record->flRecordAttr & CRA_SELECTED) objects->push_back(OBJECT_FROM_PREC(record));
    SelectedObjects(container, record, objects);
  }
}

// The objects a menu of the object is for: when its record is one of several selected records
// of the container, all the selected objects (the object first); else the object alone.
std::vector<WPObject*> MenuObjects(WPObject* object, HWND hwndCnr) {
  std::vector<WPObject*> objects{object};
  if (hwndCnr == 0) return objects;
  std::vector<WPObject*> selected;
  SelectedObjects(hwndCnr, nullptr, &selected);
  // A menu outside the selection is for its own object alone. With A and B selected, a menu on C
  // gives C; a menu on B gives B, A.
  if (selected.size() < 2 || std::find(selected.begin(), selected.end(), object) == selected.end())
    return objects;
  for (WPObject* other : selected)
    if (other != object) objects.push_back(other);
  return objects;
}

// Asks once for several objects: Yes or No, No the default.
bool ConfirmDeleteAll(WpsShell& shell, std::size_t count) {
  ULONG answer = shell.ui().messageBox(
      "Are you sure you want to delete the " + std::to_string(count) +
          " selected objects and all that they hold?",
      "Confirm Delete", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_MOVEABLE);
  return answer == MBID_YES;
}

}  // namespace

// Runs a command on the selection without showing a menu: it leaves in the view what popupMenu
// would leave there, then calls menuItemChosen, which takes it out again. Nothing happens for a
// frame that is no view or an empty selection.
void WpsCommandOnSelection(HWND frame, HWND container, USHORT id) {
  WpsShell* shell = WpsShell::current();
  WpsView* view = shell != nullptr ? shell->views().byFrame(frame) : nullptr;
  std::vector<WPObject*> objects;
  SelectedObjects(container, nullptr, &objects);
  if (view == nullptr || objects.empty()) return;
  std::vector<std::string> selection;
  // Paths are stored only for two or more objects; an empty list makes menuItemChosen take its way
  // for a single object.
  if (objects.size() > 1)
    for (WPObject* each : objects) selection.push_back(each->realPath());
  // The first selected object stands for the group; its folder is the one proposed for a copy.
  view->menuObject = objects.front();
  view->menuSelection = std::move(selection);
  shell->menuItemChosen(frame, id);
}

HWND WpsShell::popupMenu(WPObject* object, HWND owner, HWND hwndCnr) {
  HMODULE shellModule = 0;
  if (object == nullptr || DosQueryModuleHandle(kWpsShellModule, &shellModule) != NO_ERROR) return 0;
  HWND menuOwner = owner != 0 ? owner : shellWindow_;
  HWND menu = WinLoadMenu(menuOwner, shellModule, WPS_MENU_POPUP);
  if (menu == 0) return 0;
  std::vector<WPObject*> objects = MenuObjects(object, hwndCnr);
  bool several = objects.size() > 1;
  ULONG offered = kObjectItems | kFolderItems;
  // Several objects get the items that each of them keeps; the Open menu (views, settings),
  // Help and folder items are for one object at a time.
  ULONG flags = offered;
  for (WPObject* each : objects) flags &= each->wpFilterPopupMenu(offered, hwndCnr, several);
  if (several)
    flags &= kObjectItems & ~(CTXT_CRANOTHER | CTXT_SETTINGS | CTXT_OPEN | CTXT_HELP);
  for (const MenuFlag& entry : kMenuFlags)
    if ((flags & entry.flag) == 0)
      WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(entry.id, TRUE), MPVOID);
  if (several || dynamic_cast<WPFolder*>(object) == nullptr)
    WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(WPMENUID_REFRESH, TRUE), MPVOID);
  if (!several) object->wpModifyPopupMenu(menu, hwndCnr, 0);
  // A folder window's own menu brings the desktop back, in every folder but the desktop.
  WpsView* ownerView = views_.byFrame(owner);
  if (!several && ownerView != nullptr && ownerView->object == object &&
      ownerView->view != OPEN_SETTINGS && object != desktop())
    AppendShowDesktop(menu);
  // After the object's own changes too, which may leave a separator at an end.
  TidySeparators(menu);
  std::vector<std::string> selection;
  if (several)
    for (WPObject* each : objects) selection.push_back(each->realPath());
  if (WpsView* view = views_.byFrame(owner)) {
    view->menuObject = object;
    view->menuSelection = std::move(selection);
  } else {
    menuObject_ = object;
  }
  // A person has one pop-up menu at a time.
  if (popupMenu_ != 0) WinDestroyWindow(popupMenu_);
  popupMenu_ = menu;
  WinPopupMenu(HWND_DESKTOP, menuOwner, menu, 0, 0, 0, PU_NONE);
  return menu;
}

void WpsShell::menuItemChosen(HWND frame, USHORT id) {
  WPObject* object = nullptr;
  std::vector<std::string> selection;
  if (WpsView* view = views_.byFrame(frame)) {
    object = view->menuObject;
    view->menuObject = nullptr;
    selection.swap(view->menuSelection);
  } else {
    object = menuObject_;
    menuObject_ = nullptr;
  }
  if (object == nullptr) return;
  if (selection.empty()) {
    object->wpMenuItemSelected(frame, id);
    return;
  }
  // Several objects: one question, then each object that is still there. Paths, not
  // pointers: what is done to one may take another with it (a folder and an object in it).
  std::vector<std::string> paths = selection;
  auto each = [&](const std::function<void(WPObject*)>& work) {
    for (const std::string& path : paths)
      if (WPObject* one = awakeObject(path)) work(one);
  };
  switch (id) {
    case WPMENUID_DELETE:
      if (!ConfirmDeleteAll(*this, paths.size())) return;
      // What cannot go is told once for all of them.
      deleteRun(nullptr, [&] {
        each([](WPObject* one) { one->wpDelete(0); });
        return ULONG(OK_DELETE);
      });
      return;
    case WPMENUID_COPY:
    case WPMENUID_MOVE:
    case WPMENUID_CREATESHADOW: {
      const char* operation = id == WPMENUID_COPY ? "Copy" : id == WPMENUID_MOVE ? "Move"
                                                                                 : "Create shadow";
      WPFolder* proposed = id == WPMENUID_COPY ? object->wpQueryFolder() : desktop();
      WPFolder* folder = ChooseTarget(*this, operation, proposed);
      if (folder == nullptr) return;
      std::string target = folder->realPath();
      each([&](WPObject* one) {
        auto* into = dynamic_cast<WPFolder*>(awakeObject(target));
        if (into == nullptr) return;
        if (id == WPMENUID_COPY) one->wpCopyObject(into, FALSE);
        else if (id == WPMENUID_MOVE) one->wpMoveObject(into);
        else one->wpCreateShadowObject(into, FALSE);
      });
      return;
    }
    default:
      each([&](WPObject* one) { one->wpMenuItemSelected(frame, id); });
  }
}

namespace {

// Writes one line for each entry, with two more spaces of indent for each submenu level; a
// submenu's lines come right after the item that opens it. A window that is no menu adds nothing.
void CollectLines(HWND menu, const std::string& indent, std::vector<std::string>* lines) {
  pm::Window* window = pm::Core::get().window(menu);
  auto* state = window != nullptr ? window->stateAs<pm::MenuState>() : nullptr;
  if (state == nullptr) return;
  for (const pm::MenuEntry& entry : state->items) {
    if (entry.item.afStyle & MIS_SEPARATOR) {
      lines->push_back(indent + "separator");
      continue;
    }
    lines->push_back(indent + "item " + std::to_string(entry.item.id) + " " +
                     pm::quoted(entry.text));
    if (entry.item.hwndSubMenu != 0) CollectLines(entry.item.hwndSubMenu, indent + "  ", lines);
  }
}

// Searches depth first and gives the first match, an item before the contents of its own submenu.
// 0 means not found.
USHORT FindByText(HWND menu, const std::string& text) {
  pm::Window* window = pm::Core::get().window(menu);
  auto* state = window != nullptr ? window->stateAs<pm::MenuState>() : nullptr;
  if (state == nullptr) return 0;
  for (const pm::MenuEntry& entry : state->items) {
    std::string plain = entry.text;
    // The tilde marks the mnemonic letter. Without it an entry "~Copy" is found by "Copy", and the
    // comparison below also accepts "~Copy" as written.
    plain.erase(std::remove(plain.begin(), plain.end(), '~'), plain.end());
    if (!(entry.item.afStyle & MIS_SEPARATOR) && (entry.text == text || plain == text))
      return entry.item.id;
    if (entry.item.hwndSubMenu != 0)
      if (USHORT id = FindByText(entry.item.hwndSubMenu, text)) return id;
  }
  return 0;
}

}  // namespace

std::vector<std::string> WpsMenuLines(HWND menu) {
  std::vector<std::string> lines;
  CollectLines(menu, "", &lines);
  return lines;
}

USHORT WpsMenuItemByText(HWND menu, const std::string& text) { return FindByText(menu, text); }

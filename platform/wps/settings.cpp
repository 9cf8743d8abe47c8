// Settings notebooks: the frame, the insertion of pages, the General page and the file and
// folder pages of the shell.
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/rename.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"

#include <cstdio>
#include <string>

// Opens an object's settings notebook and runs the pages in it. WpsOpenSettings creates the frame,
// registers it as a view and has the object add its pages; each class calls its base class first
// and then adds its own. Every page goes through InsertPage and wpInsertSettingsPage, which tie a
// dialog template to a window procedure and hand it the object. The procedures fill their controls
// on WM_INITDLG, and those with editable controls apply a change as it is made or when a field
// loses the focus, so there is no separate save step.
PFNWP WpsSubclassViewFrame(HWND frame);

namespace {

// Folder settings are stored under this name with a number as key: 1 for include, 2 for sort, and
// 3, 4 and 5 for the fonts of the icon, tree and details views. Changing a number orphans what was
// saved under it.
char kFolderClass[] = "WPFolder";
char kObjectClass[] = "WPObject";

// A major page has a tab; the minor pages behind it belong to the same tab and are told apart by
// their status line.
constexpr USHORT kMajor = BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;
constexpr USHORT kMinor = BKA_MINOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;

// Null until WM_INITDLG has stored the object, so handlers that can run earlier have to check.
WPObject* PageObject(HWND page) { return static_cast<WPObject*>(WinQueryWindowPtr(page, QWL_USER)); }

// Text that does not fit in CCHMAXPATH bytes, the final null included, is cut off.
std::string DialogText(HWND dialog, USHORT id) {
  char text[CCHMAXPATH];
  WinQueryDlgItemText(dialog, id, sizeof text, text);
  return text;
}

ULONG InsertPage(WPObject* object, HWND notebook, PFNWP procedure, USHORT dialog, USHORT style,
                 const char* tab, const char* status) {
  HMODULE shellModule = 0;
  DosQueryModuleHandle(kWpsShellModule, &shellModule);
  PAGEINFO info{};
  info.cb = sizeof info;
  info.pfnwp = procedure;
  info.resid = shellModule;
  info.pCreateParams = object;
  info.dlgid = dialog;
  info.usPageStyleFlags = style;
  // Each page goes in front of those already there, so pages must be added in the reverse of the
  // order in which they are to appear.
  info.usPageInsertFlags = BKA_FIRST;
  info.pszName = const_cast<PSZ>(tab);
  ULONG page = object->wpInsertSettingsPage(notebook, &info);
  if (page != 0 && status != nullptr)
    WinSendMsg(notebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(page), MPFROMP(status));
  return page;
}

// The title is taken when the field loses the focus and when the page closes; a title that
// cannot be taken is refused with a beep and a message that says why, and the field shows the
// title again.
void TakeTitle(HWND page) {
  WPObject* object = PageObject(page);
  if (object == nullptr) return;
  std::string text = DialogText(page, WPS_ID_TITLE);
  // An untouched title stops here. This also makes a second call harmless, as when the field loses
  // the focus and the page is then destroyed.
  if (text == object->wpQueryTitle()) return;
  if (!WpsRenameAsked(object, text)) {
    DosBeep(200, 200);
    WinSetDlgItemText(page, WPS_ID_TITLE, object->wpQueryTitle());
  }
}

MRESULT EXPENTRY GeneralPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* object = static_cast<WPObject*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(page, QWL_USER, object);
      // The limit of 255 characters keeps a title within the buffer of DialogText.
      WinSendDlgItemMsg(page, WPS_ID_TITLE, EM_SETTEXTLIMIT, MPFROMSHORT(255), MPVOID);
      WinSetDlgItemText(page, WPS_ID_TITLE, object->wpQueryTitle());
      // The icon the object shows in its folder's views.
      WinSendDlgItemMsg(page, WPS_ID_ICON, SM_SETHANDLE,
                        MPFROMLONG(WpsShell::current()->objectIcon(object)), MPVOID);
      return 0;
    }
    case WM_CONTROL:
      // The first half of mp1 is the control's id, the second the notification code.
      if (SHORT1FROMMP(mp1) == WPS_ID_TITLE && SHORT2FROMMP(mp1) == EN_KILLFOCUS) TakeTitle(page);
      return 0;
    // Catches a title typed just before the notebook closes; the default procedure still gets the
    // message afterwards.
    case WM_DESTROY:
      TakeTitle(page);
      break;
    default:
      break;
  }
  return WinDefDlgProc(page, msg, mp1, mp2);
}

// DOS counts years from 1980 and seconds in steps of two: year 45 with twosecs 15 gives 2025 and
// 30 seconds. A date and time of all zeros comes out as "1980-00-00 00:00:00".
std::string DateText(FDATE date, FTIME time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980u + date.year,
                unsigned(date.month), unsigned(date.day), unsigned(time.hours),
                unsigned(time.minutes), unsigned(time.twosecs) * 2);
  return text;
}

MRESULT EXPENTRY File1PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    auto* object = static_cast<WPObject*>(PVOIDFROMMP(mp2));
    WinSetDlgItemText(page, WPS_ID_REALNAME, object->realPath().c_str());
    return 0;
  }
  return WinDefDlgProc(page, msg, mp1, mp2);
}

MRESULT EXPENTRY File2PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    auto* object = static_cast<WPObject*>(PVOIDFROMMP(mp2));
    FILESTATUS3 info{};
    if (DosQueryPathInfo(object->realPath().c_str(), FIL_STANDARD, &info, sizeof info) ==
        NO_ERROR) {
      WinSetDlgItemText(page, WPS_ID_LASTWRITE,
                        DateText(info.fdateLastWrite, info.ftimeLastWrite).c_str());
      WinSetDlgItemText(page, WPS_ID_LASTACCESS,
                        DateText(info.fdateLastAccess, info.ftimeLastAccess).c_str());
      WinSetDlgItemText(page, WPS_ID_CREATION,
                        DateText(info.fdateCreation, info.ftimeCreation).c_str());
    }
    return 0;
  }
  return WinDefDlgProc(page, msg, mp1, mp2);
}

struct AttributeBox {
  USHORT id;
  ULONG bit;
};
// One table serves both directions, setting the boxes from the attributes and collecting the
// attributes from the boxes, so the two cannot disagree.
constexpr AttributeBox kAttributeBoxes[] = {{WPS_ID_READONLY, FILE_READONLY},
                                            {WPS_ID_HIDDEN, FILE_HIDDEN},
                                            {WPS_ID_SYSTEM, FILE_SYSTEM},
                                            {WPS_ID_ARCHIVED, FILE_ARCHIVED}};

void ShowAttributes(HWND page, ULONG attributes) {
  for (const AttributeBox& box : kAttributeBoxes)
    WinCheckButton(page, box.id, (attributes & box.bit) ? 1 : 0);
}

MRESULT EXPENTRY File3PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* object = static_cast<WPFileSystem*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(page, QWL_USER, object);
      ShowAttributes(page, object->wpQueryAttr());
      return 0;
    }
    case WM_CONTROL: {
      if (SHORT2FROMMP(mp1) != BN_CLICKED) return 0;
      auto* object = dynamic_cast<WPFileSystem*>(PageObject(page));
      if (object == nullptr) return 0;
      // Rebuilt from all four boxes on each click, whichever was clicked: Read-only (0x01) and
      // Archived (0x20) checked give 0x21.
      ULONG attributes = 0;
      for (const AttributeBox& box : kAttributeBoxes)
        if (WinQueryButtonCheckstate(page, box.id)) attributes |= box.bit;
      // A refused change puts the boxes back to what the object really has, so the page does not
      // show a state that was not set.
      if (!object->wpSetAttr(attributes)) {
        DosBeep(200, 200);
        ShowAttributes(page, object->wpQueryAttr());
      }
      return 0;
    }
    default:
      return WinDefDlgProc(page, msg, mp1, mp2);
  }
}

// The include and sort pages: one check box each, kept under "WPFolder" with its key.
template <USHORT kBox, ULONG kKey, ULONG kDefault>
MRESULT EXPENTRY FolderSwitchPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* folder = static_cast<WPObject*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(page, QWL_USER, folder);
      // The default goes in first because the result of the call below is not checked. It is 0 on
      // the include page and 1 on the sort page.
      ULONG value = kDefault;
      folder->wpRestoreLong(kFolderClass, kKey, &value);
      WinCheckButton(page, kBox, value ? 1 : 0);
      return 0;
    }
    case WM_CONTROL:
      if (SHORT1FROMMP(mp1) == kBox && SHORT2FROMMP(mp1) == BN_CLICKED) {
        if (WPObject* folder = PageObject(page)) {
          // Saved before the shell is told, so that anything reading the setting in response finds
          // the new value.
          folder->wpSaveLong(kFolderClass, kKey, WinQueryButtonCheckstate(page, kBox) ? 1 : 0);
          WpsShell::current()->folderRefilled(static_cast<WPFolder*>(folder));
        }
      }
      return 0;
    default:
      return WinDefDlgProc(page, msg, mp1, mp2);
  }
}

// The view pages: the font of the icon, tree or details view, applied to an open view.
template <ULONG kView, ULONG kKey>
MRESULT EXPENTRY ViewPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* folder = static_cast<WPObject*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(page, QWL_USER, folder);
      ULONG size = 0;
      // The first call has no buffer and only asks for the size; the second fills a string of that
      // size. With nothing saved the field stays empty.
      if (folder->wpRestoreString(kFolderClass, kKey, nullptr, &size)) {
        std::string font(size, '\0');
        folder->wpRestoreString(kFolderClass, kKey, font.data(), &size);
        WinSetDlgItemText(page, WPS_ID_VIEWFONT, font.c_str());
      }
      return 0;
    }
    case WM_CONTROL:
      if (SHORT1FROMMP(mp1) == WPS_ID_VIEWFONT && SHORT2FROMMP(mp1) == EN_KILLFOCUS) {
        WPObject* folder = PageObject(page);
        if (folder == nullptr) return 0;
        std::string font = DialogText(page, WPS_ID_VIEWFONT);
        folder->wpSaveString(kFolderClass, kKey, font.data());
        // The font is saved whether or not the view is open; only an open view needs the change at
        // once. The length passed counts the terminating null.
        if (WpsView* view = WpsShell::current()->views().find(folder, kView))
          WinSetPresParam(view->frame, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                          font.data());
      }
      return 0;
    default:
      return WinDefDlgProc(page, msg, mp1, mp2);
  }
}

}  // namespace

HWND WpsOpenSettings(WPObject* object, HWND from) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return 0;
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_TASKLIST;
  std::string title = std::string(object->wpQueryTitle()) + " - Settings";
  HWND notebook = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_NOTEBOOK, title.c_str(),
                                  BKS_BACKPAGESBR | BKS_MAJORTABRIGHT, 0, 0, &notebook);
  if (frame == 0) return 0;
  SIZEL size{};
  if (object->classObject()->wpclsQuerySettingsPageSize(&size)) {
    // Room for the tabs and the buttons around the pages.
    LONG cx = (size.cx + 80) * pm::kDialogUnitX;
    // A class that answers 260 by 150 gets a frame of 340 by 190 dialog units, turned into pixels
    // here. When the class gives no size, this step is skipped.
    LONG cy = (size.cy + 40) * pm::kDialogUnitY;
    WinSetWindowPos(frame, HWND_TOP, pm::kScreenWidth / 8, pm::kScreenHeight / 8, cx, cy,
                    SWP_SIZE | SWP_MOVE);
  }
  WpsView entry;
  entry.object = object;
  entry.view = OPEN_SETTINGS;
  entry.frame = frame;
  // Subclassing returns the frame's former procedure, which is kept in the view's entry.
  entry.frameProc = WpsSubclassViewFrame(frame);
  shell->views().add(entry);
  WpsPlaceNewFrame(frame, object, kObjectClass, WPS_KEY_SETTINGSPLACE, from);
  // A notebook that misses pages still shows those that were inserted.
  object->wpAddSettingsPages(notebook);
  // The frame was created without a visible style and is shown only now, so the notebook does not
  // appear while its pages are still going in.
  WinShowWindow(frame, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, frame);
  return frame;
}

BOOL WPObject::wpAddSettingsPages(HWND hwndNotebook) {
  return wpAddObjectGeneralPage(hwndNotebook) != 0 ? TRUE : FALSE;
}

ULONG WPObject::wpAddObjectGeneralPage(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, GeneralPageProc, WPS_DLG_GENERAL, kMajor, "~General",
                    nullptr);
}

ULONG WPObject::wpInsertSettingsPage(HWND hwndNotebook, PPAGEINFO ppageinfo) {
  if (ppageinfo == nullptr || ppageinfo->pfnwp == nullptr) return 0;
  ULONG page = LONGFROMMR(WinSendMsg(
      hwndNotebook, BKM_INSERTPAGE, MPFROMLONG(0),
      MPFROM2SHORT(ppageinfo->usPageStyleFlags, ppageinfo->usPageInsertFlags)));
  // Zero means that no page was made, and callers test for it.
  if (page == 0) return 0;
  if (ppageinfo->pszName != nullptr)
    WinSendMsg(hwndNotebook, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(ppageinfo->pszName));
  BOOKPAGEDIALOG dialog{sizeof(BOOKPAGEDIALOG), ppageinfo->pfnwp, ppageinfo->resid,
                        ppageinfo->dlgid, ppageinfo->pCreateParams};
  // A page whose dialog cannot be attached is deleted again, so no empty page with a tab stays
  // behind.
  if (!WinSendMsg(hwndNotebook, BKM_SETPAGEDIALOG, MPFROMLONG(page), MPFROMP(&dialog))) {
    WinSendMsg(hwndNotebook, BKM_DELETEPAGE, MPFROMLONG(page), MPFROMSHORT(BKA_SINGLE));
    return 0;
  }
  return page;
}

BOOL WPFileSystem::wpAddSettingsPages(HWND hwndNotebook) {
  if (!WPObject::wpAddSettingsPages(hwndNotebook)) return FALSE;
  // Page 3 goes in first so that page 1 ends up in front. The chain stops at the first failure,
  // and pages inserted until then remain.
  return wpAddFile3Page(hwndNotebook) != 0 && wpAddFile2Page(hwndNotebook) != 0 &&
                 wpAddFile1Page(hwndNotebook) != 0
             ? TRUE
             : FALSE;
}

ULONG WPFileSystem::wpAddFile1Page(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, File1PageProc, WPS_DLG_FILE1, kMajor, "~File",
                    "Page 1 of 3");
}
ULONG WPFileSystem::wpAddFile2Page(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, File2PageProc, WPS_DLG_FILE2, kMinor, nullptr,
                    "Page 2 of 3");
}
ULONG WPFileSystem::wpAddFile3Page(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, File3PageProc, WPS_DLG_FILE3, kMinor, nullptr,
                    "Page 3 of 3");
}

BOOL WPFolder::wpAddSettingsPages(HWND hwndNotebook) {
  if (!WPFileSystem::wpAddSettingsPages(hwndNotebook)) return FALSE;
  // With each page put in front, a folder's notebook reads View 1 to 3, Include, Sort, File 1 to
  // 3, General: the exact reverse of the calls, with the base class's pages at the end.
  return wpAddFolderSortPage(hwndNotebook) != 0 && wpAddFolderIncludePage(hwndNotebook) != 0 &&
                 wpAddFolderView3Page(hwndNotebook) != 0 &&
                 wpAddFolderView2Page(hwndNotebook) != 0 && wpAddFolderView1Page(hwndNotebook) != 0
             ? TRUE
             : FALSE;
}

ULONG WPFolder::wpAddFolderView1Page(HWND hwndNotebook) {
  // The template arguments pair the view to update with the key its font is saved under. Each of
  // the three view pages needs its own pair, since they share one dialog layout.
  return InsertPage(this, hwndNotebook, ViewPageProc<OPEN_CONTENTS, 3>, WPS_DLG_VIEW1, kMajor,
                    "~View", "Icon view -- Page 1 of 3");
}
ULONG WPFolder::wpAddFolderView2Page(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, ViewPageProc<OPEN_TREE, 4>, WPS_DLG_VIEW2, kMinor,
                    nullptr, "Tree view -- Page 2 of 3");
}
ULONG WPFolder::wpAddFolderView3Page(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, ViewPageProc<OPEN_DETAILS, 5>, WPS_DLG_VIEW3, kMinor,
                    nullptr, "Details view -- Page 3 of 3");
}
ULONG WPFolder::wpAddFolderIncludePage(HWND hwndNotebook) {
  return InsertPage(this, hwndNotebook, FolderSwitchPageProc<WPS_ID_SHOWHIDDEN, 1, 0>,
                    WPS_DLG_INCLUDE, kMajor, "~Include", nullptr);
}
ULONG WPFolder::wpAddFolderSortPage(HWND hwndNotebook) {
  // Key 2 with default 1: a folder that never saved this setting shows the box checked.
  return InsertPage(this, hwndNotebook, FolderSwitchPageProc<WPS_ID_SORTBYTITLE, 2, 1>,
                    WPS_DLG_SORT, kMajor, "~Sort", nullptr);
}

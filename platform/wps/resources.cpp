// The resources of the shell: icons, the pop-up menu and the settings pages' dialogs.
#include "platform/wps/resources.h"

#include "platform/pm/resources.h"
#include "platform/wps/wps_icons.h"

namespace {

// The shell's icons, drawn in data/icons. A folder carries its open form for expanded records.
const IconTemplate kObjectIcon{kObjectSvg};
const IconTemplate kFolderIcon{kFolderSvg, kFolderOpenSvg};
const IconTemplate kDataFileIcon{kDataFileSvg};
const IconTemplate kShadowIcon{kShadowSvg};
const IconTemplate kProgramIcon{kProgramSvg};
const IconTemplate kShadowMark{kShadowMarkSvg};
const IconTemplate kTemplateMark{kTemplateMarkSvg};

// The submenu under Open, one item for each way an object can be opened. A tilde marks the letter
// that selects the item from the keyboard.
const MenuTemplateItem kOpenItems[] = {
    {WPMENUID_SETTINGS, "~Settings", MIS_TEXT, 0, nullptr},
    {WPMENUID_ICON, "~Icon view", MIS_TEXT, 0, nullptr},
    {WPMENUID_TREE, "~Tree view", MIS_TEXT, 0, nullptr},
    {WPMENUID_DETAILS, "~Details view", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kOpenMenu{kOpenItems};
// The order here is the order on screen; the ids do not follow it. Open carries both an id of its
// own and the submenu, which is why kOpenMenu has to be defined above.
const MenuTemplateItem kPopupItems[] = {
    {WPMENUID_OPEN, "~Open", MIS_TEXT | MIS_SUBMENU, 0, &kOpenMenu},
    {WPMENUID_HELP, "~Help", MIS_TEXT, 0, nullptr},
    {WPMENUID_SEPARATOR1, nullptr, MIS_SEPARATOR, 0, nullptr},
    {WPMENUID_CREATEANOTHER, "Create ~another", MIS_TEXT, 0, nullptr},
    {WPMENUID_COPY, "~Copy...", MIS_TEXT, 0, nullptr},
    {WPMENUID_MOVE, "~Move...", MIS_TEXT, 0, nullptr},
    {WPMENUID_CREATESHADOW, "Create s~hadow...", MIS_TEXT, 0, nullptr},
    {WPMENUID_DELETE, "~Delete...", MIS_TEXT, 0, nullptr},
    {WPMENUID_SEPARATOR2, nullptr, MIS_SEPARATOR, 0, nullptr},
    {WPMENUID_FIND, "~Find...", MIS_TEXT, 0, nullptr},
    {WPMENUID_SELECT, "~Select all", MIS_TEXT, 0, nullptr},
    {WPMENUID_SORT, "S~ort", MIS_TEXT, 0, nullptr},
    {WPMENUID_ARRANGE, "~Arrange", MIS_TEXT, 0, nullptr},
    {WPMENUID_REFRESH, "~Refresh now", MIS_TEXT, 0, nullptr},
};
const MenuTemplate kPopupMenu{kPopupItems};

constexpr ULONG kStatic = WS_VISIBLE | SS_TEXT | DT_LEFT;
// An automatic check box flips itself before it sends BN_CLICKED, so the page procedures read the
// new state and do not toggle it.
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// ES_AUTOSCROLL lets the text run past the visible width, which the title field needs for its up
// to 255 characters.
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kPage = WS_VISIBLE;
// Every page of the shell has a Help button; its WM_HELP goes up to the settings notebook's
// window, which shows the help of the object.
const DialogItem kHelpButton{WC_BUTTON, WPS_ID_HELP, "Help", 8, 4, 40, 14,
                             WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_HELP |
                                 BS_NOPOINTERFOCUS};

// Coordinates are dialog units from the lower left corner, so y = 130 is near the top of a page
// 150 high and the Help button at y = 4 is at the bottom. Help does not take the focus on a mouse
// click, so clicking it does not make the title field lose the focus and start a rename.
const DialogItem kGeneralItems[] = {
    {WC_STATIC, 1001, "~Title:", 8, 130, 60, 10, kStatic | DT_MNEMONIC},
    {WC_ENTRYFIELD, WPS_ID_TITLE, nullptr, 8, 110, 240, 14, kEntry},
    {WC_STATIC, 1004, "Current icon:", 8, 80, 80, 10, kStatic},
    {WC_STATIC, WPS_ID_ICON, nullptr, 100, 60, 32, 32, WS_VISIBLE | SS_ICON},
    kHelpButton,
};
// The value has no text in the template; File1PageProc fills it by its id when the page is
// created.
const DialogItem kFile1Items[] = {
    {WC_STATIC, 1010, "Real name:", 8, 130, 80, 10, kStatic},
    {WC_STATIC, WPS_ID_REALNAME, nullptr, 8, 115, 240, 10, kStatic},
    kHelpButton,
};
// Rows are 15 units apart and 10 high. The values start at x = 100 and are 150 wide, so they end
// at 250 on a page of 260. They stay blank when the file cannot be queried.
const DialogItem kFile2Items[] = {
    {WC_STATIC, 1020, "Last write:", 8, 130, 80, 10, kStatic},
    {WC_STATIC, WPS_ID_LASTWRITE, nullptr, 100, 130, 150, 10, kStatic},
    {WC_STATIC, 1024, "Last access:", 8, 115, 80, 10, kStatic},
    {WC_STATIC, WPS_ID_LASTACCESS, nullptr, 100, 115, 150, 10, kStatic},
    {WC_STATIC, 1025, "Creation:", 8, 100, 80, 10, kStatic},
    {WC_STATIC, WPS_ID_CREATION, nullptr, 100, 100, 150, 10, kStatic},
    kHelpButton,
};
// WS_GROUP on the first box opens a group that lasts until the Help button, which starts its own.
// The arrow keys move among the four boxes, so a new box belongs between these two.
const DialogItem kFile3Items[] = {
    {WC_BUTTON, WPS_ID_READONLY, "~Read-only", 8, 130, 100, 10, kCheck | WS_GROUP},
    {WC_BUTTON, WPS_ID_HIDDEN, "~Hidden", 8, 115, 100, 10, kCheck},
    {WC_BUTTON, WPS_ID_SYSTEM, "~System", 8, 100, 100, 10, kCheck},
    {WC_BUTTON, WPS_ID_ARCHIVED, "~Archived", 8, 85, 100, 10, kCheck},
    kHelpButton,
};
const DialogItem kIncludeItems[] = {
    {WC_BUTTON, WPS_ID_SHOWHIDDEN, "Show ~hidden files", 8, 130, 160, 10, kCheck | WS_GROUP},
    kHelpButton,
};
const DialogItem kSortItems[] = {
    {WC_BUTTON, WPS_ID_SORTBYTITLE, "Keep the view ~sorted by title", 8, 130, 200, 10,
     kCheck | WS_GROUP},
    kHelpButton,
};
// Three pages share this list and its control ids. They do not clash, since each page is a dialog
// window of its own, and the page procedure decides which view's font is meant.
const DialogItem kViewItems[] = {
    {WC_STATIC, 1060, "~Font of the view:", 8, 130, 100, 10, kStatic | DT_MNEMONIC},
    {WC_ENTRYFIELD, WPS_ID_VIEWFONT, nullptr, 8, 110, 150, 14, kEntry},
    kHelpButton,
};

// The prompt has an id so that its text can be changed for the operation at hand. OK is the
// default button, so Enter chooses it.
const DialogItem kTargetItems[] = {
    {WC_STATIC, WPS_ID_PROMPT, "~Target folder:", 8, 70, 220, 10, kStatic | DT_MNEMONIC},
    {WC_ENTRYFIELD, WPS_ID_TARGET, nullptr, 8, 50, 220, 14, kEntry | WS_GROUP},
    {WC_BUTTON, DID_OK, "OK", 8, 8, 50, 14,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT},
    {WC_BUTTON, DID_CANCEL, "Cancel", 66, 8, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
// The folder that a copy, a move or a shadow goes to, or the text to find; the title names
// the operation.
const DialogTemplate kTargetDialog{WPS_DLG_TARGET, "", 100, 100, 240, 90,
                                   FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER,
                                   kTargetItems};

// The pages have no frame controls (the 0 after kPage), because they sit inside the notebook. All
// of them measure 260 by 150, so one notebook size suits them all.
const DialogTemplate kGeneralPage{WPS_DLG_GENERAL, "General", 0, 0, 260, 150, kPage, 0,
                                  kGeneralItems};
const DialogTemplate kFile1Page{WPS_DLG_FILE1, "File", 0, 0, 260, 150, kPage, 0, kFile1Items};
const DialogTemplate kFile2Page{WPS_DLG_FILE2, "File", 0, 0, 260, 150, kPage, 0, kFile2Items};
const DialogTemplate kFile3Page{WPS_DLG_FILE3, "File", 0, 0, 260, 150, kPage, 0, kFile3Items};
const DialogTemplate kIncludePage{WPS_DLG_INCLUDE, "Include", 0, 0, 260, 150, kPage, 0,
                                  kIncludeItems};
const DialogTemplate kSortPage{WPS_DLG_SORT, "Sort", 0, 0, 260, 150, kPage, 0, kSortItems};
const DialogTemplate kView1Page{WPS_DLG_VIEW1, "View", 0, 0, 260, 150, kPage, 0, kViewItems};
const DialogTemplate kView2Page{WPS_DLG_VIEW2, "View", 0, 0, 260, 150, kPage, 0, kViewItems};
const DialogTemplate kView3Page{WPS_DLG_VIEW3, "View", 0, 0, 260, 150, kPage, 0, kViewItems};

// An id is unique only within its type: the object icon and the pop-up menu are both 1. The type
// in the first column must match the kind of template the pointer leads to, and a template not
// listed here cannot be found through this table.
const ModuleResource kResources[] = {
    {RT_POINTER, WPS_ICON_OBJECT, &kObjectIcon},
    {RT_POINTER, WPS_ICON_FOLDER, &kFolderIcon},
    {RT_POINTER, WPS_ICON_DATAFILE, &kDataFileIcon},
    {RT_POINTER, WPS_ICON_SHADOW, &kShadowIcon},
    {RT_POINTER, WPS_ICON_PROGRAM, &kProgramIcon},
    {RT_POINTER, WPS_ICON_SHADOWMARK, &kShadowMark},
    {RT_POINTER, WPS_ICON_TEMPLATEMARK, &kTemplateMark},
    {RT_MENU, WPS_MENU_POPUP, &kPopupMenu},
    {RT_DIALOG, WPS_DLG_TARGET, &kTargetDialog},
    {RT_DIALOG, WPS_DLG_GENERAL, &kGeneralPage},
    {RT_DIALOG, WPS_DLG_FILE1, &kFile1Page},
    {RT_DIALOG, WPS_DLG_FILE2, &kFile2Page},
    {RT_DIALOG, WPS_DLG_FILE3, &kFile3Page},
    {RT_DIALOG, WPS_DLG_INCLUDE, &kIncludePage},
    {RT_DIALOG, WPS_DLG_SORT, &kSortPage},
    {RT_DIALOG, WPS_DLG_VIEW1, &kView1Page},
    {RT_DIALOG, WPS_DLG_VIEW2, &kView2Page},
    {RT_DIALOG, WPS_DLG_VIEW3, &kView3Page},
};

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be private to this source file.
const std::span<const ModuleResource> kWpsResources(kResources);

// The shell's values and structures, with the numbers they have on the platform: views,
// context-menu flags, object and class styles, delete confirmations and results, icons,
// content queries and the settings page description.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/pm/pmdef.h"

class WPObject;

// Views (wpOpen).
#define OPEN_UNKNOWN (-1)
#define OPEN_DEFAULT 0
#define OPEN_CONTENTS 1
#define OPEN_SETTINGS 2
#define OPEN_HELP 3
#define OPEN_RUNNING 4
#define OPEN_PROMPTDLG 5
#define OPEN_TREE 101
#define OPEN_DETAILS 102
#define OPEN_USER 0x6500

// Context menu flags (wpFilterPopupMenu).
#define CTXT_CRANOTHER 0x00000001L
#define CTXT_OPEN 0x00000002L
#define CTXT_WINDOW 0x00000004L
#define CTXT_SWITCHTO 0x00000008L
#define CTXT_CLOSE 0x00000010L
#define CTXT_PRINT 0x00000020L
#define CTXT_HELP 0x00000040L
#define CTXT_DELETE 0x00000080L
#define CTXT_COPY 0x00000100L
#define CTXT_MOVE 0x00000200L
#define CTXT_SHADOW 0x00000400L
#define CTXT_SETTINGS 0x00000800L
#define CTXT_ICON 0x00001000L
#define CTXT_TREE 0x00002000L
#define CTXT_DETAILS 0x00004000L
#define CTXT_FIND 0x00008000L
#define CTXT_SELECT 0x00010000L
#define CTXT_ARRANGE 0x00020000L
#define CTXT_SORT 0x00040000L
#define CTXT_SHUTDOWN 0x00080000L
#define CTXT_LOCKUP 0x00100000L
#define CTXT_PASTE 0x00200000L

// Object styles (wpQueryStyle, wpSetStyle).
#define OBJSTYLE_NOMOVE 0x00000002L
#define OBJSTYLE_NOLINK 0x00000004L
#define OBJSTYLE_NOCOPY 0x00000008L
#define OBJSTYLE_NOTDEFAULTICON 0x00000010L
#define OBJSTYLE_TEMPLATE 0x00000020L
#define OBJSTYLE_NODELETE 0x00000040L
#define OBJSTYLE_NOPRINT 0x00000080L
#define OBJSTYLE_NODRAG 0x00000100L
#define OBJSTYLE_NOTVISIBLE 0x00000200L
#define OBJSTYLE_NOSETTINGS 0x00000400L
#define OBJSTYLE_NORENAME 0x00000800L
#define OBJSTYLE_NODROP 0x00001000L

// Class styles (wpclsQueryStyle); a class's style becomes the style of its new objects,
// except the never-template bit, which only the class has.
#define CLSSTYLE_NEVERMOVE 0x00000002L
#define CLSSTYLE_NEVERLINK 0x00000004L
#define CLSSTYLE_NEVERCOPY 0x00000008L
#define CLSSTYLE_NEVERTEMPLATE 0x00000010L
#define CLSSTYLE_NEVERDELETE 0x00000040L
#define CLSSTYLE_NEVERPRINT 0x00000080L
#define CLSSTYLE_NEVERDRAG 0x00000100L
#define CLSSTYLE_NEVERVISIBLE 0x00000200L
#define CLSSTYLE_NEVERSETTINGS 0x00000400L
#define CLSSTYLE_NEVERRENAME 0x00000800L
#define CLSSTYLE_NEVERDROP 0x00001000L

// Delete confirmations and results (wpDelete).
#define CONFIRM_DELETE 0x0001
#define CONFIRM_DELETEFOLDER 0x0002
#define OK_DELETE 1
#define NO_DELETE 2
#define CANCEL_DELETE 3

// Icons (wpclsQueryIconData).
#define ICON_FILE 1
#define ICON_RESOURCE 2
#define ICON_DATA 3
#define ICON_CLEAR 4

struct ICONINFO {
  ULONG cb;
  ULONG fFormat;
  PSZ pszFileName;
  HMODULE hmod;
  ULONG resid;
  ULONG cbIconData;
  PVOID pIconData;
};
typedef ICONINFO* PICONINFO;
// The size of an ICONINFO as the platform counts it (32-bit pointers).
#define ICONINFO_SIZE 28

struct SIZEL {
  LONG cx;
  LONG cy;
};
typedef SIZEL* PSIZEL;

// Keys of the window state that the shell saves with objects. Under the class name
// "WPFolder" (beside 1 to 5 of the folder's pages): the place of the icon, tree and details
// view as the text "X Y CX CY" (the core's pixels, from the bottom left of the screen), the
// views that are open (a mask of WPS_VIEW_ bits) and, on the desktop, the DOS paths of the
// folders with open views, one a line, and the folders that the tree view shows expanded, one a
// line as their path from the folder ("." the folder itself). Under "WPObject": the place of
// the settings notebook.
// On the Templates folder, under "WPFolder": the classes of the class list found to take no
// template, one a line as "CLASS MODULE-FILE-IDENTITY", so that a start does not load their
// modules to ask again (a module file that changed is asked again).
#define WPS_KEY_ICONVIEWPLACE 6
#define WPS_KEY_TREEVIEWPLACE 7
#define WPS_KEY_DETAILSVIEWPLACE 8
#define WPS_KEY_OPENVIEWS 9
#define WPS_KEY_OPENFOLDERS 10
#define WPS_KEY_NOTEMPLATECLASSES 11
#define WPS_KEY_TREEVIEWEXPANDED 12
#define WPS_KEY_SETTINGSPLACE 1
#define WPS_VIEW_ICON 0x1
#define WPS_VIEW_TREE 0x2
#define WPS_VIEW_DETAILS 0x4

// Content queries (wpQueryContent).
#define QC_FIRST 0
#define QC_NEXT 1
#define QC_LAST 2

// A settings page as an object describes it to wpInsertSettingsPage.
struct PAGEINFO {
  ULONG cb;
  HWND hwndPage;
  PFNWP pfnwp;
  ULONG resid;
  PVOID pCreateParams;
  USHORT dlgid;
  USHORT usPageStyleFlags;
  USHORT usPageInsertFlags;
  USHORT usSettingsFlags;
  PSZ pszName;
  USHORT idDefaultHelpPanel;
  USHORT usReserved2;
  PSZ pszHelpLibraryName;
  USHORT* pHelpSubtable;
  HMODULE hmodHelpSubtable;
  ULONG ulPageInsertId;
};
typedef PAGEINFO* PPAGEINFO;

// The object of a container record that the shell inserted (the record's owner slot).
#define OBJECT_FROM_PREC(prec) ((WPObject*)PREC_OWNERSLOT(prec))

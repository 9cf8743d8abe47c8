// The window system's types, messages, styles, notification codes and constants, in one
// place, with the values they have on OS/2 Presentation Manager. A value that the platform
// does not define (an extension of this window system) is marked "extension" where it is
// defined, and chosen so that it collides with no other value of its kind.
#pragma once

#include "platform/dos/os2def.h"

#include <cstdint>

// ---------------------------------------------------------------------------------------
// Handles and parameters

typedef LHANDLE HWND;  // a 32-bit window handle; 0 is no window
typedef HWND* PHWND;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HPOINTER;
typedef LHANDLE HBITMAP;
typedef LHANDLE HSTR;  // a string handle of direct manipulation
typedef char* PCH;

typedef void* MPARAM;
typedef void* MRESULT;
typedef MRESULT (*PFNWP)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#define EXPENTRY
#define APIENTRY

#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// Packing and unpacking message parameters and results.
#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(hwnd) ((MPARAM)(std::uintptr_t)(HWND)(hwnd))
#define MPFROMCHAR(ch) ((MPARAM)(std::uintptr_t)(USHORT)(ch))
#define MPFROMSHORT(s) ((MPARAM)(std::uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) \
  ((MPARAM)(std::uintptr_t)((ULONG)(USHORT)(s1) | ((ULONG)(USHORT)(s2) << 16)))
#define MPFROMSH2CH(s, uch1, uch2)                                               \
  ((MPARAM)(std::uintptr_t)((ULONG)(USHORT)(s) | ((ULONG)(UCHAR)(uch1) << 16) | \
                            ((ULONG)(UCHAR)(uch2) << 24)))
#define MPFROMLONG(l) ((MPARAM)(std::uintptr_t)(ULONG)(l))

#define PVOIDFROMMP(mp) ((PVOID)(mp))
#define HWNDFROMMP(mp) ((HWND)(std::uintptr_t)(mp))
#define CHAR1FROMMP(mp) ((UCHAR)((std::uintptr_t)(mp)))
#define CHAR2FROMMP(mp) ((UCHAR)((std::uintptr_t)(mp) >> 8))
#define CHAR3FROMMP(mp) ((UCHAR)((std::uintptr_t)(mp) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)((std::uintptr_t)(mp) >> 24))
#define SHORT1FROMMP(mp) ((USHORT)(std::uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)((std::uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp) ((ULONG)(std::uintptr_t)(mp))

#define MRFROMP(p) ((MRESULT)(p))
#define MRFROMSHORT(s) ((MRESULT)(std::uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) \
  ((MRESULT)(std::uintptr_t)((ULONG)(USHORT)(s1) | ((ULONG)(USHORT)(s2) << 16)))
#define MRFROMLONG(l) ((MRESULT)(std::uintptr_t)(ULONG)(l))
#define PVOIDFROMMR(mr) ((PVOID)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(std::uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)((std::uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr) ((ULONG)(std::uintptr_t)(mr))

struct POINTL {
  LONG x;
  LONG y;
};
typedef POINTL* PPOINTL;

struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};
typedef RECTL* PRECTL;

// A window's position: x and y of its lower left corner in its parent, in pixels.
struct SWP {
  ULONG fl;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
  ULONG ulReserved1;
  ULONG ulReserved2;
};
typedef SWP* PSWP;

#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_NOREDRAW 0x0020
#define SWP_NOADJUST 0x0040
#define SWP_ACTIVATE 0x0080
#define SWP_DEACTIVATE 0x0100

// ---------------------------------------------------------------------------------------
// Window classes: the preregistered ones are numbered, as on the platform.

#define WC_FRAME ((PCSZ)0xffff0001L)
#define WC_COMBOBOX ((PCSZ)0xffff0002L)
#define WC_BUTTON ((PCSZ)0xffff0003L)
#define WC_MENU ((PCSZ)0xffff0004L)
#define WC_STATIC ((PCSZ)0xffff0005L)
#define WC_ENTRYFIELD ((PCSZ)0xffff0006L)
#define WC_LISTBOX ((PCSZ)0xffff0007L)
#define WC_SCROLLBAR ((PCSZ)0xffff0008L)
#define WC_TITLEBAR ((PCSZ)0xffff0009L)
#define WC_MLE ((PCSZ)0xffff000AL)
#define WC_CONTAINER ((PCSZ)0xffff0025L)
#define WC_NOTEBOOK ((PCSZ)0xffff0028L)

// Class styles of WinRegisterClass.
#define CS_MOVENOTIFY 0x00000001L
#define CS_SIZEREDRAW 0x00000004L
#define CS_HITTEST 0x00000008L
#define CS_PUBLIC 0x00000010L
#define CS_FRAME 0x00000020L
#define CS_CLIPCHILDREN 0x20000000L
#define CS_CLIPSIBLINGS 0x10000000L
#define CS_PARENTCLIP 0x08000000L
#define CS_SAVEBITS 0x04000000L
#define CS_SYNCPAINT 0x02000000L

// ---------------------------------------------------------------------------------------
// Window styles (high 16 bits) common to every class.

#define WS_VISIBLE 0x80000000L
#define WS_DISABLED 0x40000000L
#define WS_CLIPCHILDREN 0x20000000L
#define WS_CLIPSIBLINGS 0x10000000L
#define WS_PARENTCLIP 0x08000000L
#define WS_SAVEBITS 0x04000000L
#define WS_SYNCPAINT 0x02000000L
#define WS_MINIMIZED 0x01000000L
#define WS_MAXIMIZED 0x00800000L
#define WS_ANIMATE 0x00400000L
#define WS_GROUP 0x00010000L
#define WS_TABSTOP 0x00020000L
#define WS_MULTISELECT 0x00040000L

// WinQueryWindow relations.
#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5
#define QW_FRAMEOWNER 7

// Window words.
#define QWL_USER 0
#define QWS_ID (-1)
#define QWL_STYLE (-2)

// System values.
#define SV_CXSCREEN 20
#define SV_CYSCREEN 21
#define SV_CXPOINTER 39
#define SV_CYPOINTER 40
#define SV_CXICON 38
#define SV_CYICON 37

// Presentation parameters.
#define PP_FOREGROUNDCOLOR 1L
#define PP_BACKGROUNDCOLOR 3L
#define PP_FONTNAMESIZE 15L

// WinQueryPresParam: look at the window only, not at its parents.
#define QPF_NOINHERIT 0x0001

// ---------------------------------------------------------------------------------------
// Messages

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_ENABLE 0x0004
#define WM_SHOW 0x0005
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007
#define WM_ACTIVATE 0x000d
#define WM_SETFOCUS 0x000f
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_HELP 0x0022
#define WM_PAINT 0x0023
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002a
#define WM_CONTROL 0x0030
#define WM_INITMENU 0x0033
#define WM_MENUSELECT 0x0034
#define WM_MENUEND 0x0035
#define WM_INITDLG 0x003b
#define WM_CHAR 0x007a
#define WM_USER 0x1000

// Sources of WM_COMMAND, WM_SYSCOMMAND and WM_HELP (low 16 bits of the second parameter).
#define CMDSRC_OTHER 0
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3

// System commands.
#define SC_SIZE 0x8000
#define SC_MOVE 0x8001
#define SC_MINIMIZE 0x8002
#define SC_MAXIMIZE 0x8003
#define SC_CLOSE 0x8004
#define SC_RESTORE 0x8008

// Dialog results and ids.
#define DID_OK 1
#define DID_CANCEL 2
#define DID_ERROR 0xffff

// WM_CHAR: flags (low 16 bits of the first parameter) and virtual keys (high 16 bits of the
// second parameter).
#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_NEWLINE 0x08
#define VK_ESC 0x0f
#define VK_SPACE 0x10
#define VK_DELETE 0x1b
#define VK_ENTER 0x1e
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F10 0x29

// ---------------------------------------------------------------------------------------
// Frame windows

#define FID_SYSMENU 0x8002
#define FID_TITLEBAR 0x8003
#define FID_MINMAX 0x8004
#define FID_MENU 0x8005
#define FID_VERTSCROLL 0x8006
#define FID_HORZSCROLL 0x8007
#define FID_CLIENT 0x8008

#define FCF_TITLEBAR 0x00000001L
#define FCF_SYSMENU 0x00000002L
#define FCF_MENU 0x00000004L
#define FCF_SIZEBORDER 0x00000008L
#define FCF_MINBUTTON 0x00000010L
#define FCF_MAXBUTTON 0x00000020L
#define FCF_MINMAX 0x00000030L
#define FCF_VERTSCROLL 0x00000040L
#define FCF_HORZSCROLL 0x00000080L
#define FCF_DLGBORDER 0x00000100L
#define FCF_BORDER 0x00000200L
#define FCF_SHELLPOSITION 0x00000400L
#define FCF_TASKLIST 0x00000800L
#define FCF_ICON 0x00004000L
#define FCF_STANDARD 0x0000CC3FL

#define FS_ICON 0x00000001L
#define FS_ACCELTABLE 0x00000002L
#define FS_SHELLPOSITION 0x00000004L
#define FS_TASKLIST 0x00000008L
#define FS_NOBYTEALIGN 0x00000010L
#define FS_NOMOVEWITHOWNER 0x00000020L
#define FS_SYSMODAL 0x00000040L
#define FS_DLGBORDER 0x00000080L
#define FS_BORDER 0x00000100L
#define FS_SCREENALIGN 0x00000200L
#define FS_MOUSEALIGN 0x00000400L
#define FS_SIZEBORDER 0x00000800L

// ---------------------------------------------------------------------------------------
// Buttons

#define BS_PUSHBUTTON 0L
#define BS_CHECKBOX 1L
#define BS_AUTOCHECKBOX 2L
#define BS_RADIOBUTTON 3L
#define BS_AUTORADIOBUTTON 4L
#define BS_3STATE 5L
#define BS_AUTO3STATE 6L
#define BS_USERBUTTON 7L
#define BS_PRIMARYSTYLES 0x000fL
#define BS_HELP 0x0100L
#define BS_SYSCOMMAND 0x0200L
#define BS_DEFAULT 0x0400L
#define BS_NOPOINTERFOCUS 0x0800L
#define BS_NOBORDER 0x1000L
#define BS_NOCURSORSELECT 0x2000L
#define BS_AUTOSIZE 0x4000L

#define BM_CLICK 0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYHILITE 0x0122
#define BM_SETHILITE 0x0123
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125
#define BM_SETDEFAULT 0x0126

#define BN_CLICKED 1
#define BN_DBLCLICKED 2
#define BN_PAINT 3

// ---------------------------------------------------------------------------------------
// Static texts and group boxes

#define SS_TEXT 0x0001L
#define SS_GROUPBOX 0x0002L
#define SS_ICON 0x0003L
#define SS_BITMAP 0x0004L
#define SS_FGNDRECT 0x0005L
#define SS_AUTOSIZE 0x0040L

// The icon of an SS_ICON static: SM_SETHANDLE gives it a pointer (mp1), SM_QUERYHANDLE
// answers it.
#define SM_SETHANDLE 0x0100
#define SM_QUERYHANDLE 0x0101

#define DT_LEFT 0x0000
#define DT_CENTER 0x0100
#define DT_RIGHT 0x0200
#define DT_TOP 0x0000
#define DT_VCENTER 0x0400
#define DT_BOTTOM 0x0800
#define DT_MNEMONIC 0x2000
#define DT_WORDBREAK 0x4000

// ---------------------------------------------------------------------------------------
// Entry fields

#define ES_LEFT 0x00000000L
#define ES_CENTER 0x00000001L
#define ES_RIGHT 0x00000002L
#define ES_AUTOSCROLL 0x00000004L
#define ES_MARGIN 0x00000008L
#define ES_AUTOTAB 0x00000010L
#define ES_READONLY 0x00000020L
#define ES_COMMAND 0x00000040L
#define ES_UNREADABLE 0x00000080L

#define EM_QUERYCHANGED 0x0140
#define EM_SETTEXTLIMIT 0x0143

#define EN_SETFOCUS 0x0001
#define EN_KILLFOCUS 0x0002
#define EN_CHANGE 0x0004
#define EN_OVERFLOW 0x0020

// An entry field that no EM_SETTEXTLIMIT has limited holds this many characters (the
// platform's default; the name is this system's own).
#define ENTRYFIELD_DEFAULT_LIMIT 32

// ---------------------------------------------------------------------------------------
// Multi-line entry fields

#define MLS_WORDWRAP 0x00000001L
#define MLS_BORDER 0x00000002L
#define MLS_VSCROLL 0x00000004L
#define MLS_HSCROLL 0x00000008L
#define MLS_READONLY 0x00000010L
#define MLS_IGNORETAB 0x00000020L

#define MLM_SETTEXTLIMIT 0x01b0
#define MLM_QUERYTEXTLIMIT 0x01b1
#define MLM_SETREADONLY 0x01b8
#define MLM_QUERYREADONLY 0x01b9
#define MLM_QUERYCHANGED 0x01ba
#define MLM_QUERYLINECOUNT 0x01bc
#define MLM_QUERYTEXTLENGTH 0x01c0

#define MLN_OVERFLOW 0x0001
#define MLN_CHANGE 0x0007
#define MLN_SETFOCUS 0x0008
#define MLN_KILLFOCUS 0x0009

// ---------------------------------------------------------------------------------------
// List boxes

#define LS_MULTIPLESEL 0x00000001L
#define LS_OWNERDRAW 0x00000002L
#define LS_NOADJUSTPOS 0x00000004L
#define LS_HORZSCROLL 0x00000008L

#define LM_QUERYITEMCOUNT 0x0160
#define LM_INSERTITEM 0x0161
#define LM_SETTOPINDEX 0x0162
#define LM_DELETEITEM 0x0163
#define LM_SELECTITEM 0x0164
#define LM_QUERYSELECTION 0x0165
#define LM_SETITEMTEXT 0x0166
#define LM_QUERYITEMTEXTLENGTH 0x0167
#define LM_QUERYITEMTEXT 0x0168
#define LM_SETITEMHANDLE 0x0169
#define LM_QUERYITEMHANDLE 0x016a
#define LM_SEARCHSTRING 0x016b
#define LM_SETITEMHEIGHT 0x016c
#define LM_QUERYTOPINDEX 0x016d
#define LM_DELETEALL 0x016e

// LN_SELECT goes to the owner whenever an item becomes selected, by the user or by
// LM_SELECTITEM; taking a selection away (LM_SELECTITEM with FALSE) notifies nothing.
#define LN_SELECT 1
#define LN_SETFOCUS 2
#define LN_KILLFOCUS 3
#define LN_SCROLL 4
#define LN_ENTER 5

#define LIT_CURSOR (-4)
#define LIT_ERROR (-3)
#define LIT_MEMERROR (-2)
#define LIT_NONE (-1)
#define LIT_FIRST (-1)
#define LIT_END (-1)
#define LIT_SORTASCENDING (-2)
#define LIT_SORTDESCENDING (-3)

#define LSS_SUBSTRING 0x0001
#define LSS_PREFIX 0x0002
#define LSS_CASESENSITIVE 0x0004

// ---------------------------------------------------------------------------------------
// Menus

#define MS_ACTIONBAR 0x00000001L
#define MS_TITLEBUTTON 0x00000002L
#define MS_VERTICALFLIP 0x00000004L
#define MS_CONDITIONALCASCADE 0x00000040L

#define MIS_TEXT 0x0001
#define MIS_BITMAP 0x0002
#define MIS_SEPARATOR 0x0004
#define MIS_OWNERDRAW 0x0008
#define MIS_SUBMENU 0x0010
#define MIS_SYSCOMMAND 0x0040
#define MIS_HELP 0x0080
#define MIS_STATIC 0x0100
#define MIS_BREAK 0x0400

#define MIA_NODISMISS 0x0020
#define MIA_FRAMED 0x1000
#define MIA_CHECKED 0x2000
#define MIA_DISABLED 0x4000
#define MIA_HILITED 0x8000

#define MIT_END (-1)
#define MIT_NONE (-1)
#define MIT_MEMERROR (-1)
#define MIT_ERROR (-1)
#define MIT_FIRST (-2)
#define MIT_LAST (-3)

#define MM_INSERTITEM 0x0180
#define MM_DELETEITEM 0x0181
#define MM_QUERYITEM 0x0182
#define MM_SETITEM 0x0183
#define MM_QUERYITEMCOUNT 0x0184
#define MM_REMOVEITEM 0x0188
#define MM_QUERYITEMTEXT 0x018b
#define MM_QUERYITEMTEXTLENGTH 0x018c
#define MM_SETITEMTEXT 0x018e
#define MM_ITEMPOSITIONFROMID 0x018f
#define MM_ITEMIDFROMPOSITION 0x0190
#define MM_QUERYITEMATTR 0x0191
#define MM_SETITEMATTR 0x0192
#define MM_ISITEMVALID 0x0193

struct MENUITEM {
  SHORT iPosition;
  USHORT afStyle;
  USHORT afAttribute;
  USHORT id;
  HWND hwndSubMenu;
  ULONG hItem;
};
typedef MENUITEM* PMENUITEM;

// WinPopupMenu options.
#define PU_POSITIONONITEM 0x0001
#define PU_HCONSTRAIN 0x0002
#define PU_VCONSTRAIN 0x0004
#define PU_NONE 0x0000
#define PU_MOUSEBUTTON1 0x0040
#define PU_KEYBOARD 0x0200

// ---------------------------------------------------------------------------------------
// Settings notebook

#define BKS_BACKPAGESBR 0x00000001L
#define BKS_BACKPAGESBL 0x00000002L
#define BKS_BACKPAGESTR 0x00000004L
#define BKS_BACKPAGESTL 0x00000008L
#define BKS_MAJORTABRIGHT 0x00000010L
#define BKS_MAJORTABLEFT 0x00000020L
#define BKS_MAJORTABTOP 0x00000040L
#define BKS_MAJORTABBOTTOM 0x00000080L
#define BKS_SQUARETABS 0x00000000L
#define BKS_ROUNDEDTABS 0x00000100L
#define BKS_POLYGONTABS 0x00000200L
#define BKS_SOLIDBIND 0x00000000L
#define BKS_SPIRALBIND 0x00000400L
#define BKS_STATUSTEXTLEFT 0x00000000L
#define BKS_STATUSTEXTRIGHT 0x00001000L
#define BKS_STATUSTEXTCENTER 0x00002000L
#define BKS_TABTEXTLEFT 0x00000000L
#define BKS_TABTEXTRIGHT 0x00004000L
#define BKS_TABTEXTCENTER 0x00008000L

#define BKM_CALCPAGERECT 0x0353
#define BKM_DELETEPAGE 0x0354
#define BKM_INSERTPAGE 0x0355
#define BKM_QUERYPAGECOUNT 0x0358
#define BKM_QUERYPAGEID 0x0359
#define BKM_QUERYPAGEDATA 0x035a
#define BKM_QUERYPAGEWINDOWHWND 0x035b
#define BKM_QUERYTABTEXT 0x035d
#define BKM_SETPAGEDATA 0x035f
#define BKM_SETPAGEWINDOWHWND 0x0360
#define BKM_SETSTATUSLINETEXT 0x0361
#define BKM_SETTABTEXT 0x0363
#define BKM_TURNTOPAGE 0x0364
#define BKM_QUERYPAGESTYLE 0x0366
#define BKM_QUERYSTATUSLINETEXT 0x0367
// Extension: attaches a page whose dialog is created from a template the first time the
// page is shown (first parameter the page id, second a PBOOKPAGEDIALOG).
#define BKM_SETPAGEDIALOG 0x03f0

// Page styles (low 16 bits of BKM_INSERTPAGE's second parameter).
#define BKA_STATUSTEXTON 0x0001
#define BKA_MAJOR 0x0040
#define BKA_MINOR 0x0080
#define BKA_AUTOPAGESIZE 0x0100
#define BKA_END 0x0200

// Insertion orders (high 16 bits) and page queries.
#define BKA_LAST 0x0002
#define BKA_FIRST 0x0004
#define BKA_NEXT 0x0008
#define BKA_PREV 0x0010
#define BKA_TOP 0x0020

// BKM_DELETEPAGE.
#define BKA_SINGLE 0x0001
#define BKA_TAB 0x0002
#define BKA_ALL 0x0004

#define BKN_PAGESELECTED 130
#define BKN_NEWPAGESIZE 131
#define BKN_PAGEDELETED 133
#define BKN_PAGESELECTEDPENDING 134

struct PAGESELECTNOTIFY {
  HWND hwndBook;
  ULONG ulPageIdCur;
  ULONG ulPageIdNew;
};
typedef PAGESELECTNOTIFY* PPAGESELECTNOTIFY;

struct BOOKTEXT {
  PSZ pString;
  ULONG textLen;
};
typedef BOOKTEXT* PBOOKTEXT;

// Extension: a page created lazily from a dialog template (BKM_SETPAGEDIALOG). The dialog
// is loaded with the notebook as parent and owner and pCreateParams for WM_INITDLG.
struct BOOKPAGEDIALOG {
  ULONG cb;
  PFNWP pfnDlgProc;
  HMODULE hmod;
  ULONG idDlg;
  PVOID pCreateParams;
};
typedef BOOKPAGEDIALOG* PBOOKPAGEDIALOG;

// ---------------------------------------------------------------------------------------
// Container

#define CCS_EXTENDSEL 0x00000001L
#define CCS_MULTIPLESEL 0x00000002L
#define CCS_SINGLESEL 0x00000004L
#define CCS_AUTOPOSITION 0x00000008L
#define CCS_VERIFYPOINTERS 0x00000010L
#define CCS_READONLY 0x00000020L
#define CCS_MINIRECORDCORE 0x00000040L

#define CV_TEXT 0x00000001L
#define CV_NAME 0x00000002L
#define CV_ICON 0x00000004L
#define CV_DETAIL 0x00000008L
#define CV_FLOW 0x00000010L
#define CV_MINI 0x00000020L
#define CV_TREE 0x00000040L

#define CRA_SELECTED 0x00000001L
#define CRA_TARGET 0x00000002L
#define CRA_CURSORED 0x00000004L
#define CRA_INUSE 0x00000008L
#define CRA_EXPANDED 0x00000080L
#define CRA_COLLAPSED 0x00000100L

#define CM_ALLOCRECORD 0x0332
#define CM_FREERECORD 0x0337
#define CM_INSERTRECORD 0x033a
#define CM_INVALIDATERECORD 0x033c
#define CM_QUERYCNRINFO 0x033e
#define CM_QUERYRECORD 0x0341
#define CM_QUERYRECORDEMPHASIS 0x0342
#define CM_REMOVERECORD 0x0347
#define CM_SETCNRINFO 0x034a
#define CM_SETRECORDEMPHASIS 0x034b
#define CM_SORTRECORD 0x034c
#define CM_COLLAPSETREE 0x034f
#define CM_EXPANDTREE 0x0350
#define CM_QUERYRECORDINFO 0x0351

// CNRINFO fields that CM_SETCNRINFO sets.
#define CMA_PSORTRECORD 0x00000001L
#define CMA_PFIELDINFOLAST 0x00000002L
#define CMA_PFIELDINFOOBJECT 0x00000004L
#define CMA_CNRTITLE 0x00000008L
#define CMA_FLWINDOWATTR 0x00000010L
#define CMA_PTLORIGIN 0x00000020L
#define CMA_DELTA 0x00000040L
#define CMA_SLBITMAPORICON 0x00000080L
#define CMA_LINESPACING 0x00000100L
#define CMA_CXTREEINDENT 0x00000200L
#define CMA_CXTREELINE 0x00000400L

// Record order and relations (CM_INSERTRECORD, CM_QUERYRECORD).
#define CMA_PARENT 0x0001
#define CMA_FIRSTCHILD 0x0002
#define CMA_LASTCHILD 0x0004
#define CMA_FIRST 0x0010
#define CMA_LAST 0x0020
#define CMA_END 0x0040
#define CMA_PREV 0x0080
#define CMA_NEXT 0x0100
#define CMA_ITEMORDER 0x0001
// RECORDINSERT.zOrder.
#define CMA_TOP 0x0001
#define CMA_BOTTOM 0x0002
#define CMA_ZORDER 0x0008
// CM_REMOVERECORD.
#define CMA_FREE 0x0001
#define CMA_INVALIDATE 0x0004
// CM_QUERYRECORDEMPHASIS start.
#define CMA_FIRSTRECORD ((PRECORDCORE)CMA_FIRST)

#define CN_DRAGAFTER 101
#define CN_DRAGLEAVE 102
#define CN_DRAGOVER 103
#define CN_DROP 104
#define CN_ENTER 106
#define CN_EMPHASIS 108
#define CN_KILLFOCUS 109
#define CN_SETFOCUS 110
#define CN_COLLAPSETREE 115
#define CN_EXPANDTREE 116
#define CN_CONTEXTMENU 118

struct MINIRECORDCORE {
  ULONG cb;
  ULONG flRecordAttr;
  POINTL ptlIcon;
  MINIRECORDCORE* preccNextRecord;
  PSZ pszIcon;
  HPOINTER hptrIcon;
};
typedef MINIRECORDCORE* PMINIRECORDCORE;

struct TREEITEMDESC {
  HBITMAP hbmExpanded;
  HBITMAP hbmCollapsed;
  HPOINTER hptrExpanded;
  HPOINTER hptrCollapsed;
};
typedef TREEITEMDESC* PTREEITEMDESC;

struct RECORDCORE {
  ULONG cb;
  ULONG flRecordAttr;
  POINTL ptlIcon;
  RECORDCORE* preccNextRecord;
  PSZ pszIcon;
  HPOINTER hptrIcon;
  HPOINTER hptrMiniIcon;
  HBITMAP hbmBitmap;
  HBITMAP hbmMiniBitmap;
  PTREEITEMDESC pTreeItemDesc;
  PSZ pszText;
  PSZ pszName;
  PSZ pszTree;
};
typedef RECORDCORE* PRECORDCORE;

// Every record that CM_ALLOCRECORD gives is preceded by one pointer-sized slot that belongs
// to whoever owns the record (the shell keeps its object there). Extension.
#define PREC_OWNERSLOT(prec) (((PVOID*)(prec))[-1])

// The sort function of CNRINFO.pSortRecord and CM_SORTRECORD: negative when the first
// record sorts first.
typedef SHORT (*PFNCNRSORT)(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);

struct RECORDINSERT {
  ULONG cb;
  PRECORDCORE pRecordOrder;
  PRECORDCORE pRecordParent;
  ULONG fInvalidateRecord;
  ULONG zOrder;
  ULONG cRecordsInsert;
};
typedef RECORDINSERT* PRECORDINSERT;

struct CNRINFO {
  ULONG cb;
  PVOID pSortRecord;
  PVOID pFieldInfoLast;
  PVOID pFieldInfoObject;
  PSZ pszCnrTitle;
  ULONG flWindowAttr;
  POINTL ptlOrigin;
  ULONG cDelta;
  ULONG cRecords;
  POINTL slBitmapOrIcon;
  POINTL slTreeBitmapOrIcon;
  HBITMAP hbmExpanded;
  HBITMAP hbmCollapsed;
  HPOINTER hptrExpanded;
  HPOINTER hptrCollapsed;
  LONG cyLineSpacing;
  LONG cxTreeIndent;
  LONG cxTreeLine;
  ULONG cFields;
  LONG xVertSplitbar;
};
typedef CNRINFO* PCNRINFO;

struct NOTIFYRECORDENTER {
  HWND hwndCnr;
  ULONG fKey;
  PRECORDCORE pRecord;
};
typedef NOTIFYRECORDENTER* PNOTIFYRECORDENTER;

// Direct editing of a record's title: CM_OPENEDIT opens an entry field (id CID_CNREDIT) over
// the record, Enter takes what it holds, Escape puts it away. Taking a new text asks the
// owner with CN_REALLOCPSZ, which answers TRUE when the container is to copy the text into
// the buffer that *ppszText points to (cbText bytes, the owner's); CN_ENDEDIT follows
// whether the edit was taken or put away. Both carry a CNREDITDATA.
#define CM_OPENEDIT 0x034d
#define CM_CLOSEEDIT 0x034e
#define CN_REALLOCPSZ 112
#define CN_BEGINEDIT 113
#define CN_ENDEDIT 114
#define CID_CNREDIT 0x7ff0  // extension: the editor's id

struct CNREDITDATA {
  ULONG cb;
  HWND hwndCnr;
  PRECORDCORE pRecord;
  PVOID pFieldInfo;
  PSZ* ppszText;
  ULONG cbText;
  ULONG id;
};
typedef CNREDITDATA* PCNREDITDATA;

// The columns of the details view: a FIELDINFO for each, in a list the container keeps in
// order, each naming the type of its data (CFA_STRING a PSZ, CFA_ULONG a ULONG, CFA_DATE a
// CDATE, CFA_TIME a CTIME, CFA_BITMAPORICON an HPOINTER) and where it lies in a record
// (offStruct bytes from the record's start). The column's heading is pTitleData, its width
// cxWidth in pixels (0: as wide as it needs).
#define CFA_LEFT 0x00000001L
#define CFA_RIGHT 0x00000002L
#define CFA_CENTER 0x00000004L
#define CFA_INVISIBLE 0x00000040L
#define CFA_BITMAPORICON 0x00000100L
#define CFA_STRING 0x00000800L
#define CFA_DATE 0x00002000L
#define CFA_TIME 0x00004000L
#define CFA_ULONG 0x00020000L
#define CFA_TYPES (CFA_BITMAPORICON | CFA_STRING | CFA_DATE | CFA_TIME | CFA_ULONG)

#define CM_ALLOCDETAILFIELDINFO 0x0331
#define CM_FREEDETAILFIELDINFO 0x0336
#define CM_INSERTDETAILFIELDINFO 0x0339
#define CM_QUERYDETAILFIELDINFO 0x033f
#define CM_REMOVEDETAILFIELDINFO 0x0346

struct FIELDINFO {
  ULONG cb;
  ULONG flData;
  ULONG flTitle;
  PVOID pTitleData;
  ULONG offStruct;
  PVOID pUserData;
  FIELDINFO* pNextFieldInfo;
  ULONG cxWidth;
};
typedef FIELDINFO* PFIELDINFO;

struct FIELDINFOINSERT {
  ULONG cb;
  PFIELDINFO pFieldInfoOrder;  // CMA_FIRST, CMA_END or the column they go after
  ULONG fInvalidateFieldInfo;
  ULONG cFieldInfoInsert;
};
typedef FIELDINFOINSERT* PFIELDINFOINSERT;

struct CDATE {
  UCHAR day;
  UCHAR month;
  USHORT year;
};
struct CTIME {
  UCHAR hours;
  UCHAR minutes;
  UCHAR seconds;
  UCHAR ucReserved;
};

// ---------------------------------------------------------------------------------------
// Message boxes

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_RETRYCANCEL 0x0002
#define MB_ABORTRETRYIGNORE 0x0003
#define MB_YESNO 0x0004
#define MB_YESNOCANCEL 0x0005
#define MB_CANCEL 0x0006
#define MB_ENTER 0x0007
#define MB_ENTERCANCEL 0x0008
#define MB_NOICON 0x0000
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_ICONASTERISK 0x0030
#define MB_ICONHAND 0x0040
#define MB_QUERY MB_ICONQUESTION
#define MB_WARNING MB_ICONEXCLAMATION
#define MB_INFORMATION MB_ICONASTERISK
#define MB_CRITICAL MB_ICONHAND
#define MB_ERROR MB_ICONHAND
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_HELP 0x2000
#define MB_MOVEABLE 0x4000

#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_ABORT 3
#define MBID_RETRY 4
#define MBID_IGNORE 5
#define MBID_YES 6
#define MBID_NO 7
#define MBID_HELP 8
#define MBID_ENTER 9
#define MBID_ERROR 0xffff

// ---------------------------------------------------------------------------------------
// Pointers

#define SPTR_ARROW 1
#define SPTR_TEXT 2
#define SPTR_WAIT 3
#define SPTR_SIZE 4
#define SPTR_MOVE 5
#define SPTR_SIZENWSE 6
#define SPTR_SIZENESW 7
#define SPTR_SIZEWE 8
#define SPTR_SIZENS 9
#define SPTR_APPICON 10
#define SPTR_ICONINFORMATION 11
#define SPTR_ICONQUESTION 12
#define SPTR_ICONERROR 13
#define SPTR_ICONWARNING 14
#define SPTR_ILLEGAL 18
#define SPTR_FILE 19
#define SPTR_FOLDER 20
#define SPTR_MULTFILE 21
#define SPTR_PROGRAM 22

// ---------------------------------------------------------------------------------------
// Direct manipulation

#define DM_DROPHELP 0x032c
#define DM_DRAGLEAVE 0x032d
#define DM_DRAGOVER 0x032e
#define DM_DROP 0x032f

#define DOR_NODROP 0x0000
#define DOR_DROP 0x0001
#define DOR_NODROPOP 0x0002
#define DOR_NEVERDROP 0x0003

#define DO_COPYABLE 0x0001
#define DO_MOVEABLE 0x0002
#define DO_LINKABLE 0x0004
#define DO_COPY 0x0010
#define DO_LINK 0x0018
#define DO_MOVE 0x0020
#define DO_CREATE 0x0040
#define DO_DEFAULT 0xBFFE
#define DO_UNKNOWN 0xBFFF

#define DC_OPEN 0x0001
#define DC_REF 0x0002
#define DC_GROUP 0x0004
#define DC_CONTAINER 0x0008
#define DC_PREPARE 0x0010

// One dragged item. The item id carries a record pointer for object items, so it is as
// wide as a pointer here (on the original platform both were 32 bits).
struct DRAGITEM {
  HWND hwndItem;
  std::uintptr_t ulItemID;
  HSTR hstrType;
  HSTR hstrRMF;
  HSTR hstrContainerName;
  HSTR hstrSourceName;
  HSTR hstrTargetName;
  SHORT cxOffset;
  SHORT cyOffset;
  USHORT fsControl;
  USHORT fsSupportedOps;
};
typedef DRAGITEM* PDRAGITEM;

// The drag information; its cditem items follow it in the same allocation.
struct DRAGINFO {
  ULONG cbDraginfo;
  USHORT cbDragitem;
  USHORT usOperation;
  HWND hwndSource;
  SHORT xDrop;
  SHORT yDrop;
  USHORT cditem;
  USHORT usReserved;
};
typedef DRAGINFO* PDRAGINFO;

// The second parameter of CN_DRAGOVER and CN_DROP: the drag over a record (or none).
struct CNRDRAGINFO {
  PDRAGINFO pDragInfo;
  PRECORDCORE pRecord;
};
typedef CNRDRAGINFO* PCNRDRAGINFO;

// The window system's programming interface: windows, messages, dialogs, controls, menus,
// message boxes, pointers, direct manipulation, help and sessions.
//
// Every call runs on the one window core of the process; the driver installed there
// (platform/pm/driver.h) presents its windows. A modal call (WinDlgBox, WinProcessDlg,
// WinMessageBox) returns only once its window is dismissed.
#pragma once

#include "platform/pm/pmdef.h"

#include <vector>

struct IconTemplate;

// Anchor block and message queue. The window system has one of each per process.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

// Window classes and windows.
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                     LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
// A frame window with the controls of flCreateFlags and, when pszClientClass is given, a
// client window (FID_CLIENT) of that class.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Messages: WinSendMsg calls the window procedure at once; WinPostMsg queues the message,
// and the queue is dispatched after the input being handled (or the current modal step).
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Relations.
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);

// Text.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);

// Window words: QWL_USER holds a pointer; QWL_STYLE the style; QWS_ID the id.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);

// Position, visibility, enabled state, updates.
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG fl);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
// With FALSE the window's changes are kept from the driver; with TRUE the driver is told
// once about everything that changed meanwhile.
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);
// Dialog units to pixels (fCalcWindowCoords TRUE) or back.
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// The value of presentation parameter id1 (or, when it is not set, id2) of the window;
// returns the bytes copied and puts the id found into *pulId.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                        PVOID pbBuf, ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);

// Focus and activation. Exactly one window has the focus (HWND_DESKTOP when no other).
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
// Makes the window's top-level window active and brings it to the front, also when it is
// active already (a minimised one is restored).
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);

// Dialogs from templates in a module's resources (platform/pm/resources.h).
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Check state of a button in a dialog: sets it and gives the previous one, or queries it.
inline ULONG WinCheckButton(HWND hwndDlg, ULONG id, USHORT usCheckState) {
  return LONGFROMMR(WinSendDlgItemMsg(hwndDlg, id, BM_SETCHECK, MPFROMSHORT(usCheckState), MPVOID));
}
inline ULONG WinQueryButtonCheckstate(HWND hwndDlg, ULONG id) {
  return LONGFROMMR(WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, MPVOID, MPVOID));
}

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG idWindow, ULONG flStyle);
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);

// Menus.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);
// Extension: inserts the items of a menu template into a menu from position on (MIT_END
// appends), or into the submenu of item idSubmenu when that is not 0. TRUE when every item
// was inserted.
BOOL PmInsertMenuTemplate(HWND hwndMenu, SHORT position, HMODULE hmod, ULONG idMenu,
                          ULONG idSubmenu);

// Pointers.
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG lId, BOOL fCopy);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL WinDestroyPointer(HPOINTER hptr);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
HPOINTER WinQueryPointer(HWND hwndDesktop);
// Extension: the icon that a pointer loaded from a module (WinLoadPointer) shows, or null;
// drivers draw container records with it.
const IconTemplate* PmQueryPointerIcon(HPOINTER hptr);
// Extension: a new pointer that shows base's icon with overlay's icon drawn over it (the mark
// of a shadow or of a template), or 0 when either is not a pointer loaded from a module. An
// overlay on a pointer that has overlays already goes on top of them.
HPOINTER PmOverlayPointer(HPOINTER base, HPOINTER overlay);
// Extension: the icons drawn over a pointer's icon, bottom first; empty for a plain pointer.
std::vector<const IconTemplate*> PmQueryPointerOverlays(HPOINTER hptr);

// Direct manipulation.
PDRAGINFO DrgAllocDraginfo(ULONG cditem);
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
BOOL DrgAccessDraginfo(PDRAGINFO pdinfo);
ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo);
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i);
BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);
HSTR DrgAddStrHandle(PCSZ psz);
BOOL DrgDeleteStrHandle(HSTR hstr);
BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo);
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);
ULONG DrgQueryStrNameLen(HSTR hstr);
// Whether the item offers the rendering mechanism and format (null matches any).
BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt);
// Whether one of the item's types (comma separated) is pszType.
BOOL DrgVerifyType(PDRAGITEM pditem, PCSZ pszType);

// Extension: a help panel of a library, with its heading and text, shown by the driver.
// (Sessions reach the driver through DosStartSession.)
BOOL PmDisplayHelp(ULONG panel, PCSZ pszLibrary, PCSZ pszHeading = nullptr,
                   PCSZ pszText = nullptr);

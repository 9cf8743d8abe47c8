// The desktop's window: the question when it is closed, the end that Yes asks for, and
// bringing it back from other windows.
#include "platform/wps/desktopwindow.h"

#include "platform/pm/pmwin.h"
#include "platform/wps/pmui.h"
#include "platform/wps/shell.h"
#include "platform/wps/views.h"

namespace {

bool FolderView(const WpsView& view) { return view.view != OPEN_SETTINGS; }

// The desktop's folder view that stands for it: the first one open, or null.
WpsView* DesktopView(WpsShell& shell) {
  WPFolder* desktop = shell.desktop();
  for (WpsView* view : shell.views().all())
    if (view->object == desktop && FolderView(*view)) return view;
  return nullptr;
}

// Whether closing the view leaves the desktop without a window of its own.
bool LastDesktopView(WpsShell& shell, const WpsView& view) {
  if (!FolderView(view) || view.object != shell.desktop()) return false;
  for (WpsView* other : shell.views().all())
    if (other != &view && other->object == view.object && FolderView(*other)) return false;
  return true;
}

}  // namespace

void WpsCloseViewAsked(WpsShell& shell, const WpsView& view) {
  HWND frame = view.frame;
  if (!LastDesktopView(shell, view)) {
    WinDestroyWindow(frame);
    return;
  }
  ULONG answer = shell.ui().messageBox(kWpsEndQuestion, kWpsEndTitle,
                                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_MOVEABLE);
  // The views close after the input that asked, not inside the frame's own procedure.
  if (answer == MBID_YES) WinPostMsg(shell.shellWindow(), WM_WPS_END, MPVOID, MPVOID);
}

void WpsShell::endAsked() {
  views_.closeAll();
  runDeferredSaves();
  if (endHandler_) endHandler_();
}

HWND WpsShell::showDesktop() {
  if (WpsView* view = DesktopView(*this)) {
    WinSetActiveWindow(HWND_DESKTOP, view->frame);
    return view->frame;
  }
  WPFolder* folder = desktop();
  return folder != nullptr ? folder->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0) : NULLHANDLE;
}

/*
 * Passes the desktop as parent and owner, so callers need no window.
 */
#include "quillery/generate/messages.h"

#include "platform/pm/pmdef.h"
#include "platform/pm/pmwin.h"

void ShowCompileMessage(const char* text, const char* title) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, title, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

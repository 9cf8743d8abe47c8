// The settings notebook: pages in order, each with a style (major or minor tab, status line),
// tab and status texts, and a page window - given, or created from a dialog template the
// first time the page is shown.
#pragma once

#include "platform/pm/window.h"

#include <optional>
#include <string>
#include <vector>

namespace pm {

class Core;

struct NotebookPage {
  ULONG id = 0;
  USHORT style = 0;
  std::string tab;
  std::string status;
  HWND window = 0;
  ULONG data = 0;
  std::optional<BOOKPAGEDIALOG> dialog;  // a page created lazily from a template
};

struct NotebookState : ControlState {
  std::vector<NotebookPage> pages;
  ULONG current = 0;  // the page shown, 0 before the notebook is first shown
  ULONG nextId = 1;
  NotebookPage* find(ULONG id);
  LONG indexOf(ULONG id) const;
};

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Turns to a page: WM_ACTIVATE FALSE to the page left, the new page's window created if it
// is lazy and not yet there, shown, and WM_ACTIVATE TRUE to it.
bool turnToPage(HWND notebook, ULONG pageId);
// Shows the current page (the first one, when none is current) of every notebook that is
// showing within root.
void notebooksShown(Core& core, HWND root);

}  // namespace pm

// Entry fields (one line of text, cut at the text limit) and multi-line entry fields.
#pragma once

#include "platform/pm/window.h"

#include <string>

namespace pm {

struct EntryFieldState : ControlState {
  LONG limit = ENTRYFIELD_DEFAULT_LIMIT;
  mutable bool changed = false;
  void adjustText(std::string& text) const override;
  void textChanged(HWND hwnd) const override;
};

struct MleState : ControlState {
  LONG limit = 0x7fffffff;  // none until MLM_SETTEXTLIMIT
  mutable bool changed = false;
  void adjustText(std::string& text) const override;
  void textChanged(HWND hwnd) const override;
};

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT MleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// A static's icon, the pointer that SM_SETHANDLE gave it (0 for none).
struct StaticState : ControlState {
  HPOINTER icon = 0;
};

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Whether the text fits the field's limit as it is (typing cuts what does not).
bool fitsLimit(const Window& w, const std::string& text);
bool isReadOnly(const Window& w);

}  // namespace pm

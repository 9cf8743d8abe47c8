// What the shell needs of the person in front of it: message boxes (its confirmations and
// error reports) and help panels. The program passes the window system's implementation;
// tests pass their own to answer and to record.
#pragma once

#include "platform/dos/os2def.h"

#include <string>

class WpsShellUi {
 public:
  virtual ~WpsShellUi() = default;
  // Shows a modal message box (MB_ styles) and returns the MBID_ of the answer.
  virtual ULONG messageBox(const std::string& text, const std::string& title, ULONG style) = 0;
  // Shows a help panel of a library; heading and text are the panel's as the library has
  // them.
  virtual void helpPanel(ULONG panel, const std::string& library, const std::string& heading,
                         const std::string& text) = 0;
};

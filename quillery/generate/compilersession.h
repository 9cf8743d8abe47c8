// The session in which the command processor runs a compiler command: a child session in the
// foreground, in a window that opens maximised and stays open after the command ends.
#pragma once

#include <array>
#include <string>

#include "platform/dos/os2def.h"
#include "platform/dos/session.h"

class CompilerSession {
 public:
  static constexpr ULONG kObjectBufferSize = 4096;

  explicit CompilerSession(std::string command);
  CompilerSession(const CompilerSession&) = delete;
  CompilerSession& operator=(const CompilerSession&) = delete;

  // The start description: it points into this object.
  const STARTDATA& startData() const { return data_; }
  // Starts the session and returns at once; the return code of DosStartSession.
  APIRET start();

 private:
  std::string program_ = "\\os2\\cmd.exe";
  std::string command_;
  std::array<char, kObjectBufferSize> objectBuffer_{};
  STARTDATA data_{};
};

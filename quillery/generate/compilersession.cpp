/*
 * Describes a child session for the command processor and starts it. The constructor fills the
 * start structure with pointers to the object's own strings and buffer, so the object must stay
 * alive for start().
 */
#include "quillery/generate/compilersession.h"

#include <utility>

CompilerSession::CompilerSession(std::string command) : command_(std::move(command)) {
  data_.Length = 60;  // the whole structure, as laid out with 32-bit pointers
  data_.Related = SSF_RELATED_CHILD;
  data_.FgBg = SSF_FGBG_FORE;
  data_.TraceOpt = SSF_TRACEOPT_NONE;
  data_.PgmTitle = nullptr;
  // Neither string is changed after construction, so the pointers taken here and for PgmInputs
  // stay valid.
  data_.PgmName = program_.data();
  data_.PgmInputs = reinterpret_cast<PBYTE>(command_.data());
  data_.TermQ = nullptr;
  data_.Environment = nullptr;
  data_.InheritOpt = SSF_INHERTOPT_PARENT;
  data_.SessionType = SSF_TYPE_DEFAULT;
  data_.IconFile = nullptr;
  data_.PgmHandle = 0;
  data_.PgmControl = SSF_CONTROL_MAXIMIZE | SSF_CONTROL_NOAUTOCLOSE;
  data_.InitXPos = 60;
  data_.InitYPos = 60;
  data_.InitXSize = 0;
  data_.InitYSize = 0;
  data_.Reserved = 0;
  data_.ObjectBuffer = objectBuffer_.data();
  data_.ObjectBuffLen = kObjectBufferSize;
}

APIRET CompilerSession::start() {
  ULONG session = 0;
  PID process = 0;
  return DosStartSession(&data_, &session, &process);
}

// DosStartSession: the description is checked here and the start is the driver's;
// DosRunSession: a session's program run to its end with its output collected.
#include "platform/dos/session.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/cmd/hostprocess.h"
#include "platform/dos/environment.h"
#include "platform/dos/hostio.h"
#include "platform/dos/path.h"

namespace {

// Atomic because the driver may replace the handler while another thread starts a session; null,
// the initial value, means that no session can start.
std::atomic<DosSessionHandler> sessionHandler{nullptr};
// Holds the last id given out; incrementing before use makes the first id 1.
std::atomic<ULONG> lastSessionId{0};

// The lengths that a description may have: up to TermQ, InheritOpt, SessionType, InitYSize,
// and the whole structure, counted with 32-bit pointers.
constexpr std::array<USHORT, 5> kLengths = {24, 30, 32, 50, 60};
constexpr USHORT kFullLength = 60;

// Where each field ends in that layout; a field that ends beyond Length is not given.
enum FieldEnd : USHORT {
  // Offsets count 4 bytes for a pointer: four USHORTs take 8, the five pointers from PgmTitle to
  // Environment 20 more, hence 28.
  kEndEnvironment = 28,
  kEndInheritOpt = 30,
  kEndSessionType = 32,
  kEndPgmControl = 42,
  kEndObjectBuffLen = 60,
};

// SSF_CONTROL_VISIBLE is 0 and so needs no place in the mask.
constexpr ULONG kControlFlags = SSF_CONTROL_INVISIBLE | SSF_CONTROL_MAXIMIZE |
                                SSF_CONTROL_MINIMIZE | SSF_CONTROL_NOAUTOCLOSE |
                                SSF_CONTROL_SETPOS;

bool ValidLength(USHORT length) {
  // With 64-bit pointers the native structure is larger than 60 bytes, so its size is accepted
  // besides the table.
  if (length == sizeof(STARTDATA)) return true;
  for (USHORT valid : kLengths)
    if (length == valid) return true;
  return false;
}

// Tells the caller which name failed, as far as the buffer holds it.
void ReportObject(const STARTDATA& data, USHORT length, PCSZ name) {
  // A zero ObjectBuffLen must stop here, since the subtraction below would wrap around to a huge
  // size.
  if (length < kEndObjectBuffLen || !data.ObjectBuffer || data.ObjectBuffLen == 0) return;
  // One byte stays free for the terminator: a buffer of 8 takes at most 7 characters of the name.
  std::size_t size = std::min<std::size_t>(std::strlen(name), data.ObjectBuffLen - 1);
  std::memcpy(data.ObjectBuffer, name, size);
  data.ObjectBuffer[size] = '\0';
}

APIRET ResolveProgram(PCSZ name, std::string* hostPath) {
  if (!name || !*name) return ERROR_FILE_NOT_FOUND;
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(name, &resolved);
  if (rc != NO_ERROR) return rc;
  // A missing file in an existing directory is told apart from a missing directory.
  if (!resolved.exists) return resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  if (resolved.isDirectory) return ERROR_ACCESS_DENIED;
  *hostPath = resolved.hostPath;
  return NO_ERROR;
}

// Cuts at each LF and drops one CR before it: "a\r\n\nb" gives "a", "" and "b". A final LF adds no
// empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    // The test against start keeps an empty line from looking at the character before it.
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

}  // namespace

DosSessionHandler DosSetSessionHandler(DosSessionHandler handler) {
  return sessionHandler.exchange(handler);
}

APIRET DosStartSession(PSTARTDATA startData, PULONG idSession, PPID pid) {
  if (!startData || !ValidLength(startData->Length)) return ERROR_INVALID_PARAMETER;
  const STARTDATA& data = *startData;
  // The native size is turned into 60 so that the comparisons with the 32-bit offsets hold for
  // both layouts.
  const USHORT length = data.Length == sizeof(STARTDATA) ? kFullLength : data.Length;
  // Yields zero for a field beyond Length: with 30, InheritOpt counts (30 >= 30) but SessionType,
  // ending at 32, is taken as 0.
  auto given = [length](auto value, USHORT end) { return length >= end ? value : decltype(value){}; };

  const ULONG inheritOpt = given(data.InheritOpt, kEndInheritOpt);
  const ULONG sessionType = given(data.SessionType, kEndSessionType);
  const ULONG control = given(data.PgmControl, kEndPgmControl);
  // Related, FgBg and TraceOpt lie within the shortest accepted length, so they are used directly.
  if (data.Related > SSF_RELATED_CHILD || data.FgBg > SSF_FGBG_BACK ||
      data.TraceOpt > SSF_TRACEOPT_TRACEALL || inheritOpt > SSF_INHERTOPT_PARENT ||
      sessionType > SSF_TYPE_VDD || (control & ~kControlFlags) != 0)
    return ERROR_INVALID_PARAMETER;
  if (data.TermQ || given(data.Environment, kEndEnvironment)) return ERROR_NOT_SUPPORTED;

  DosSession session;
  // Resolved before the handler is looked up, so a bad name is reported even when no driver is
  // installed.
  APIRET rc = ResolveProgram(data.PgmName, &session.hostProgram);
  if (rc != NO_ERROR) {
    ReportObject(data, length, data.PgmName ? data.PgmName : "");
    return rc;
  }
  // Loaded once, so the pointer tested is the one called even if another thread replaces the
  // handler in between.
  DosSessionHandler handler = sessionHandler.load();
  if (!handler) return ERROR_NOT_SUPPORTED;

  session.program = data.PgmName;
  if (data.PgmInputs) session.inputs = reinterpret_cast<const char*>(data.PgmInputs);
  if (data.PgmTitle) session.title = data.PgmTitle;
  session.related = data.Related == SSF_RELATED_CHILD;
  session.background = data.FgBg == SSF_FGBG_BACK;
  session.control = control;
  // Taken only after all checks have passed; a start that the handler refuses still uses up its
  // number.
  session.id = ++lastSessionId;
  PID started = 0;
  rc = handler(session, &started);
  // On failure the caller's idSession and pid stay untouched.
  if (rc != NO_ERROR) return rc;
  if (idSession) *idSession = session.id;
  if (pid) *pid = started;
  return NO_ERROR;
}

DosSessionRun DosRunSession(PCSZ program, PCSZ inputs, std::chrono::milliseconds timeLimit) {
  DosSessionRun run;
  std::string hostPath;
  run.rc = ResolveProgram(program, &hostPath);
  if (run.rc != NO_ERROR) return run;
  cmd::HostCommand command{hostPath,
                           {program, inputs ? inputs : ""},
                           cmd::ChildEnvironment(DosEnvironmentList()),
                           cmd::CurrentHostDirectory()};
  cmd::HostOutcome outcome = cmd::RunHostProcessCaptured(command, timeLimit);
  if (outcome.startError != 0) {
    run.rc = outcome.startError == ENOEXEC ? ERROR_BAD_EXE_FORMAT
                                           : DosErrorFromErrno(outcome.startError);
    return run;
  }
  // A run that hits the time limit still returns NO_ERROR in rc, so callers must look at timedOut
  // as well.
  run.status = outcome.status;
  run.timedOut = outcome.timedOut;
  run.output = Lines(outcome.output);
  return run;
}

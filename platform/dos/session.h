// Sessions. DosStartSession checks a start description and hands it to the handler that the
// window system's driver installed (which opens a terminal window, or writes the null
// driver's journal), and returns at once. DosRunSession runs a session's program to its end
// as a host process and collects what it printed, for a driver that shows it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/dos/os2def.h"

typedef ULONG PID;
typedef PID* PPID;

#define SSF_RELATED_INDEPENDENT 0
#define SSF_RELATED_CHILD 1

#define SSF_FGBG_FORE 0
#define SSF_FGBG_BACK 1

#define SSF_TRACEOPT_NONE 0
#define SSF_TRACEOPT_TRACE 1
#define SSF_TRACEOPT_TRACEALL 2

#define SSF_INHERTOPT_SHELL 0
#define SSF_INHERTOPT_PARENT 1

#define SSF_TYPE_DEFAULT 0
#define SSF_TYPE_FULLSCREEN 1
#define SSF_TYPE_WINDOWABLEVIO 2
#define SSF_TYPE_PM 3
#define SSF_TYPE_VDM 4
#define SSF_TYPE_GROUP 5
#define SSF_TYPE_DLL 6
#define SSF_TYPE_WINDOWEDVDM 7
#define SSF_TYPE_PDD 8
#define SSF_TYPE_VDD 9

#define SSF_CONTROL_VISIBLE 0x0000
#define SSF_CONTROL_INVISIBLE 0x0001
#define SSF_CONTROL_MAXIMIZE 0x0002
#define SSF_CONTROL_MINIMIZE 0x0004
#define SSF_CONTROL_NOAUTOCLOSE 0x0008
#define SSF_CONTROL_SETPOS 0x8000

// The start description. Length counts the bytes of the fields given, as laid out with
// 32-bit pointers: 24 (up to TermQ), 30, 32, 50 or 60 (the whole structure); fields beyond it
// are taken as 0. sizeof(STARTDATA) is accepted for the whole structure as well.
typedef struct _STARTDATA {
  USHORT Length;
  USHORT Related;
  USHORT FgBg;
  USHORT TraceOpt;
  PSZ PgmTitle;
  PSZ PgmName;
  PBYTE PgmInputs;
  PBYTE TermQ;
  PBYTE Environment;
  USHORT InheritOpt;
  USHORT SessionType;
  PSZ IconFile;
  ULONG PgmHandle;
  USHORT PgmControl;
  USHORT InitXPos;
  USHORT InitYPos;
  USHORT InitXSize;
  USHORT InitYSize;
  USHORT Reserved;
  PSZ ObjectBuffer;
  ULONG ObjectBuffLen;
} STARTDATA, *PSTARTDATA;

// A checked start description, as the handler gets it.
struct DosSession {
  ULONG id = 0;
  std::string program;      // PgmName as given ("\os2\cmd.exe")
  std::string hostProgram;  // the host file it resolved to
  std::string inputs;       // PgmInputs; empty when none
  std::string title;        // PgmTitle; empty for the default title
  bool related = false;     // SSF_RELATED_CHILD
  bool background = false;  // SSF_FGBG_BACK
  ULONG control = 0;        // PgmControl: SSF_CONTROL_ flags
};

// Starts the session and returns at once; the program's process id, when there is one, goes
// to *pid. A return code other than NO_ERROR fails the start.
typedef APIRET (*DosSessionHandler)(const DosSession& session, PID* pid);

// Installs the handler and returns the one it replaces; without one no session starts.
DosSessionHandler DosSetSessionHandler(DosSessionHandler handler);

// Checks the description and hands it to the handler. Errors: ERROR_INVALID_PARAMETER for a
// null description, a Length that is no length of the structure, or an option value out of
// range (Related, FgBg, TraceOpt, InheritOpt, SessionType, PgmControl); ERROR_NOT_SUPPORTED
// for a notice queue (TermQ) or an environment block of its own, which this platform does not
// offer, and when no handler is installed; for a PgmName that is missing or does not resolve
// to an existing file the path errors of DosResolvePath, ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND (ERROR_ACCESS_DENIED for a directory), and PgmName goes to
// ObjectBuffer as far as it fits; the handler's own return code. On success the new session's
// id goes to *idSession (ids count up from 1) and the handler's process id (0 without one) to
// *pid; either pointer may be null.
APIRET DosStartSession(PSTARTDATA startData, PULONG idSession, PPID pid);

struct DosSessionRun {
  APIRET rc = NO_ERROR;  // the path errors of the program, or ERROR_BAD_EXE_FORMAT and other
                         // start failures: the program did not run
  int status = 0;        // its exit status, or 128 + the signal that ended it
  bool timedOut = false; // killed at the time limit
  std::vector<std::string> output;  // the lines it printed to standard output and error
};

// Runs program (a DOS path) as a host process with argv = { program, inputs }: the program
// splits its parameter line itself, as CMD.EXE does. Its environment is the DOS environment
// with the drive map in CLASSWRIGHT_DRIVES, its standard input is empty, and its working
// directory is the current DOS directory. Waits for the end of the program and of everything
// it started, at most timeLimit, after which all of them are killed. Output lines lose their
// line end (LF or CR LF); a last line without one is kept.
DosSessionRun DosRunSession(PCSZ program, PCSZ inputs,
                            std::chrono::milliseconds timeLimit = std::chrono::seconds(60));

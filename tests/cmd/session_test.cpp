// DosStartSession's checks and hand-off, DosRunSession, and the installed command processor.
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstring>

#include "tests/cmd/cmd_fixture.h"

namespace {

using Output = std::vector<std::string>;

// What the test handler was given.
struct Handed {
  // Lets a test show that a refused start did not get as far as the handler.
  int calls = 0;
  DosSession session;
  // What RecordSession returns; a test sets an error here to make the handler fail.
  APIRET answer = NO_ERROR;
};
// Global because the handler is a plain function and cannot reach the fixture. SetUp resets it
// before each test.
Handed handed;

// Keeps a copy of the session for the checks and starts nothing. The process id is a fixed number
// that the tests can recognise.
APIRET RecordSession(const DosSession& session, PID* pid) {
  ++handed.calls;
  handed.session = session;
  *pid = 4242;
  return handed.answer;
}

class SessionTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    handed = Handed{};
    // The earlier handler is kept so that TearDown can put it back, even after a test has removed
    // the handler altogether.
    previous_ = DosSetSessionHandler(&RecordSession);
  }
  void TearDown() override {
    DosSetSessionHandler(previous_);
    CmdTest::TearDown();
  }

  // The description that a compile gives.
  STARTDATA Compile(PCSZ inputs) {
    // Zeroed, so the fields not set below, such as the title, the queue and the environment, are
    // null.
    STARTDATA data = {};
    data.Length = 60;
    data.Related = SSF_RELATED_CHILD;
    data.FgBg = SSF_FGBG_FORE;
    data.TraceOpt = SSF_TRACEOPT_NONE;
    data.PgmName = const_cast<PSZ>("\\os2\\cmd.exe");
    // Points into the caller's text, which must therefore outlive the use of the description.
    data.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>(inputs));
    data.InheritOpt = SSF_INHERTOPT_PARENT;
    data.SessionType = SSF_TYPE_DEFAULT;
    data.PgmControl = SSF_CONTROL_MAXIMIZE | SSF_CONTROL_NOAUTOCLOSE;
    data.InitXPos = 60;
    data.InitYPos = 60;
    // Receives the program name when the program cannot be found or used.
    data.ObjectBuffer = objectBuffer_;
    data.ObjectBuffLen = sizeof objectBuffer_;
    return data;
  }

  char objectBuffer_[4096] = {};
  DosSessionHandler previous_ = nullptr;
};

TEST_F(SessionTest, HandsTheCheckedDescriptionToTheHandler) {
  // Long enough to show that the parameter line is handed over uncut.
  const std::string inputs = "/c SET SMINCLUDE=" + std::string(1600, 'i') + " & echo x";
  STARTDATA data = Compile(inputs.c_str());
  data.PgmTitle = const_cast<PSZ>("Compiling");
  ULONG id = 0;
  PID pid = 0;
  ASSERT_EQ(DosStartSession(&data, &id, &pid), NO_ERROR);
  EXPECT_EQ(handed.calls, 1);
  EXPECT_EQ(handed.session.program, "\\os2\\cmd.exe");
  EXPECT_EQ(handed.session.hostProgram, std::filesystem::canonical(c_ / "OS2" / "CMD.EXE"));
  EXPECT_EQ(handed.session.inputs, inputs);
  EXPECT_EQ(handed.session.title, "Compiling");
  EXPECT_TRUE(handed.session.related);
  EXPECT_FALSE(handed.session.background);
  // The maximize and no-auto-close bits together, 2 + 8.
  EXPECT_EQ(handed.session.control, 10u);
  EXPECT_EQ(handed.session.id, id);
  EXPECT_EQ(pid, 4242u);

  // Each start has an id of its own; the outputs may be left out; the full size is a length.
  ULONG next = 0;
  // Accepted besides the 60 that Compile sets.
  data.Length = sizeof(STARTDATA);
  ASSERT_EQ(DosStartSession(&data, &next, nullptr), NO_ERROR);
  EXPECT_EQ(next, id + 1);
  ASSERT_EQ(DosStartSession(&data, nullptr, nullptr), NO_ERROR);

  // A short description leaves the later fields out, whatever they hold.
  data.Length = 24;
  // An environment and the control bit 0x10 are refused in a full description, as the next test
  // shows. With a length of 24 they are not looked at, and the control arrives as 0.
  data.Environment = reinterpret_cast<PBYTE>(objectBuffer_);
  data.SessionType = 77;
  data.PgmControl = 0xffff;
  ASSERT_EQ(DosStartSession(&data, &id, &pid), NO_ERROR);
  EXPECT_EQ(handed.session.control, 0u);
}

// Each case spoils one thing in a description that is otherwise valid, so the error can be traced
// to that change.
TEST_F(SessionTest, RefusesBadDescriptionsWithoutStarting) {
  // Gives the lookup an existing directory without the program, which sets a missing file apart
  // from a missing directory. It also serves as the directory that is named as a program.
  std::filesystem::create_directories(c_ / "SOM");
  struct Case {
    const char* what;
    void (*change)(STARTDATA&);
    APIRET rc;
  } cases[] = {
      {"length 0", [](STARTDATA& d) { d.Length = 0; }, ERROR_INVALID_PARAMETER},
      {"length 59", [](STARTDATA& d) { d.Length = 59; }, ERROR_INVALID_PARAMETER},
      {"related 2", [](STARTDATA& d) { d.Related = 2; }, ERROR_INVALID_PARAMETER},
      {"fgbg 2", [](STARTDATA& d) { d.FgBg = 2; }, ERROR_INVALID_PARAMETER},
      {"traceopt 3", [](STARTDATA& d) { d.TraceOpt = 3; }, ERROR_INVALID_PARAMETER},
      {"inheritopt 2", [](STARTDATA& d) { d.InheritOpt = 2; }, ERROR_INVALID_PARAMETER},
      {"type 10", [](STARTDATA& d) { d.SessionType = 10; }, ERROR_INVALID_PARAMETER},
      {"control 0x10", [](STARTDATA& d) { d.PgmControl = 0x10; }, ERROR_INVALID_PARAMETER},
      {"notice queue", [](STARTDATA& d) { d.TermQ = reinterpret_cast<PBYTE>(d.PgmName); },
       ERROR_NOT_SUPPORTED},
      {"environment", [](STARTDATA& d) { d.Environment = reinterpret_cast<PBYTE>(d.PgmName); },
       ERROR_NOT_SUPPORTED},
      {"no program", [](STARTDATA& d) { d.PgmName = nullptr; }, ERROR_FILE_NOT_FOUND},
      {"missing program", [](STARTDATA& d) { d.PgmName = const_cast<PSZ>("\\SOM\\SC.EXE"); },
       ERROR_FILE_NOT_FOUND},
      {"missing directory",
       [](STARTDATA& d) { d.PgmName = const_cast<PSZ>("\\NODIR\\SC.EXE"); },
       ERROR_PATH_NOT_FOUND},
      {"directory", [](STARTDATA& d) { d.PgmName = const_cast<PSZ>("C:\\SOM"); },
       ERROR_ACCESS_DENIED},
      {"unmapped drive", [](STARTDATA& d) { d.PgmName = const_cast<PSZ>("Q:\\CMD.EXE"); },
       ERROR_INVALID_DRIVE},
  };
  for (const Case& c : cases) {
    STARTDATA data = Compile("/c echo x");
    c.change(data);
    // Cleared so that a name left by the case before cannot satisfy the check.
    std::memset(objectBuffer_, 0, sizeof objectBuffer_);
    // A value to recognise: a refused start must leave the caller's id as it was.
    ULONG id = 99;
    EXPECT_EQ(DosStartSession(&data, &id, nullptr), c.rc) << c.what;
    EXPECT_EQ(id, 99u) << c.what;
    // The two excepted errors concern the description itself. The others come from looking up the
    // program and leave its name in the buffer as it was given, or an empty text for a null name.
    if (c.rc != ERROR_INVALID_PARAMETER && c.rc != ERROR_NOT_SUPPORTED) {
      EXPECT_STREQ(objectBuffer_, data.PgmName ? data.PgmName : "") << c.what;
    }
  }
  EXPECT_EQ(DosStartSession(nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(handed.calls, 0);

  // The name that failed is cut to the buffer.
  STARTDATA data = Compile("");
  data.PgmName = const_cast<PSZ>("\\SOM\\SC.EXE");
  // Five bytes hold four characters and the closing null, hence "\SOM".
  data.ObjectBuffLen = 5;
  EXPECT_EQ(DosStartSession(&data, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(objectBuffer_, "\\SOM");
}

// The handler's own error is passed on unchanged, and the id is written in neither failure.
TEST_F(SessionTest, FailsWithoutAHandlerOrWhenTheHandlerFails) {
  STARTDATA data = Compile("/c echo x");
  ULONG id = 99;
  handed.answer = ERROR_NOT_ENOUGH_MEMORY;
  EXPECT_EQ(DosStartSession(&data, &id, nullptr), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(id, 99u);
  DosSetSessionHandler(nullptr);
  EXPECT_EQ(DosStartSession(&data, &id, nullptr), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(id, 99u);
  // Still 1: the second start found no handler to call.
  EXPECT_EQ(handed.calls, 1);
}

TEST_F(SessionTest, RunCollectsOutputLinesAndStatus) {
  DosSessionRun run = DosRunSession("\\PROBE.EXE", "lines");
  EXPECT_EQ(run.rc, NO_ERROR);
  // CR LF, LF and a missing line end each close a line, and none of them is kept in the text.
  EXPECT_EQ(run.output, (Output{"one", "two", "three"}));

  // The parameter line arrives as one argument; the program splits it itself.
  run = DosRunSession("c:\\probe.exe", "a  \"b c\" & d");
  EXPECT_EQ(Lines(run.output, "argument "), Output{"1: a  \"b c\" & d"});

  EXPECT_EQ(DosRunSession("\\OS2\\CMD.EXE", "/c c:\\probe status 9").status, 9);
  EXPECT_EQ(DosRunSession("\\NOSUCH.EXE", "").rc, ERROR_FILE_NOT_FOUND);
  WriteHost(c_ / "OS2PROG.EXE", "MZ\x90");
  // Executable, so the error is about the format of the file and not about permission.
  std::filesystem::permissions(c_ / "OS2PROG.EXE", std::filesystem::perms::owner_all);
  EXPECT_EQ(DosRunSession("\\OS2PROG.EXE", "").rc, ERROR_BAD_EXE_FORMAT);
}

TEST_F(SessionTest, RunEndsEverythingAtTheTimeLimit) {
  for (const char* program : {"\\PROBE.EXE", "\\OS2\\CMD.EXE"}) {
    // In the second case the sleeper is a child of the processor, so the time limit has to end
    // more than the process that was started.
    PCSZ inputs = program[1] == 'P' ? "sleep" : "/c echo waiting & c:\\probe sleep";
    auto begin = std::chrono::steady_clock::now();
    DosSessionRun run = DosRunSession(program, inputs, std::chrono::milliseconds(500));
    auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_TRUE(run.timedOut) << program;
    // A process ended by a signal reports 128 plus its number, here 137.
    EXPECT_EQ(run.status, 128 + SIGKILL) << program;
    // Far above the limit of half a second to allow for a slow machine, but well below the minute
    // that the probe sleeps.
    EXPECT_LT(took, std::chrono::seconds(10)) << program;
  }
}

TEST_F(SessionTest, InstallsTheCommandProcessorOnce) {
  const std::filesystem::path installed = c_ / "OS2" / "CMD.EXE";
  struct stat before {};
  // SetUp has already installed the processor, so the call below is the second installation.
  ASSERT_EQ(::stat(installed.c_str(), &before), 0);
  EXPECT_TRUE(before.st_mode & S_IXUSR);
  ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
  struct stat same {};
  ASSERT_EQ(::stat(installed.c_str(), &same), 0);
  // An equal inode number shows that the file was not replaced by a new copy.
  EXPECT_EQ(same.st_ino, before.st_ino);  // unchanged bytes are left in place

  WriteHost(installed, "an older processor");
  ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
  EXPECT_EQ(ReadHost(installed), ReadHost(CMD_PROGRAM));
  // No temporary file may remain beside the new copy.
  EXPECT_EQ(HostNames(c_ / "OS2"), Output{"CMD.EXE"});
  EXPECT_EQ(DosInstallCommandProcessor((base_ / "missing").string()), ERROR_FILE_NOT_FOUND);
}

}  // namespace

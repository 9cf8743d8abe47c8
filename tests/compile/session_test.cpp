// The terminal driver of `classwright compile`: a session runs in the foreground with the
// compile's line handed over whole, its output on the driver's descriptor and the command
// processor's status report taken; a message box is one line.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <sstream>

#include "apps/classwright/compile/terminal_driver.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "tests/cmd/cmd_fixture.h"

namespace {

using Output = std::vector<std::string>;

class TerminalDriverTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    // The status report files go to a directory of the test, to see that none stays.
    std::filesystem::create_directories(temporary());
    ::setenv("TMPDIR", temporary().c_str(), 1);
    fd_ = ::open((base_ / "output").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd_, 0);
    driver_ = std::make_unique<compile::TerminalDriver>(messages_, fd_);
    pm::Core::get().setDriver(driver_.get());
  }

  void TearDown() override {
    pm::Core::get().reset();
    pm::Core::get().setDriver(nullptr);
    ::close(fd_);
    ::unsetenv("TMPDIR");
    CmdTest::TearDown();
  }

  std::filesystem::path temporary() const { return base_ / "tmp"; }

  // Starts \os2\cmd.exe on the line as a compile does, and gives the one session that ran.
  compile::ForegroundRun Start(const std::string& line) {
    STARTDATA data = {};
    data.Length = 24;
    data.Related = SSF_RELATED_CHILD;
    data.FgBg = SSF_FGBG_FORE;
    data.PgmName = const_cast<PSZ>("\\os2\\cmd.exe");
    data.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>(line.c_str()));
    EXPECT_EQ(DosStartSession(&data, nullptr, nullptr), NO_ERROR);
    std::vector<compile::ForegroundRun> runs = driver_->takeSessions();
    EXPECT_EQ(runs.size(), 1u);
    return runs.empty() ? compile::ForegroundRun{} : runs.front();
  }

  Output Written() const {
    Output lines;
    std::istringstream in(ReadHost(base_ / "output"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::ostringstream messages_;
  int fd_ = -1;
  std::unique_ptr<compile::TerminalDriver> driver_;
};

TEST_F(TerminalDriverTest, HandsTheLineToTheSessionByteForByte) {
  InstallHost(CMD_PROBE, c_ / "OS2" / "CMD.EXE");
  const std::string line =
      "/c SET SMINCLUDE=c:\\;d:\\  inc & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a "
      "ibmc -d c: -i c:\\counter.csc & echo Compilation complete.";
  compile::ForegroundRun run = Start(line);
  Output written = Written();
  EXPECT_EQ(Lines(written, "program: "), Output{"\\os2\\cmd.exe"});
  EXPECT_EQ(Lines(written, "argument "), Output{"1: " + line});
  Output request = Lines(written, "environment: CLASSWRIGHT_STATUS_FILE=");
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(std::filesystem::path(request[0]).parent_path(), temporary());
  // The probe is no command processor: it ran, but reported nothing.
  EXPECT_TRUE(run.ran);
  EXPECT_EQ(run.reported, std::nullopt);
  EXPECT_FALSE(run.succeeded());
  EXPECT_EQ(HostNames(temporary()), Output{});
  EXPECT_EQ(messages_.str(), "");
}

TEST_F(TerminalDriverTest, TakesTheProcessorsReport) {
  struct Case {
    const char* line;
    std::optional<int> reported;
    bool succeeded;
  } cases[] = {
      {"/c c:\\probe status 0 & echo Compilation complete.", 0, true},
      {"/c c:\\probe status 3 & echo Compilation complete.", 3, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::ftruncate(fd_, 0), 0);
    compile::ForegroundRun run = Start(c.line);
    EXPECT_TRUE(run.ran) << c.line;
    EXPECT_EQ(run.status, 0) << c.line;
    EXPECT_EQ(run.reported, c.reported) << c.line;
    EXPECT_EQ(run.succeeded(), c.succeeded) << c.line;
    EXPECT_EQ(Written(), Output{"Compilation complete."}) << c.line;
  }
  EXPECT_EQ(HostNames(temporary()), Output{});

  // A program that cannot run.
  WriteHost(c_ / "OS2" / "CMD.EXE", "no program");
  compile::ForegroundRun run = Start("/c echo x");
  EXPECT_FALSE(run.ran);
  EXPECT_EQ(run.problem, "\\os2\\cmd.exe cannot be run: it is not a program of this host");
}

TEST_F(TerminalDriverTest, AMessageBoxIsOneLine) {
  struct Case {
    const char* title;
    const char* text;
    const char* line;
  } cases[] = {
      {"Compilation error.", "Unable to invoke the SOM compiler.",
       "Compilation error. Unable to invoke the SOM compiler."},
      {"Confirm Delete", "Are you sure?", "Confirm Delete: Are you sure?"},
      {"", "Only a text.", "Only a text."},
      {"Delete.", "\nFirst.\n\nSelect YES to go on.\r\n", "Delete. First. Select YES to go on."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compile::MessageBoxLine(c.title, c.text), c.line) << c.text;

  // Answered by its default button, as on the null driver.
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Go on?\n\nSure?", "Confirm Delete", 0,
                          MB_YESNO | MB_DEFBUTTON2),
            static_cast<ULONG>(MBID_NO));
  EXPECT_EQ(messages_.str(), "Confirm Delete: Go on? Sure?\n");
}

}  // namespace

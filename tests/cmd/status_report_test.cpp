// The command processor's status report: what a caller that asks for it in
// CLASSWRIGHT_STATUS_FILE learns about a line whose own status is that of its last command.
#include <optional>

#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/cmd/hostprocess.h"
#include "platform/dos/cmd/statusreport.h"
#include "platform/dos/environment.h"
#include "tests/cmd/cmd_fixture.h"

namespace {

using Output = std::vector<std::string>;

// Runs the command processor as a captured child process and compares its exit status with the
// number it leaves in a status file. Cmd adds the request to the child's environment, runs the
// line, then reads the file back, so one Run holds status, report and output together. The last
// test starts no child and calls the reader and writer directly. A report that is absent or
// incomplete comes back as nullopt, which is distinct from a reported 0.
class StatusReportTest : public CmdTest {
 protected:
  struct Run {
    int status = 0;
    std::optional<int> reported;
    std::string output;
  };

  // The command processor as a session program that was asked for the report in file.
  Run Cmd(const std::string& parameters, const std::filesystem::path& file) {
    std::vector<std::string> environment = cmd::ChildEnvironment(DosEnvironmentList());
    environment.push_back(cmd::StatusReportRequest(file.string()));
    // The whole line is one argument, so splitting it at &, && and || is left to the processor.
    cmd::HostCommand command{CMD_PROGRAM, {"\\OS2\\CMD.EXE", parameters}, environment,
                             cmd::CurrentHostDirectory()};
    cmd::HostOutcome outcome = cmd::RunHostProcessCaptured(command, std::chrono::seconds(30));
    // EXPECT, because a fatal assertion cannot return from a function that has a result.
    EXPECT_EQ(outcome.startError, 0);
    EXPECT_FALSE(outcome.timedOut) << parameters;
    return {outcome.status, cmd::ReadStatusReport(file.string()), outcome.output};
  }

  std::filesystem::path Report() const { return base_ / "status"; }
};

// The exit status follows the last command that ran, the report the first that failed: with probe
// statuses 4 and then 5 the line exits with 5 and reports 4. A recovery by || does not erase the
// failure.
TEST_F(StatusReportTest, ReportsTheFirstCommandThatFailed) {
  struct Case {
    const char* parameters;
    int status;    // the processor's exit status
    int reported;  // what its report says
  } cases[] = {
      {"/c SET SMINCLUDE=c:\\ & c:\\probe status 3 & echo Compilation complete.", 0, 3},
      {"/c SET SMINCLUDE=c:\\ & c:\\probe status 0 & echo Compilation complete.", 0, 0},
      {"/c echo a & c:\\probe status 4 & c:\\probe status 5", 5, 4},
      {"/c c:\\nosuch.exe & echo Compilation complete.", 0, 1},
      {"/c SET NOTSET & echo next", 0, 1},
      {"/c c:\\probe status 3 || echo recovered", 0, 3},
      {"/c echo ok || c:\\probe status 4", 0, 0},  // skipped: it did not run
      {"/c c:\\probe status 2 && c:\\probe status 4", 2, 2},
      {"/c exit 7 & echo not reached", 7, 7},
      {"/c \\os2\\cmd.exe /c c:\\probe status 6 & echo after", 0, 6},
      {"/c echo a && && echo b", 1, 1},
      {"/x echo", 1, 1},
      {"/k echo stays", 0, 0},
  };
  for (const Case& c : cases) {
    // Without this, a run that writes nothing would be judged by the previous case's report.
    std::filesystem::remove(Report());
    Run run = Cmd(c.parameters, Report());
    EXPECT_EQ(run.status, c.status) << c.parameters;
    EXPECT_EQ(run.reported, c.reported) << c.parameters;
    // The raw bytes pin the format, a decimal number and a newline, which the reader alone would
    // not show.
    EXPECT_EQ(ReadHost(Report()), std::to_string(c.reported) + "\n") << c.parameters;
  }
}

TEST_F(StatusReportTest, TheRequestIsForTheProcessorAlone) {
  Run run = Cmd("/c SET & c:\\probe", Report());
  EXPECT_EQ(run.reported, 0);
  EXPECT_EQ(run.output.find(cmd::kStatusFileVariable), std::string::npos) << run.output;

  // A report that cannot be written is said; the line's status stays.
  run = Cmd("/c echo done", base_ / "nodir" / "status");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.reported, std::nullopt);
  EXPECT_EQ(run.output, "done\nCMD: cannot write the status report to " +
                            (base_ / "nodir" / "status").string() +
                            ": No such file or directory\n");
}

// The closing newline marks a report as complete: a bare "3" could be the start of a longer number
// whose writing was cut short.
TEST(StatusReport, ReadsOnlyAWholeReport) {
  // mkdtemp replaces the X's in place, so this must be a writable array; afterwards it holds the
  // directory's name.
  char pattern[] = "/tmp/status-report-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string file = std::string(pattern) + "/status";
  struct Case {
    const char* bytes;
    std::optional<int> reported;
  } cases[] = {
      {"0\n", 0}, {"137\n", 137}, {"", std::nullopt}, {"3", std::nullopt},
      {"3x\n", std::nullopt}, {"\n", std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testsupport::WriteHostFile(file, c.bytes));
    EXPECT_EQ(cmd::ReadStatusReport(file), c.reported) << c.bytes;
  }
  ASSERT_TRUE(cmd::WriteStatusReport(file, 12));
  EXPECT_EQ(cmd::ReadStatusReport(file), 12);
  std::filesystem::remove_all(pattern);
  EXPECT_EQ(cmd::ReadStatusReport(file), std::nullopt);
}

}  // namespace

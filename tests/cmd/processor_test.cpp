// The command processor run as a session program, the way a compile starts it.
#include <unistd.h>

#include "platform/dos/cmd/hostprocess.h"
#include "platform/dos/cmd/processor.h"
#include "tests/cmd/cmd_fixture.h"

namespace {

using Output = std::vector<std::string>;

class ProcessorTest : public CmdTest {};

// The status is that of the last command that ran, so "status 3 & echo next" ends with 0 but
// "status 3 && echo skipped" with 3. A skipped command leaves the status alone: after "echo ok ||
// echo skipped" it is still 0, so "&& echo chained" runs. An EXIT without a number passes on the
// status before it, here 4.
TEST_F(ProcessorTest, RunsCommandsJoinedByTheirJoiners) {
  struct Case {
    const char* parameters;
    Output output;
    int status;
  } cases[] = {
      {"/c echo hello  world", {"hello  world"}, 0},
      {"/C ECHO", {""}, 0},
      {"/c SET A=x y   & SET A", {"A=x y"}, 0},  // the value ends before "&", blanks dropped
      {"/c SET A= leading & SET a", {"a= leading"}, 0},
      {"/c SET A=1 & SET A= & SET A", {"CMD: SET: A is not set"}, 1},
      {"/c SET B=2 & SET C=3 & SET", {"B=2", "C=3"}, 0},
      {"/c echo a & echo b", {"a", "b"}, 0},
      {"/c c:\\probe status 3", {}, 3},
      {"/c c:\\probe status 3 & echo next", {"next"}, 0},
      {"/c c:\\probe status 3 && echo skipped", {}, 3},
      {"/c c:\\probe status 3 || echo recovered", {"recovered"}, 0},
      {"/c echo ok || echo skipped && echo chained", {"ok", "chained"}, 0},
      {"/c echo \"a & b\" & echo \"c && d || e\"", {"\"a & b\"", "\"c && d || e\""}, 0},
      {"/c SET Q=\"x & y\" & SET Q", {"Q=\"x & y\""}, 0},
      {"/c exit 7 & echo not reached", {}, 7},
      {"/c c:\\probe status 4 & exit", {}, 4},
      {"/c exit seven", {"CMD: EXIT: \"seven\" is not a number"}, 1},
      {"/c SET X=1 & \\os2\\cmd.exe /c SET", {"X=1"}, 0},  // a child processor inherits it
      {"/k echo stays", {"stays"}, 0},  // a session's input is empty: /K ends at once
      {"/c echo a && && echo b", {"CMD: syntax error: a command is missing after \"&&\""}, 1},
      {"/x echo", {"CMD: unknown switch /x: the parameters must begin with /C or /K"}, 1},
  };
  for (const Case& c : cases) {
    // A new session for each case, so variables set in one do not show up in the SET listing of
    // another.
    DosSessionRun run = Cmd(c.parameters);
    // Checked first, because output and status tell about the command line only if the session
    // could be started.
    ASSERT_EQ(run.rc, NO_ERROR) << c.parameters;
    EXPECT_FALSE(run.timedOut) << c.parameters;
    EXPECT_EQ(run.output, c.output) << c.parameters;
    EXPECT_EQ(run.status, c.status) << c.parameters;
  }
}

TEST_F(ProcessorTest, StartedByHandReadsConfigSysAndItsInputUntilExit) {
  // A /K processor started from a host shell: its environment comes from C:\CONFIG.SYS, not
  // from the host, and its commands from standard input.
  WriteHost(c_ / "CONFIG.SYS", "SET FROMCONFIG=1\r\n");
  std::filesystem::path input = base_ / "input.txt", output = base_ / "output.txt";
  // The lines end in both CR LF and LF to show that either is accepted. The line after "exit 5"
  // must leave no output.
  WriteHost(input, "echo one\r\nSET A=1\nSET\nexit 5\necho never\n");
  cmd::HostCommand command{CMD_PROGRAM,
                           {"CMD.EXE", "/k echo start"},
                           {"CLASSWRIGHT_DRIVES=C=" + c_.string(), "HOSTVAR=leak"},
                           ""};
  // Text still buffered from the test program would otherwise be flushed into the output file once
  // descriptor 1 points there.
  std::fflush(stdout);
  // The processor reads and writes the descriptors it inherits, so the test's own 0 and 1 are
  // replaced for the run and put back from these copies. The checks wait until after that, so a
  // failure is reported on the real output.
  int saved[2] = {::dup(0), ::dup(1)};
  FILE* in = std::fopen(input.c_str(), "r");
  FILE* out = std::fopen(output.c_str(), "w");
  ::dup2(::fileno(in), 0);
  ::dup2(::fileno(out), 1);
  cmd::HostOutcome outcome = cmd::RunHostProcess(command);
  ::dup2(saved[0], 0);
  ::dup2(saved[1], 1);
  ::close(saved[0]);
  ::close(saved[1]);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(outcome.status, 5);
  // The complete SET listing is compared: neither HOSTVAR nor the drive map variable may appear in
  // it.
  EXPECT_EQ(ReadHost(output), "start\none\nFROMCONFIG=1\nA=1\n");
}

// The programs are all copies of the probe, which prints the name it was started by, so the
// "program: " line tells which copy the search chose.
TEST_F(ProcessorTest, FindsProgramsInTheCurrentDirectoryThenAlongPath) {
  for (const char* name : {"BIN1/TOOLA.COM", "BIN2/TOOLA.EXE", "BIN1/TOOLB.CMD",
                           "BIN1/TOOLB.EXE", "TOOLC.EXE", "BIN1/TOOLC.EXE", "BIN2/TOOLD.CMD",
                           "MY DIR/TOOLE.EXE"})
    InstallHost(CMD_PROBE, c_ / name);
  // The path holds a directory that does not exist and an empty element between two semicolons;
  // the search must get past both to reach BIN2.
  WriteHost(c_ / "CONFIG.SYS", "SET PATH=C:\\NOWHERE;C:\\BIN1;;C:\\BIN2\r\n");
  // Must follow the writing of CONFIG.SYS, from which it takes the PATH that the sessions get.
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  struct Case {
    const char* command;
    const char* program;
  } cases[] = {
      {"toola", "C:\\BIN1\\TOOLA.COM"},  // each directory with every extension before the next
      {"TOOLB", "C:\\BIN1\\TOOLB.EXE"},  // .EXE before .CMD
      {"toolb.cmd", "C:\\BIN1\\TOOLB.CMD"},
      {"toolc", "C:\\TOOLC.EXE"},        // the current directory first
      {"toold", "C:\\BIN2\\TOOLD.CMD"},
      {"SET PATH=C:\\BIN2 & toola", "C:\\BIN2\\TOOLA.EXE"},  // SET changes the search
      {"bin1\\toolc", "C:\\BIN1\\TOOLC.EXE"},                // a path is not searched
      {"C:/BIN2/TOOLA.EXE", "C:\\BIN2\\TOOLA.EXE"},
      {"\"c:\\my dir\\toole\" x", "C:\\MY DIR\\TOOLE.EXE"},
  };
  for (const Case& c : cases) {
    DosSessionRun run = Cmd(std::string("/c ") + c.command);
    // Comparing with a list of one also shows that no second copy was run.
    EXPECT_EQ(Lines(run.output, "program: "), Output{c.program}) << c.command;
  }
}

TEST_F(ProcessorTest, ReportsProgramsThatCannotRunAndGoesOn) {
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end.
  WriteHost(c_ / "SOM" / "SC.EXE", std::string("MZ\x90\x00\x03\x00\x00\x00LX", 10));
  // Made executable so that the refusal is about the format and not about permission.
  std::filesystem::permissions(c_ / "SOM" / "SC.EXE", std::filesystem::perms::owner_all);
  // Executable text without an interpreter line, which execvp and host shells would hand to a
  // shell. The processor must refuse it instead.
  WriteHost(c_ / "SOM" / "TEXT.EXE", "echo would run in a shell\n");
  std::filesystem::permissions(c_ / "SOM" / "TEXT.EXE", std::filesystem::perms::owner_all);
  // The literal is split because the E would otherwise be read as another hexadecimal digit of
  // \x7f.
  WriteHost(c_ / "SOM" / "PLAIN.EXE", "\x7f" "ELF");  // not executable
  struct Case {
    const char* program;
    const char* message;
  } cases[] = {
      {"c:\\som\\sc.exe", "CMD: C:\\SOM\\SC.EXE cannot be run: it is not a program of this host"},
      {"c:\\som\\text", "CMD: C:\\SOM\\TEXT.EXE cannot be run: it is not a program of this host"},
      {"c:\\som\\plain.exe", "CMD: C:\\SOM\\PLAIN.EXE cannot be run: Permission denied"},
      {"nosuch", "CMD: program not found: nosuch"},
      {"c:\\nodir\\sc.exe", "CMD: program not found: c:\\nodir\\sc.exe"},
      {"q:\\sc.exe", "CMD: q:\\sc.exe is not a valid program path (error 15)"},
  };
  for (const Case& c : cases) {
    // Joined by "&", so the echo runs after the failure and its 0 becomes the status. The same
    // program run alone, below, ends with 1.
    std::string line = std::string("/c ") + c.program + " -C 1 & echo Compilation complete.";
    DosSessionRun run = Cmd(line);
    EXPECT_EQ(run.output, (Output{c.message, "Compilation complete."})) << c.program;
    EXPECT_EQ(run.status, 0) << c.program;
    EXPECT_EQ(Cmd(std::string("/c ") + c.program).status, 1) << c.program;
  }
}

// Each touch names a file of its own, so if any part of the line reached a host shell, the file
// left behind would tell which.
TEST_F(ProcessorTest, ShellCharactersRunNothingButTheNamedProgram) {
  const std::string text =
      R"(c:\probe.exe a;touch M1 | touch M2 $(touch M3) `touch M4` >M5 <M6 'q r' "&& touch M7" *)";
  DosSessionRun run = Cmd("/c " + text);
  ASSERT_EQ(run.rc, NO_ERROR);
  // The line is split at blanks outside quotes and nowhere else. The quoted "&&" is neither a
  // joiner nor split, and single quotes group nothing.
  EXPECT_EQ(Lines(run.output, "argument "),
            (Output{"1: a;touch", "2: M1", "3: |", "4: touch", "5: M2", "6: $(touch", "7: M3)",
                    "8: `touch", "9: M4`", "10: >M5", "11: <M6", "12: 'q", "13: r'",
                    "14: && touch M7", "15: *"}));
  // Nor does a program path with such characters.
  run = Cmd("/c c:\\x;touch${IFS}M8.exe & c:\\$(touch M9) & echo done");
  EXPECT_EQ(run.output.back(), "done");
  // Looked for on drive C: and in the test's own directory, since a stray touch would write to the
  // current directory of whichever process ran it.
  for (const char* name : {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"}) {
    EXPECT_FALSE(std::filesystem::exists(c_ / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / name)) << name;
  }
}

// The two arguments take 1600 and 1403 characters, the second with its quotes and the blank
// between its halves.
TEST_F(ProcessorTest, PassesALongLineWhole) {
  const std::string argument(1600, 'x');
  const std::string quoted = "\"" + std::string(700, 'y') + " " + std::string(700, 'z') + "\"";
  DosSessionRun run = Cmd("/c c:\\probe.exe " + argument + " " + quoted + " & echo end");
  EXPECT_EQ(Lines(run.output, "argument "),
            (Output{"1: " + argument,
                    "2: " + std::string(700, 'y') + " " + std::string(700, 'z')}));
  // The echo stands behind the long arguments, so its output shows that the end of the line was
  // not cut off.
  EXPECT_EQ(run.output.back(), "end");
}

// The variable set in the host must not reach the child. GONE comes from CONFIG.SYS and is removed
// by an empty SET, and a SET of CLASSWRIGHT_DRIVES does not replace the real drive map that the
// child is given.
TEST_F(ProcessorTest, ChildGetsTheDosEnvironmentAndTheDriveMapOnly) {
  ::setenv("CLASSWRIGHT_TEST_HOST_ONLY", "leak", 1);
  WriteHost(c_ / "CONFIG.SYS", "SET PATH=C:\\BIN\r\nSET DOSVAR=dos\r\nSET GONE=soon\r\n");
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  std::filesystem::create_directories(c_ / "WORK");
  ASSERT_EQ(DosSetCurrentDir("C:\\WORK"), NO_ERROR);
  // The leading backslash starts the probe from the root, although the current directory is
  // C:\WORK.
  DosSessionRun run =
      Cmd("/c SET ADDED=1 & SET GONE= & SET CLASSWRIGHT_DRIVES=C=/ & \\probe.exe");
  ::unsetenv("CLASSWRIGHT_TEST_HOST_ONLY");
  // The whole list is compared, so one variable too many fails the test. The probe sorts its
  // environment, which fixes the order.
  EXPECT_EQ(Lines(run.output, "environment: "),
            (Output{"ADDED=1", "CLASSWRIGHT_DOS_ENVIRONMENT=1",
                    "CLASSWRIGHT_DRIVES=C=" + std::filesystem::canonical(c_).string() +
                        ";D=" + std::filesystem::canonical(d_).string(),
                    "DOSVAR=dos", "PATH=C:\\BIN"}));
  // The DOS current directory becomes the child's host directory.
  EXPECT_EQ(Lines(run.output, "directory: "),
            Output{std::filesystem::canonical(c_ / "WORK").string()});
}

TEST_F(ProcessorTest, RunsTheCompilerCommandOfACompile) {
  InstallHost(CMD_TEST_SC, c_ / "SC.EXE");
  DosSessionRun run = Cmd(
      "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a ibmc -d c: "
      "-i c:\\counter.csc & echo Compilation complete.");
  // The quotes around the emitter list are gone but its semicolons remain, and the double blank
  // before -C gives no empty argument. The blank before "&" is not part of SMINCLUDE.
  EXPECT_EQ(run.output,
            (Output{"argument 1: -C", "argument 2: 32767", "argument 3: -S", "argument 4: 32767",
                    "argument 5: -s", "argument 6: C;H;IH;DEF;", "argument 7: -a",
                    "argument 8: ibmc", "argument 9: -d", "argument 10: c:", "argument 11: -i",
                    "argument 12: c:\\counter.csc", "SMINCLUDE: c:\\",
                    "Compilation complete."}));
  // This is the status of the closing echo, not that of the compiler.
  EXPECT_EQ(run.status, 0);
}

TEST_F(ProcessorTest, RunsInThisProcessForClasswrightCmd) {
  WriteHost(c_ / "CONFIG.SYS", "SET DOSVAR=dos\r\n");
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  ::testing::internal::CaptureStdout();
  // Called as a function here, so EXIT has to return its number rather than end the test program.
  int status = cmd::runCommandProcessor("/c SET A=1 & c:\\probe.exe x & exit 6");
  std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 6);
  EXPECT_NE(output.find("argument 1: x\n"), std::string::npos) << output;
  // The probe's lines are sorted, so finding these two side by side shows that nothing comes
  // between them.
  EXPECT_NE(output.find("environment: A=1\nenvironment: CLASSWRIGHT_DOS_ENVIRONMENT=1\n"),
            std::string::npos) << output;
  EXPECT_NE(output.find("environment: DOSVAR=dos\n"), std::string::npos) << output;
  // The processor's SET stays its own.
  EXPECT_EQ(DosEnvironmentList(), Output{"DOSVAR=dos"});
  // Parameters without a switch are refused with status 1.
  EXPECT_EQ(cmd::runCommandProcessor("echo no switch"), 1);
}

}  // namespace

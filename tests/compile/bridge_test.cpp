// The SC.EXE bridge (share/classwright/sc-bridge.sh) in a notebook's compiler directory, with
// a stand-in host compiler: `classwright compile` runs it through the command processor, and
// the stand-in must get host paths that exist for -d, -i and SMINCLUDE, the other arguments as
// the compile gave them, and a host PATH. Drive D:, the stand-in's directory and an output
// directory carry blanks and shell characters in their names, which must arrive intact.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/cmd/hostprocess.h"
#include "tests/compile/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Counter with the default page 1 but its compiler directory; Tally with an include path of
// three directories (and an empty entry) and its output on D:; Broken with an include
// directory on a drive that is not mapped. All three compile with C:\SOM\BIN\SC.EXE.
const char* const kNotebooks = R"(
create WPFolder "WPObject" in C:\DESKTOP
create ClassNotebook "Class Notebook" in C:\DESKTOP\WPObject
open "C:\\DESKTOP\\WPObject\\Class Notebook"
type 3 "c:\\som\\bin"
type 17 "counter"
focus 999
page 4
page 5
type 108 "Counter"
focus 999
close
create ClassNotebook "Class Notebook" in C:\DESKTOP\WPObject
open "C:\\DESKTOP\\WPObject\\Class Notebook"
type 3 "c:\\som\\bin"
type 5 "c:\\;C:\\SOM;;d:\\INC"
type 9 "d:\\IT'S$OUT"
type 17 "tally"
focus 999
page 4
page 5
type 108 "Tally"
focus 999
close
create ClassNotebook "Class Notebook" in C:\DESKTOP\WPObject
open "C:\\DESKTOP\\WPObject\\Class Notebook"
type 3 "c:\\som\\bin"
type 5 "c:\\;q:\\inc"
type 17 "broken"
focus 999
page 4
page 5
type 108 "Broken"
focus 999
close
)";

constexpr const char* kCounter = "C:\\DESKTOP\\WPObject\\Counter";
constexpr const char* kTally = "C:\\DESKTOP\\WPObject\\Tally";
constexpr const char* kBroken = "C:\\DESKTOP\\WPObject\\Broken";
constexpr const char* kHostPath = "/usr/local/bin:/usr/bin:/bin";

Lines Joined(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// What the stand-in prints for the arguments of a page 1 left at its defaults but for its
// paths.
Lines Received(const fs::path& outputDirectory, const fs::path& oidlFile,
               const std::string& include, const std::string& path) {
  Lines lines;
  for (const std::string& argument :
       {std::string("-C"), std::string("32767"), std::string("-S"), std::string("32767"),
        std::string("-s"), std::string("C;H;IH;DEF;"), std::string("-a"), std::string("ibmc"),
        std::string("-d"), outputDirectory.string(), std::string("-i"), oidlFile.string()})
    lines.push_back("argument: " + argument);
  lines.push_back("SMINCLUDE: " + include);
  lines.push_back("PATH: " + path);
  return lines;
}

class BridgeTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    d_ = base_ / "d drive $HOME `x` 'q' *";
    fs::create_directories(d_ / "it's$OUT");
    fs::create_directories(d_ / "Inc");
    ::setenv("CLASSWRIGHT_DRIVES", ("D=" + d_.string()).c_str(), 1);
    tools_ = base_ / "host tools $x";
    probe_ = tools_ / "sc probe";
    InstallHost(HOST_COMPILER_PROBE, probe_);
    InstallHost(SC_BRIDGE, c_ / "SOM" / "BIN" / "SC.EXE");
    ASSERT_TRUE(Configure("SET CLASSWRIGHT_SOM_COMPILER=" + probe_.string() + "\r\n"));
    ASSERT_TRUE(RunScript(kNotebooks));
    c_ = fs::canonical(c_);
    d_ = fs::canonical(d_);
  }

  void TearDown() override {
    ::unsetenv("CLASSWRIGHT_DRIVES");
    ProgramTest::TearDown();
  }

  // C:\CONFIG.SYS with the DOS PATH, the classwright program and these SET lines after them.
  bool Configure(const std::string& lines) const {
    return testsupport::WriteHostFile(c_ / "CONFIG.SYS",
                                      "SET PATH=C:\\SOM;C:\\OS2\r\nSET CLASSWRIGHT_PROGRAM=" +
                                          std::string(CLASSWRIGHT_PROGRAM) + "\r\n" + lines);
  }

  Lines CounterReceived() const {
    return Received(c_, c_ / "counter.csc", c_.string(), kHostPath);
  }

  fs::path d_, tools_, probe_;
};

TEST_F(BridgeTest, GivesTheHostCompilerHostPaths) {
  ProgramOutcome outcome = Run({"compile", kCounter, kTally});
  EXPECT_EQ(outcome.status, 0);
  const fs::path output = d_ / "it's$OUT";
  EXPECT_EQ(outcome.out,
            Joined({CounterReceived(), {"Compilation complete."},
                    Received(output, output / "tally.csc",
                             c_.string() + ":" + (c_ / "SOM").string() + ":" +
                                 (d_ / "Inc").string(),
                             kHostPath),
                    {"Compilation complete."}}));
  EXPECT_EQ(outcome.err, Lines{});
}

TEST_F(BridgeTest, FailsTheCompileWhenTheHostCompilerCannotRunOrFails) {
  const std::string missing = (tools_ / "none").string();
  struct Case {
    const char* what;
    std::string settings;  // SET lines of C:\CONFIG.SYS
    const char* notebook;
    Lines out;
    int status;  // of the bridge
  } cases[] = {
      {"the host compiler fails", "SET CLASSWRIGHT_SOM_COMPILER=" + probe_.string() + "\r\n",
       kCounter, Joined({CounterReceived(), {"Compilation complete."}}), 4},
      {"no host compiler is set", "", kCounter,
       {"SC.EXE: no SOM compiler is set; set CLASSWRIGHT_SOM_COMPILER to the host compiler in "
        "C:\\CONFIG.SYS",
        "Compilation complete."},
       1},
      {"the host compiler does not exist", "SET CLASSWRIGHT_SOM_COMPILER=" + missing + "\r\n",
       kCounter,
       {"SC.EXE: cannot find the SOM compiler \"" + missing +
            "\" (CLASSWRIGHT_SOM_COMPILER)",
        "Compilation complete."},
       1},
      {"the classwright program does not exist",
       "SET CLASSWRIGHT_PROGRAM=" + missing + "\r\nSET CLASSWRIGHT_SOM_COMPILER=" +
           probe_.string() + "\r\n",
       kCounter,
       {"SC.EXE: cannot find the classwright program \"" + missing +
            "\"; set CLASSWRIGHT_PROGRAM to its path in C:\\CONFIG.SYS",
        "Compilation complete."},
       1},
      {"an include directory on a drive that is not mapped",
       "SET CLASSWRIGHT_SOM_COMPILER=" + probe_.string() + "\r\n", kBroken,
       {"classwright: q:\\inc: no such drive", "Compilation complete."}, 1},
  };
  ASSERT_TRUE(testsupport::WriteHostFile(tools_ / "STATUS", "4\n"));
  for (const Case& c : cases) {
    ASSERT_TRUE(Configure(c.settings));
    ProgramOutcome outcome = Run({"compile", c.notebook});
    EXPECT_EQ(outcome.status, 1) << c.what;
    EXPECT_EQ(outcome.out, c.out) << c.what;
    EXPECT_EQ(outcome.err, Lines{std::string("classwright: ") + c.notebook +
                                 ": the SOM compiler failed (status " +
                                 std::to_string(c.status) + ")"})
        << c.what;
  }
}

// Run by hand from a host shell, the bridge keeps the host PATH and finds both programs along
// it; an argument that a shell would expand arrives as it was given.
TEST_F(BridgeTest, RunByHandFindsItsProgramsAlongThePath) {
  fs::create_directories(c_ / "My Work");
  ASSERT_TRUE(testsupport::WriteHostFile(c_ / "My Work" / "Counter.csc", "class: Counter;\n"));
  const std::string path = tools_.string() + ":" +
                           fs::path(CLASSWRIGHT_PROGRAM).parent_path().string() + ":/usr/bin:/bin";
  const std::string expandable = "C;$(touch expanded);`touch expanded` *";
  cmd::HostCommand command{
      SC_BRIDGE,
      {SC_BRIDGE, "-s", expandable, "-d", "D:\\IT'S$OUT", "-i", "c:\\my work\\counter.csc"},
      {"PATH=" + path, "CLASSWRIGHT_DRIVES=C=" + c_.string() + ";D=" + d_.string(),
       "CLASSWRIGHT_SOM_COMPILER=sc probe", "SMINCLUDE=c:\\;;D:\\inc"},
      c_.string()};
  const fs::path log = base_ / "bridge.log";
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  cmd::HostOutcome outcome = cmd::RunHostProcessTo(command, fd);
  ::close(fd);
  ASSERT_EQ(outcome.startError, 0);
  EXPECT_EQ(outcome.status, 0);
  Lines expected;
  for (const std::string& argument :
       {std::string("-s"), expandable, std::string("-d"), (d_ / "it's$OUT").string(),
        std::string("-i"), (c_ / "My Work" / "Counter.csc").string()})
    expected.push_back("argument: " + argument);
  expected.push_back("SMINCLUDE: " + c_.string() + ":" + (d_ / "Inc").string());
  expected.push_back("PATH: " + path);
  std::string text = testsupport::ReadHostFile(log);
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(fs::exists(c_ / "expanded"));
}

}  // namespace

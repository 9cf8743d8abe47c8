// `classwright path`: DOS paths to host paths and back on several drives, given by --drive and
// by CLASSWRIGHT_DRIVES, and one line with status 1 or 2 for what it cannot convert.
#include <cstdlib>

#include "tests/compile/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Three drives nested and spread over both ways of naming them: C: from the --drive that Run adds,
// E: from a second --drive in Path, D: from CLASSWRIGHT_DRIVES. E: lies inside the directory of
// C:, so a host path there belongs to two drives.
class PathProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The blank, the dollar sign and the quotes must survive the environment as well as the shell
    // command that Run builds when a path of D: is passed with --dos.
    d_ = base_ / "d drive $x 'q'";
    e_ = c_ / "Nested";
    fs::create_directories(c_ / "Work");
    fs::create_directories(d_ / "Inc");
    fs::create_directories(e_);
    ASSERT_TRUE(testsupport::WriteHostFile(c_ / "Work" / "Counter.csc", "class: Counter;\n"));
    // The tests compare host paths as text, so links are resolved here. canonical throws for a
    // path that does not exist, hence the directories are made first. Run reads c_ at each call
    // and so passes the resolved path too.
    c_ = fs::canonical(c_);
    d_ = fs::canonical(d_);
    e_ = fs::canonical(e_);
    ::setenv("CLASSWRIGHT_DRIVES", ("D=" + d_.string()).c_str(), 1);
  }

  // The environment belongs to the whole test process; a drive D: left set would reach the
  // programs that later tests start.
  void TearDown() override {
    ::unsetenv("CLASSWRIGHT_DRIVES");
    ProgramTest::TearDown();
  }

  ProgramOutcome Path(const Lines& arguments) const {
    Lines line{"--drive", "E=" + e_.string(), "path"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return Run(line);
  }

  fs::path d_, e_;
};

TEST_F(PathProgramTest, RoundTrips) {
  struct Case {
    const char* what;
    std::string dos;
    fs::path host;
    // What --dos gives back, which differs from dos where case, slashes, dots or a missing drive
    // were normalized: "d:" comes back as "D:\".
    std::string dosAgain;
  } cases[] = {
      {"a drive's root", "C:\\", c_, "C:\\"},
      {"existing names spelled as on the disk", "c:\\work\\counter.csc",
       c_ / "Work" / "Counter.csc", "C:\\Work\\Counter.csc"},
      {"a file still to be made keeps its spelling", "C:\\WORK\\New\\File.H",
       c_ / "Work" / "New" / "File.H", "C:\\Work\\New\\File.H"},
      {"a drive alone is its root", "d:", d_, "D:\\"},
      {"dots and a trailing separator", "D:\\inc\\..\\INC\\", d_ / "Inc", "D:\\Inc"},
      {"no drive: C:, from its root", "work\\counter.csc", c_ / "Work" / "Counter.csc",
       "C:\\Work\\Counter.csc"},
      {"forward slashes", "C:/Work/x", c_ / "Work" / "x", "C:\\Work\\x"},
      {"a drive inside another's directory wins there", "e:\\x", e_ / "x", "E:\\x"},
  };
  for (const Case& c : cases) {
    ProgramOutcome toHost = Path({c.dos});
    EXPECT_EQ(toHost.status, 0) << c.what;
    EXPECT_EQ(toHost.out, Lines{c.host.string()}) << c.what;
    EXPECT_EQ(toHost.err, Lines{}) << c.what;
    // The way back starts from the expected host path, not from the output above, so each
    // direction is checked by itself.
    ProgramOutcome toDos = Path({"--dos", c.host.string()});
    EXPECT_EQ(toDos.status, 0) << c.what;
    EXPECT_EQ(toDos.out, Lines{c.dosAgain}) << c.what;
    EXPECT_EQ(toDos.err, Lines{}) << c.what;
  }
}

TEST_F(PathProgramTest, TakesARelativeHostPathFromTheCurrentDirectory) {
  // The program inherits this process's current directory through std::system, so both resolve the
  // relative path from the same place.
  fs::path relative = fs::relative(c_ / "Work" / "Counter.csc", fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  ProgramOutcome outcome = Path({"--dos", relative.string()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, Lines{"C:\\Work\\Counter.csc"});
}

TEST_F(PathProgramTest, SaysInOneLineWhatItCannotConvert) {
  // 303 characters in all, 300 of them in a single name.
  const std::string tooLong = "C:\\" + std::string(300, 'x');
  const std::string outside = (base_ / "elsewhere").string();
  // A host file name may hold '?', a DOS name may not; the path lies on C:, so it is the name that
  // is refused and not the place.
  const std::string undosly = (c_ / "a?b").string();
  struct Case {
    Lines arguments;
    // 1 for a path that cannot be converted, 2 for a command line that names none.
    int status;
    std::string message;
  } cases[] = {
      {{"Q:\\x"}, 1, "classwright: Q:\\x: no such drive"},
      {{"C:\\a|b"}, 1, "classwright: C:\\a|b: not a valid DOS path"},
      {{tooLong}, 1, "classwright: " + tooLong + ": too long for a DOS path or for the host"},
      {{"--dos", outside}, 1, "classwright: " + outside + ": outside every drive"},
      {{"--dos", undosly}, 1, "classwright: " + undosly + ": a name in it is no valid DOS name"},
      {{}, 2, "classwright: path: name a DOS path, or a host path with --dos"},
      {{"--dos"}, 2, "classwright: path: name a DOS path, or a host path with --dos"},
  };
  for (const Case& c : cases) {
    ProgramOutcome outcome = Path(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.message;
    EXPECT_EQ(outcome.out, Lines{}) << c.message;
    EXPECT_EQ(outcome.err, Lines{c.message});
  }
}

}  // namespace

// `classwright compile` on class notebooks that `classwright run` filed and filled in: the OIDL
// file, the compiler's output on standard output, the message boxes and the notebooks that did
// not compile on standard error, and the exit status that `make` goes by.
#include "tests/compile/program_fixture.h"

namespace {

// Counter and Tally in the tree C:\DESKTOP\Classes, Timer with the failing compiler
// C:\BAD\SC.EXE, and a notebook without an OIDL file name. Each notebook's Include page is
// shown once, so that its page file keeps the parent's interface file for a later compile.
const char* const kNotebooks = R"(
create WPFolder "Classes" in C:\DESKTOP
create WPFolder "WPObject" in C:\DESKTOP\Classes
create WPFolder "WPAbstract" in C:\DESKTOP\Classes\WPObject
create ClassNotebook "Class Notebook" in C:\DESKTOP\Classes\WPObject
open "C:\\DESKTOP\\Classes\\WPObject\\Class Notebook"
type 17 "counter"
focus 999
page 4
page 5
type 108 "Counter"
focus 999
close
create ClassNotebook "Class Notebook" in C:\DESKTOP\Classes\WPObject\WPAbstract
open "C:\\DESKTOP\\Classes\\WPObject\\WPAbstract\\Class Notebook"
type 17 "tally"
focus 999
page 4
page 5
type 108 "Tally"
focus 999
close
create WPFolder "Failing" in C:\DESKTOP
create WPFolder "WPObject" in C:\DESKTOP\Failing
create ClassNotebook "Class Notebook" in C:\DESKTOP\Failing\WPObject
open "C:\\DESKTOP\\Failing\\WPObject\\Class Notebook"
type 3 "c:\\bad"
type 17 "timer"
focus 999
page 4
page 5
type 108 "Timer"
focus 999
close
create ClassNotebook "Unfinished" in C:\DESKTOP
)";

// The script creates each of these as "Class Notebook"; the tests find it under the class name
// typed into field 108.
constexpr const char* kCounter = "C:\\DESKTOP\\Classes\\WPObject\\Counter";
constexpr const char* kTimer = "C:\\DESKTOP\\Failing\\WPObject\\Timer";

const Lines kCounterOutput = {"compiling c:\\counter.csc", "Compilation complete."};
const Lines kTallyOutput = {"compiling c:\\tally.csc", "Compilation complete."};
// The completion line appears here although this compiler fails, so neither the output nor the
// last command's status tells of the failure; the status line on standard error and the exit
// status do.
const Lines kTimerOutput = {"compiling c:\\timer.csc", "Compilation complete."};
// The 3 is the number that SetUp writes into C:\BAD\STATUS.
const std::string kTimerFailed =
    std::string("classwright: ") + kTimer + ": the SOM compiler failed (status 3)";

// Keeps the order of the parts, which is the order the compiles must run in: Joined({kTimerOutput,
// kCounterOutput}) is four lines, the two of Timer first.
Lines Joined(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

class CompileProgramTest : public ProgramTest {
 protected:
  // The compilers are in place before the script files the notebooks. A fatal failure in here
  // keeps the test body from running.
  void SetUp() override {
    ProgramTest::SetUp();
    InstallHost(COMPILE_TEST_SC, c_ / "SC.EXE");
    InstallHost(COMPILE_TEST_SC, c_ / "BAD" / "SC.EXE");
    ASSERT_TRUE(testsupport::WriteHostFile(c_ / "BAD" / "STATUS", "3\n"));
    ASSERT_TRUE(RunScript(kNotebooks));
  }

  struct Case {
    const char* what;
    Lines arguments;  // after "compile"
    int status;
    Lines out;
    Lines err;
  };

  // Cases of one test share the drive, so files written by an earlier case are still there for the
  // next. The expectations are not fatal: a case that fails does not hide those after it.
  void Check(const Case& c) {
    Lines arguments{"compile"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, c.status) << c.what;
    EXPECT_EQ(outcome.out, c.out) << c.what;
    EXPECT_EQ(outcome.err, c.err) << c.what;
  }
};

// A notebook that fails or does not exist makes the status 1 but does not stop those named after
// it; only a command line that names nothing gives 2. Unfinished lies directly in C:\DESKTOP,
// which is why the check's message gives "DESKTOP" as its parent class.
TEST_F(CompileProgramTest, NotebooksByPath) {
  const Case cases[] = {
      {"the compiler succeeds", {kCounter}, 0, kCounterOutput, {}},
      {"the compiler fails after the line's last command succeeded", {kTimer}, 1, kTimerOutput,
       {kTimerFailed}},
      {"a failing notebook before one that compiles",
       {kTimer, kCounter},
       1,
       Joined({kTimerOutput, kCounterOutput}),
       {kTimerFailed}},
      {"a notebook that does not exist",
       {"C:\\DESKTOP\\Nothing", kCounter},
       1,
       kCounterOutput,
       {"classwright: C:\\DESKTOP\\Nothing: no such object"}},
      {"a folder", {"C:\\DESKTOP\\Classes"}, 1, {},
       {"classwright: C:\\DESKTOP\\Classes: not a class notebook"}},
      {"the check refuses a notebook that could not compile",
       {"C:\\DESKTOP\\Unfinished"},
       1,
       {},
       {"C:\\DESKTOP\\Unfinished: Compiler Options Page 1: no OIDL file name with a period is "
        "given; type one, such as counter.csc",
        "C:\\DESKTOP\\Unfinished: Include Section Page 1: no interface file of the parent class "
        "\"DESKTOP\" is known (the include table INCLUDE.WPS in C:\\SOM names none for it); type "
        "the parent's .sc file on this page",
        "C:\\DESKTOP\\Unfinished: Class Section Page 1: no class name is given; type it on this "
        "page",
        "classwright: C:\\DESKTOP\\Unfinished: not compiled: the check found errors (--no-check "
        "compiles it all the same)"}},
      {"without the check, a notebook whose OIDL file cannot be written",
       {"--no-check", "C:\\DESKTOP\\Unfinished"},
       1,
       {},
       {"Compilation error. Unable to invoke the SOM compiler. Check that an OIDL filename has "
        "been entered on the first page of the settings notebook.",
        "classwright: C:\\DESKTOP\\Unfinished: not compiled"}},
      {"nothing named", {}, 2, {},
       {"classwright: compile: name a class notebook, or a folder tree with --all"}},
  };
  for (const Case& c : cases) Check(c);
  // Both OIDL files land in the root of C:, also that of Timer, whose compiler is in C:\BAD.
  // Timer's file is there although its compiler failed, since it is written before the compiler
  // runs.
  EXPECT_FALSE(testsupport::ReadHostFile(c_ / "counter.csc").empty());
  EXPECT_FALSE(testsupport::ReadHostFile(c_ / "timer.csc").empty());
}

// Counter comes before Tally because Tally lies one folder deeper, in WPAbstract, which sorts
// after Counter. Several trees are taken in the order of the command line, so Failing goes before
// Classes, and a notebook met twice gives its two lines once. A tree that exists but has nothing
// to compile is an error with status 1, told apart from a missing one by its message.
TEST_F(CompileProgramTest, FolderTrees) {
  const Case cases[] = {
      {"a tree: depth first, by name",
       {"--all", "C:\\DESKTOP\\Classes"},
       0,
       Joined({kCounterOutput, kTallyOutput}),
       {}},
      {"a notebook named and in a tree compiles once",
       {kCounter, "--all", "C:\\DESKTOP\\Classes"},
       0,
       Joined({kCounterOutput, kTallyOutput}),
       {}},
      {"two trees, one with a failing compiler",
       {"--all", "C:\\DESKTOP\\Failing", "--all", "C:\\DESKTOP\\Classes"},
       1,
       Joined({kTimerOutput, kCounterOutput, kTallyOutput}),
       {kTimerFailed}},
      {"the templates: a template is no notebook to compile",
       {"--all", "C:\\DESKTOP\\Templates"},
       1,
       {},
       {"classwright: C:\\DESKTOP\\Templates: holds no class notebook"}},
      {"a tree that does not exist",
       {"--all", "C:\\DESKTOP\\Nothing"},
       1,
       {},
       {"classwright: C:\\DESKTOP\\Nothing: no such object"}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace

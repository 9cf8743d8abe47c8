// The compile: the compiler command byte for byte (the example, its edge cases, paths at
// the pages' limits), the session's start description, and the whole road with the command
// processor and a test compiler; the failures with their message boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dos/cmd/install.h"
#include "quillery/generate/compile.h"
#include "quillery/generate/compilercommand.h"
#include "quillery/generate/compilersession.h"
#include "tests/quillery/generate/generate_fixture.h"

namespace {

// A compiler setup record over texts of its own: the example's values.
struct PageOneTexts {
  std::string compilerDirectory = "c:\\";
  std::string includePath = "c:\\";
  std::string outputDirectory = "c:\\";
  std::string oidlFileName = "counter.csc";
  std::string commentBufferSize = "32767";
  std::string stringSpace = "32767";
  LONG v10Flag = 1;

  // The record borrows the characters of the strings through bare pointers, so this object must
  // outlive it, and a string assigned afterwards can leave its pointer dangling. The value after
  // v10Flag is its negation, so exactly one of the two flags is set: v10Flag 1 gives 1 and 0.
  CompilerSetupRecord record() {
    return {compilerDirectory.data(), v10Flag,           !v10Flag,
            includePath.data(),       outputDirectory.data(), oidlFileName.data(),
            commentBufferSize.data(), stringSpace.data()};
  }
};

// The example: SOM V1.0 with its four default emitters, only the pragma flag.
struct Options {
  PageOneTexts setup;
  // The sixteen flags are two groups of eight, and somVersionFlag picks the one that counts. In
  // the first group 1, 1, 1, 0, 1, 0, 0, 0 gives "C;H;IH;DEF;". The second group spells the same
  // four names, because DEF stands seventh there and not fifth.
  EmitterRecord emitters{{1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0}};
  // The first three flags add -w, -r and -V in that order. The fourth chooses the word after -a:
  // ibmc when set, cl386 when clear.
  MiscOptionsRecord misc{{0, 0, 0, 1}};
  // 1 takes emitter flags 1 to 8, 0 takes flags 9 to 16. It has no say over -a, which follows
  // setup.v10Flag.
  LONG somVersionFlag = 1;

  // The setup record is built here, at the last moment, so that its pointers see whatever a test
  // case assigned to the strings before. It lives until the command has been returned as a string.
  std::string command() {
    CompilerSetupRecord record = setup.record();
    return CompilerCommand({&record, &emitters, &misc, somVersionFlag});
  }
};

// Two spaces follow SC.EXE because the option text begins with a space of its own, as the
// OptionText test below shows. The root directory loses its backslash after -d but keeps it in the
// joined path after -i: "c:\" becomes "-d c:" and "-i c:\counter.csc".
const std::string kExampleCommand =
    "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a ibmc -d c: "
    "-i c:\\counter.csc & echo Compilation complete.";

TEST(CompilerCommand, ExampleAndItsEdgeCases) {
  struct Case {
    const char* what;
    std::function<void(Options&)> change;
    std::string command;
  } cases[] = {
      {"the example", [](Options&) {}, kExampleCommand},
      {"compiler directory d:\\som\\bin",
       [](Options& o) { o.setup.compilerDirectory = "d:\\som\\bin"; },
       "/c SET SMINCLUDE=c:\\ & d:\\som\\bin\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a "
       "ibmc -d c: -i c:\\counter.csc & echo Compilation complete."},
      {"sizes abc and -5",
       [](Options& o) {
         // A size without leading digits becomes 0, while a negative number goes through as it
         // stands: "abc" gives -C 0 and "-5" gives -S -5.
         o.setup.commentBufferSize = "abc";
         o.setup.stringSpace = "-5";
       },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 0 -S -5 -s \"C;H;IH;DEF;\" -a ibmc -d c: "
       "-i c:\\counter.csc & echo Compilation complete."},
      {"sizes read like flags",
       [](Options& o) {
         // The number is read like C's atol: the blank and the plus sign are skipped and reading
         // stops at the x, which leaves 12. The empty text below gives 0.
         o.setup.commentBufferSize = " +12x";
         o.setup.stringSpace = "";
       },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 12 -S 0 -s \"C;H;IH;DEF;\" -a ibmc -d c: "
       "-i c:\\counter.csc & echo Compilation complete."},
      {"SOM V2.0 emitters 9 to 12 and 15, no -a despite the pragma flag",
       [](Options& o) {
         // Both version flags have to change: this one moves the choice to the second emitter
         // group, and v10Flag 0 drops the -a option, even though misc.flags[3] is still set.
         o.somVersionFlag = 0;
         o.setup.v10Flag = 0;
         // The whole first group is on, yet PH, SC, PSC and CS2 stay out of the list, which proves
         // that the groups do not mix. Flags 9 to 12 and 15 give C, H, IH, XC and DEF.
         o.emitters = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0}};
       },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;XC;DEF;\" -d c: "
       "-i c:\\counter.csc & echo Compilation complete."},
      {"every SOM V2.0 emitter",
       [](Options& o) {
         o.somVersionFlag = 0;
         o.setup.v10Flag = 0;
         // The first group is all off here, so each of the eight names must come from the second.
         o.emitters = {{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}};
       },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;XC;XH;XIH;DEF;IR;\" "
       "-d c: -i c:\\counter.csc & echo Compilation complete."},
      {"every SOM V1.0 emitter",
       [](Options& o) { o.emitters = {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}; },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;PH;DEF;SC;PSC;CS2;\" "
       "-a ibmc -d c: -i c:\\counter.csc & echo Compilation complete."},
      {"no emitter of the group",
       [](Options& o) { o.emitters = {{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}}; },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"\" -a ibmc -d c: "
       "-i c:\\counter.csc & echo Compilation complete."},
      {"SOM V1.0 without the pragma flag",
       [](Options& o) { o.misc.flags[3] = 0; },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a cl386 "
       "-d c: -i c:\\counter.csc & echo Compilation complete."},
      {"the V1.0 flag of page 1 decides -a, the notebook's flag the emitters",
       [](Options& o) { o.setup.v10Flag = 0; },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -d c: "
       "-i c:\\counter.csc & echo Compilation complete."},
      {"all three switches",
       [](Options& o) { o.misc = {{1, 1, 1, 1}}; },
       "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -w -r -V -a "
       "ibmc -d c: -i c:\\counter.csc & echo Compilation complete."},
      {"output directory d:\\out and include path d:\\inc;c:\\",
       [](Options& o) {
         // A directory below the root is passed whole after -d, and a backslash is put in before
         // the file name: d:\out\counter.csc. The semicolon in the include path needs no quotes.
         o.setup.outputDirectory = "d:\\out";
         o.setup.includePath = "d:\\inc;c:\\";
       },
       "/c SET SMINCLUDE=d:\\inc;c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a "
       "ibmc -d d:\\out -i d:\\out\\counter.csc & echo Compilation complete."},
  };
  for (const Case& c : cases) {
    // Each row starts from fresh defaults, so a change made by one row cannot leak into the next
    // and the rows can stand in any order.
    Options options;
    c.change(options);
    EXPECT_EQ(options.command(), c.command) << c.what;
  }
}

TEST(CompilerCommand, MissingRecordsGiveNoOptions) {
  // Without a setup record there is no directory to put in front, so the bare program name
  // remains, with no backslash.
  EXPECT_EQ(CompilerPath(nullptr), "SC.EXE");
  PageOneTexts setup;
  CompilerSetupRecord record = setup.record();
  // A null emitter record gives an empty but still quoted list, and a null options record counts
  // as all flags clear, hence cl386. The -a itself is there because the setup record has its V1.0
  // flag set.
  EXPECT_EQ(OptionText({&record, nullptr, nullptr, 1}),
            " -C 32767 -S 32767 -s \"\" -a cl386 -d c: -i c:\\counter.csc");
}

TEST(CompilerCommand, PathsAtThePagesLimitAreNeverCut) {
  Options options;
  PageOneTexts& s = options.setup;
  // Three characters of drive and root plus 508 letters make 511. Each text uses another letter,
  // so a cut or a mix-up shows in the failure output.
  s.compilerDirectory = "d:\\" + std::string(508, 'b');
  s.includePath = "d:\\" + std::string(508, 'i');
  s.outputDirectory = "d:\\" + std::string(508, 'o');
  // 507 letters and the four of ".csc" make 511 as well.
  s.oidlFileName = std::string(507, 'n') + ".csc";
  std::string command = options.command();
  EXPECT_EQ(command, "/c SET SMINCLUDE=" + s.includePath + " & " + s.compilerDirectory +
                         "\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a ibmc -d " +
                         s.outputDirectory + " -i " + s.outputDirectory + "\\" +
                         s.oidlFileName + " & echo Compilation complete.");
  // Five texts of 511 characters, the output directory counted twice, make 2555 before the fixed
  // words. The bound makes sure that the comparison above really ran on a long command.
  EXPECT_GT(command.size(), 2500u);
}

TEST(CompilerCommand, TextsThatWouldChangeTheCommandLine) {
  // An ampersand, a bar or a double quote makes a text unfit for the command line. Blanks,
  // semicolons and the empty text are accepted, so a directory such as "d:\my classes" passes.
  struct Case {
    const char* text;
    bool changes;
  } cases[] = {{"c:\\", false},        {"d:\\my classes", false}, {"c:\\inc;d:\\inc", false},
               {"c:\\a&b", true},      {"c:\\a|b", true},         {"c:\\\"x", true},
               {"c:\\ & del *", true}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ChangesCommandLine(c.text), c.changes) << c.text;
}

TEST(CompilerSession, StartDescriptionOfACompile) {
  CompilerSession session("/c echo x");
  const STARTDATA& d = session.startData();
  // The structure mixes 16-bit and 32-bit members. Widened to ULONG they fit one table, and the
  // name tells which one differs.
  struct Field {
    const char* name;
    ULONG value;
    ULONG expected;
  } fields[] = {
      {"Length", d.Length, 60},
      {"Related", d.Related, SSF_RELATED_CHILD},
      {"FgBg", d.FgBg, SSF_FGBG_FORE},
      {"TraceOpt", d.TraceOpt, SSF_TRACEOPT_NONE},
      {"InheritOpt", d.InheritOpt, SSF_INHERTOPT_PARENT},
      {"SessionType", d.SessionType, SSF_TYPE_DEFAULT},
      {"PgmHandle", d.PgmHandle, 0},
      {"PgmControl", d.PgmControl, 10},
      {"InitXPos", d.InitXPos, 60},
      {"InitYPos", d.InitYPos, 60},
      {"InitXSize", d.InitXSize, 0},
      {"InitYSize", d.InitYSize, 0},
      {"Reserved", d.Reserved, 0},
      {"ObjectBuffLen", d.ObjectBuffLen, 4096},
  };
  for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
  EXPECT_STREQ(d.PgmName, "\\os2\\cmd.exe");
  EXPECT_STREQ(reinterpret_cast<const char*>(d.PgmInputs), "/c echo x");
  EXPECT_EQ(d.PgmTitle, nullptr);
  EXPECT_EQ(d.TermQ, nullptr);
  EXPECT_EQ(d.Environment, nullptr);
  EXPECT_EQ(d.IconFile, nullptr);
  // Unlike the null pointers above, this one must point somewhere, since ObjectBuffLen announces
  // 4096 bytes behind it.
  EXPECT_NE(d.ObjectBuffer, nullptr);
}

// The command processor installed on C:, the test compiler as D:\SOM\BIN\SC.EXE.
class CompileTest : public GenerateTest {
 protected:
  // The base class comes first, because the host directories used below belong to its set-up. The
  // command processor then stands in OS2\CMD.EXE on C:, the file that one of the failure cases
  // removes.
  void SetUp() override {
    GenerateTest::SetUp();
    ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
    std::filesystem::create_directories(d_ / "som" / "bin");
    // copy_file throws when the target exists, so this relies on a D: directory that is new for
    // each test.
    std::filesystem::copy_file(CMD_TEST_SC, d_ / "som" / "bin" / "SC.EXE");
    // The default of permissions() replaces the mode, so the copy is readable, writable and
    // executable for its owner whatever the mode of the source.
    std::filesystem::permissions(d_ / "som" / "bin" / "SC.EXE",
                                 std::filesystem::perms::owner_all);
  }

  // Counter() expects empty slots, so a test that calls this again must first drop or close the
  // pages of the round before. The null result is handed on for the caller to assert.
  TestNotebook* CounterWithTestCompiler() {
    TestNotebook* notebook = Counter();
    if (!notebook) return nullptr;
    NotebookMemory m(notebook);
    m.setText(&notebook->data.slots.compilerSetup->compilerDirectory, "d:\\som\\bin");
    return notebook;
  }

  // The journal line a started session leaves: the program, then its whole input as one quoted
  // text.
  static std::string Session(const std::string& command) {
    return "session " + pm::quoted("\\os2\\cmd.exe") + " " + pm::quoted(command);
  }
};

const std::string kTestCompilerCommand =
    "/c SET SMINCLUDE=c:\\ & d:\\som\\bin\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a "
    "ibmc -d c: -i c:\\counter.csc & echo Compilation complete.";

TEST_F(CompileTest, WholeRoadFromOpenPagesAndFromPageFiles) {
  // Without this the journal holds the session line alone. With it the command is really run, and
  // its output lines follow.
  driver_.setRunSessions(true);
  // Fifteen lines: the session, twelve arguments, the include path from the environment and the
  // closing echo. The emitter list arrives without its quotes, because they served only to keep it
  // one argument.
  const std::vector<std::string> road = {
      Session(kTestCompilerCommand),
      "session output: argument 1: -C",
      "session output: argument 2: 32767",
      "session output: argument 3: -S",
      "session output: argument 4: 32767",
      "session output: argument 5: -s",
      "session output: argument 6: C;H;IH;DEF;",
      "session output: argument 7: -a",
      "session output: argument 8: ibmc",
      "session output: argument 9: -d",
      "session output: argument 10: c:",
      "session output: argument 11: -i",
      "session output: argument 12: c:\\counter.csc",
      "session output: SMINCLUDE: c:\\",
      "session output: Compilation complete.",
  };
  // The first round compiles from the records in the slots, the second from the page files alone.
  // Both must give the same file and journal.
  for (bool pagesOpen : {true, false}) {
    SCOPED_TRACE(pagesOpen ? "pages open" : "no page open");
    TestNotebook* notebook = CounterWithTestCompiler();
    ASSERT_NE(notebook, nullptr);
    if (!pagesOpen) ClosePages(notebook);
    // Slots and block count are taken after the pages were closed, so they describe the state that
    // the compile must leave behind in either round.
    auto slots = Slots(notebook);
    std::size_t blocks = notebook->memory().blocksHeld();

    EXPECT_EQ(compileNotebook(notebook), 1u);
    EXPECT_EQ(ReadHost(Host("counter.csc")), Dos(kCounterOidl));
    EXPECT_EQ(Journal(), road);
    // The comparison is one of pointers: open records must be the same objects as before, not
    // reloaded copies.
    EXPECT_EQ(Slots(notebook), slots);
    EXPECT_EQ(AllSlotsEmpty(notebook), !pagesOpen);
    // An equal count shows that records loaded for the compile, and their texts, were released
    // again.
    EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
    DropPages(notebook);
    // The journal is compared whole, so the second round needs it empty.
    driver_.clearJournal();
  }
}

TEST_F(CompileTest, LongPathsReachTheSessionWhole) {
  // Paths as long as the platform takes (259 characters) and an include path at the
  // pages' limit of 511.
  std::string level(120, 'l');
  std::string compilerDirectory = "d:\\" + level + "\\" + level;  // and "\SC.EXE": 251
  // The directory has 3 + 120 + 1 + 120 = 244 characters. A backslash and the 14 characters of the
  // file name bring the full path to 259. Two levels are used because hosts commonly limit a
  // single name to 255.
  std::string outputDirectory = "c:\\" + level + "\\" + level;
  std::string oidlFileName = std::string(10, 'n') + ".csc";  // the path: 258
  // No such directory is created: the text only has to travel through the command into SMINCLUDE.
  std::string includePath = "c:\\" + std::string(508, 'i');
  std::filesystem::path hostCompiler = d_ / level / level;
  std::filesystem::path hostOutput = c_ / level / level;
  std::filesystem::create_directories(hostCompiler);
  std::filesystem::create_directories(hostOutput);
  std::filesystem::copy_file(CMD_TEST_SC, hostCompiler / "SC.EXE");

  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  CompilerSetupRecord* setup = notebook->data.slots.compilerSetup;
  m.setText(&setup->compilerDirectory, compilerDirectory);
  m.setText(&setup->outputDirectory, outputDirectory);
  m.setText(&setup->includePath, includePath);
  m.setText(&setup->oidlFileName, oidlFileName);

  // Sessions are not run yet, so the result 1 means that the session was started, not that a
  // compiler has done its work.
  EXPECT_EQ(compileNotebook(notebook), 1u);
  EXPECT_EQ(ReadHost(hostOutput / oidlFileName), Dos(kCounterOidl));
  std::string command = "/c SET SMINCLUDE=" + includePath + " & " + compilerDirectory +
                        "\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a ibmc -d " +
                        outputDirectory + " -i " + outputDirectory + "\\" + oidlFileName +
                        " & echo Compilation complete.";
  // The include path (511), the compiler's path (251), the output directory (244) and the OIDL
  // path (259) make 1265, and about a hundred fixed characters are added.
  EXPECT_GT(command.size(), 1300u);
  EXPECT_EQ(Journal(), std::vector<std::string>{Session(command)});

  // Run, the compiler gets the paths whole.
  driver_.clearJournal();
  driver_.setRunSessions(true);
  EXPECT_EQ(compileNotebook(notebook), 1u);
  std::vector<std::string> journal = Journal();
  // The size is asserted first because the lines below index up to 14. The session line has index
  // 0, so argument n stands at index n.
  ASSERT_EQ(journal.size(), 15u);
  EXPECT_EQ(journal[12], "session output: argument 12: " + outputDirectory + "\\" + oidlFileName);
  EXPECT_EQ(journal[13], "session output: SMINCLUDE: " + includePath);
  EXPECT_EQ(journal[14], "session output: Compilation complete.");
  DropPages(notebook);
}

TEST_F(CompileTest, FailuresStartNoCompiler) {
  struct Case {
    const char* what;
    std::function<void(TestNotebook*, NotebookMemory&)> change;
    std::vector<std::string> journal;
    bool oidlWritten;  // C:\counter.csc
  } cases[] = {
      {"makeoidl fails",
       [](TestNotebook* n, NotebookMemory& m) {
         // A content failure still writes the OIDL file, without its parent section, but the
         // compile stops there. That is why this row expects both a message and a file.
         m.setText(&n->data.slots.parentClass->name, "");
       },
       {CompilationError(kNoParentClassText)}, true},
      {"no OIDL file name",
       [](TestNotebook* n, NotebookMemory& m) {
         // Without a name there is nowhere to write, so no file appears.
         m.setText(&n->data.slots.compilerSetup->oidlFileName, "");
       },
       {CompilationError(kNoOidlFileNameText)}, false},
      {"SC.EXE missing",
       [](TestNotebook* n, NotebookMemory& m) {
         // The directory exists but holds only bin. The OIDL file is written before the compiler
         // is looked for, so it is there in spite of the failure.
         m.setText(&n->data.slots.compilerSetup->compilerDirectory, "d:\\som");
       },
       {CompilationError(kNoCompilerText)}, true},
      {"no command processor",
       [this](TestNotebook*, NotebookMemory&) { std::filesystem::remove(c_ / "OS2" / "CMD.EXE"); },
       {CompilationError(kNoSessionText)}, true},
      {"an include path that would run a command of its own",
       [](TestNotebook* n, NotebookMemory& m) {
         // The ampersand would end the SET command and start another program. The writer does not
         // need the include path, so the OIDL file is already on disk when the path is refused.
         m.setText(&n->data.slots.compilerSetup->includePath, "c:\\ & d:\\som\\bin\\SC.EXE x");
       },
       {CompilationError(kCommandCharactersText)}, true},
      {"an OIDL file name that would end the compiler's command",
       [](TestNotebook* n, NotebookMemory& m) {
         // The same refusal for a text that would stand after -i. The row changes the file's name,
         // so counter.csc stays absent.
         m.setText(&n->data.slots.compilerSetup->oidlFileName, "counter&x.csc");
       },
       {CompilationError(kCommandCharactersText)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file left by the row before would make the check on oidlWritten meaningless. Removing a
    // file that is not there is no error.
    std::filesystem::remove(Host("counter.csc"));
    // One row deletes the command processor, and the rows after it need it back.
    if (!std::filesystem::exists(c_ / "OS2" / "CMD.EXE")) {
      ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
    }
    TestNotebook* notebook = CounterWithTestCompiler();
    ASSERT_NE(notebook, nullptr);
    auto slots = Slots(notebook);
    // The count is taken before the change, so the last check also relies on setText exchanging
    // one text block for another. The slots hold the same record pointers, since the changes touch
    // only texts inside the records.
    std::size_t blocks = notebook->memory().blocksHeld();
    NotebookMemory memory(notebook);
    c.change(notebook, memory);

    EXPECT_EQ(compileNotebook(notebook), 0u);
    // The error box must be the only line: a session line here would mean that something was
    // started after all.
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(std::filesystem::exists(Host("counter.csc")), c.oidlWritten);
    EXPECT_EQ(Slots(notebook), slots);
    EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
    DropPages(notebook);
    driver_.clearJournal();
  }
}

TEST_F(CompileTest, ANewNotebookGetsTheOidlFileNameMessageAlone) {
  TestNotebook* notebook = Notebook();
  ASSERT_NE(notebook, nullptr);
  std::size_t blocks = notebook->memory().blocksHeld();
  EXPECT_EQ(compileNotebook(notebook), 0u);
  // The other pages of a new notebook are empty too, but the missing file name ends the work
  // before they could add messages of their own.
  EXPECT_EQ(Journal(), std::vector<std::string>{CompilationError(kNoOidlFileNameText)});
  EXPECT_TRUE(AllSlotsEmpty(notebook));
  EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
}

}  // namespace

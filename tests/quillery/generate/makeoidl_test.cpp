// The OIDL writer: the example class Counter and a class with every section, byte for byte,
// from open pages and from page files; the failures with their message boxes; the atomic
// replace under a full disk; the limits of the lists.
#include <sys/stat.h>

#include <functional>
#include <set>

#include "quillery/generate/makeoidl.h"
#include "tests/quillery/generate/generate_fixture.h"
#include "tests/quillery/generate/golden_oidl.h"

namespace {

// The class with every section and option: metaclass, ancestors, all attributes, the
// Global button, descriptions (one holding "*/"), passthru after and before, all flags.
void EverySection(TestNotebook* notebook) {
  // Edits the records of a notebook whose pages are open, on top of what Counter already holds, so
  // the golden text shows these changes and the untouched example values together. A caller that
  // wants page files closes the pages only after this returns.
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.include->metaclassFile, "mcounter.sc");
  SetColumnText(m, s.include->ancestorFiles, 0, "somobject.sc");
  SetColumnText(m, s.include->ancestorFiles, 1, "wpabs.sc");
  // Each table filled here has the row after its last used one set to an empty string, here row 2
  // after the two ancestor files, so that no text of the example stays behind the new rows.
  SetColumnText(m, s.include->ancestorFiles, 2, "");
  m.setText(&s.className->externalStem, "xcounter");
  s.className->functionPrefixFlag = 0;  // the prefix text stays, but is not written
  m.setText(&s.className->externalPrefix, "xcnt_");
  s.className->externalPrefixFlag = 1;
  SetDataText(notebook->data.classPrefix, "cls_");
  m.setText(&s.classAttributes->classInitFunction, "CounterInit");
  s.classAttributes->globalFlag = 1;
  m.setText(&s.classDescription->description, "A counter.\nIt counts. */ stays");
  m.setText(&s.metaclass->name, "M_Counter");
  m.setText(&s.metaclass->description, "Its metaclass.");
  m.setText(&s.parentClass->description, "The parent.");
  // Slot 0 keeps the example's text and only changes its place, while slot 6 below gets a text of
  // two lines. Together they cover a passthru on either side and one that spans lines.
  s.passthru[0]->precedeFlag = 0;
  m.setText(&s.passthru[6]->text, "line one\nline two");
  DataSectionRecord* data = s.dataSection;
  // The list holds pointers because the elements of a braced list are constant copies. Looping
  // over the columns themselves would set the flags in those copies, not in the record.
  for (TableFlagColumn* flags :
       {&data->internalFlags, &data->privateFlags, &data->publicFlags, &data->classFlags})
    SetColumnFlag(m, *flags, 0, 1);
  SetColumnText(m, data->descriptions, 0, "How many.");
  SetColumnText(m, data->typeNames, 1, "char* name");
  SetColumnText(m, data->descriptions, 1, "");
  SetColumnText(m, data->typeNames, 2, "");
  NewMethodsRecord* methods = s.newMethods;
  SetColumnText(m, methods->parameters, 0, "ULONG by");
  SetColumnText(m, methods->descriptions, 0, "Adds.");
  for (TableFlagColumn& flags : methods->flags) SetColumnFlag(m, flags, 0, 1);
  // A type name that starts with "--" stands in the table among real methods, with empty
  // parameters and description, so the golden text also settles how such a row is written.
  SetColumnText(m, methods->typeNames, 1, "-- comment");
  SetColumnText(m, methods->parameters, 1, "");
  SetColumnText(m, methods->descriptions, 1, "");
  SetColumnText(m, methods->typeNames, 2, "");
  OverriddenMethodsRecord* overrides = s.overriddenMethods;
  for (TableFlagColumn& flags : overrides->flags) SetColumnFlag(m, flags, 0, 1);
  SetColumnText(m, overrides->descriptions, 0, "Sets up.");
  SetColumnText(m, overrides->names, 1, "wpUnInitData");
  SetColumnText(m, overrides->descriptions, 1, "");
  SetColumnText(m, overrides->names, 2, "");
}

// One row per golden file: a name for the trace, the change made to Counter (null leaves the
// example as it is) and the expected text with plain "\n" ends, which Dos turns into CR LF. Both
// golden tests walk this table, so the same bytes must come out whether the records are in memory
// or in page files.
const GoldenClass kGoldens[] = {
    {"Counter", nullptr, kCounterOidl},
    {"EverySection", EverySection, kEverySectionOidl},
    {"OnlyIncludeClassParent", OnlyIncludeClassParent, kOnlyIncludeClassParentOidl},
};

class MakeOidlTest : public GenerateTest {
 protected:
  std::string Oidl() { return ReadHost(Host("counter.csc")); }
};

TEST_F(MakeOidlTest, GoldenFilesFromOpenPagesStayInTheirSlots) {
  for (const GoldenClass& golden : kGoldens) {
    SCOPED_TRACE(golden.name);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    if (golden.change) golden.change(notebook);
    // Page files that say otherwise: the open pages' records win.
    WriteHost(PageHost(5), Dos("Stale\n\n\n\n\n1\n0\n0\n"));
    WriteHost(PageHost(18), Dos("int stale\n\n"));
    // Taken after the change, so that blocks it allocated belong to the baseline. A difference
    // later can then only come from makeoidl, which may neither swap a page's record nor keep
    // memory of its own.
    auto slots = Slots(notebook);
    std::size_t blocks = notebook->memory().blocksHeld();

    EXPECT_TRUE(makeoidl(notebook));
    EXPECT_EQ(Oidl(), Dos(golden.text));
    EXPECT_EQ(Journal(), std::vector<std::string>{});
    EXPECT_EQ(Slots(notebook), slots);
    EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
    EXPECT_EQ(Attributes("C:\\counter.csc") & (FILE_HIDDEN | FILE_READONLY), 0u);
    DropPages(notebook);
    // The expectations above do not stop the loop when they fail, so the journal is emptied to
    // keep one class's messages from being counted against the next.
    driver_.clearJournal();
  }
}

TEST_F(MakeOidlTest, GoldenFilesFromPageFilesLeaveNoRecordBehind) {
  for (const GoldenClass& golden : kGoldens) {
    SCOPED_TRACE(golden.name);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    if (golden.change) golden.change(notebook);
    ClosePages(notebook);
    // Without this check a record left in a slot could be used in place of its page file, and the
    // test would pass without reading the files it is about.
    ASSERT_TRUE(AllSlotsEmpty(notebook));
    // Counted with the pages closed. The records that makeoidl loads for itself must all be freed
    // again for the count to match.
    std::size_t blocks = notebook->memory().blocksHeld();

    EXPECT_TRUE(makeoidl(notebook));
    EXPECT_EQ(Oidl(), Dos(golden.text));
    EXPECT_EQ(Journal(), std::vector<std::string>{});
    EXPECT_TRUE(AllSlotsEmpty(notebook));
    EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
    driver_.clearJournal();
  }
}

// The rows of the failure table, each on the Counter with its pages open. A content failure
// leaves its section out and writes the rest; the others write nothing.
TEST_F(MakeOidlTest, FailuresShowTheirMessagesInOrder) {
  // This piece and the two below must be verbatim parts of kCounterOidl, line ends included,
  // because the loop finds them there and cuts them out.
  const std::string parentInclude =
      "#*******************************************************************\n"
      "# Include parent's class interface file.\n"
      "#*******************************************************************\n"
      "\ninclude <wpobject.sc>\n\n";
  // The piece stops after the name: what follows it on the line in the golden text is expected to
  // stay in the file even when the class has no name.
  const std::string classLine = "\nclass:Counter";
  const std::string parentSection =
      "#*******************************************************************\n"
      "# PARENT CLASS SECTION.\n"
      "#*******************************************************************\n"
      "\nparent:WPObject;\n\n";
  struct Case {
    const char* what;
    // A std::function rather than a plain function pointer, since the read-only case captures the
    // fixture to reach the host file.
    std::function<void(TestNotebook*, NotebookMemory&)> change;
    std::vector<std::string> messages;
    std::vector<std::string> missing;  // left out of the file; none written when empty
  } cases[] = {
      {"no OIDL file name",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.compilerSetup->oidlFileName, "");
       },
       {CompilationError(kNoOidlFileNameText)}, {}},
      {"no dot in the OIDL file name",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.compilerSetup->oidlFileName, "counter");
       },
       {CompilationError(kNoOidlFileNameText)}, {}},
      {"missing output directory",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.compilerSetup->outputDirectory, "d:\\nodir");
       },
       {DiskError()}, {}},
      {"read-only OIDL file",
       [this](TestNotebook*, NotebookMemory&) { ::chmod(Host("counter.csc").c_str(), 0444); },
       {DiskError()}, {}},
      {"no parent file",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.include->parentFile, "");
       },
       {CompilationError(kNoParentFileText)}, {parentInclude}},
      {"no class name",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.className->className, "");
       },
       {CompilationError(kNoClassNameText)}, {classLine}},
      {"no parent class",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.parentClass->name, "");
       },
       {CompilationError(kNoParentClassText)}, {parentSection}},
      {"all three missing",
       [](TestNotebook* n, NotebookMemory& m) {
         // Emptied in the reverse of the expected message order: the messages follow the order of
         // the sections in the file, not that of the edits.
         m.setText(&n->data.slots.parentClass->name, "");
         m.setText(&n->data.slots.className->className, "");
         m.setText(&n->data.slots.include->parentFile, "");
       },
       {CompilationError(kNoParentFileText), CompilationError(kNoClassNameText),
        CompilationError(kNoParentClassText)},
       {parentInclude, classLine, parentSection}},
  };
  const std::string previous = "previous\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written before the change runs, because the read-only case needs an existing file to
    // protect, and so that a failure that writes nothing can be told by the old text still being
    // there.
    WriteHost(Host("counter.csc"), previous);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    auto slots = Slots(notebook);
    // Unlike in the golden tests, the count is taken before the change, so replacing a text by
    // another must leave the number of blocks as it was too.
    std::size_t blocks = notebook->memory().blocksHeld();
    NotebookMemory memory(notebook);
    c.change(notebook, memory);

    // The result is false even when a file is written with a section left out, so success means a
    // complete file.
    EXPECT_FALSE(makeoidl(notebook));
    EXPECT_EQ(Journal(), c.messages);
    std::string expected = previous;
    // With no missing pieces the old text must survive. Otherwise the expected file is the golden
    // text minus each piece: for "no class name" the 14 characters of "\nclass:Counter" go and all
    // else stays. The cutting comes before Dos because the pieces have "\n" ends.
    if (!c.missing.empty()) {
      expected = kCounterOidl;
      for (const std::string& piece : c.missing) {
        std::size_t at = expected.find(piece);
        // Stops here if a piece no longer matches the golden text, since erasing at npos would
        // throw.
        ASSERT_NE(at, std::string::npos) << piece;
        expected.erase(at, piece.size());
      }
      expected = Dos(expected);
    }
    EXPECT_EQ(Oidl(), expected);
    // Guards the case without a dot: the bare name "counter" must not be taken as a file name.
    EXPECT_FALSE(std::filesystem::exists(Host("counter")));
    EXPECT_EQ(Slots(notebook), slots);
    EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
    DropPages(notebook);
    ::chmod(Host("counter.csc").c_str(), 0644);
    driver_.clearJournal();
  }
}

TEST_F(MakeOidlTest, AFullDiskKeepsThePreviousFile) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  WriteHost(Host("counter.csc"), "previous\r\n");
  // Listed after the old file is written, so it is part of the expected names and any extra name
  // is a leftover of the attempt.
  auto before = HostNames(c_);
  // From no room at all to room for part of the text. Each value has to stay below the size of the
  // finished file, or the write would succeed.
  for (long long room : {0LL, 100LL, 700LL}) {
    SCOPED_TRACE(room);
    DosSimulateDiskFull(room);
    EXPECT_FALSE(makeoidl(notebook));
    // A value of -1 lifts the limit again, as the successful write at the end of the test relies
    // on.
    DosSimulateDiskFull(-1);
    EXPECT_EQ(Journal(), std::vector<std::string>{DiskError()});
    EXPECT_EQ(Oidl(), "previous\r\n");
    EXPECT_EQ(HostNames(c_), before);  // no half-written file is left beside it
    driver_.clearJournal();
  }
  // With room again the file is replaced.
  EXPECT_TRUE(makeoidl(notebook));
  EXPECT_EQ(Oidl(), Dos(kCounterOidl));
  DropPages(notebook);
}

TEST_F(MakeOidlTest, NamesAndDirectoriesJoinAsPaths) {
  std::filesystem::create_directories(d_ / "out");
  struct Case {
    const char* directory;
    const char* name;
    std::filesystem::path written;
  } cases[] = {
      {"c:\\", "counter.", c_ / "counter."},
      {"d:\\out", "counter.csc", d_ / "out" / "counter.csc"},
      {"D:\\OUT", "Counter.CSC", d_ / "out" / "Counter.CSC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    NotebookMemory m(notebook);
    m.setText(&notebook->data.slots.compilerSetup->outputDirectory, c.directory);
    m.setText(&notebook->data.slots.compilerSetup->oidlFileName, c.name);
    EXPECT_TRUE(makeoidl(notebook));
    EXPECT_EQ(ReadHost(c.written), Dos(kCounterOidl));
    // The last two cases name the same file on a drive that ignores case. Left in place, the
    // lower-case file could be replaced under its old name, and the host path with capitals would
    // not exist.
    std::filesystem::remove(c.written);
    DropPages(notebook);
  }
}

TEST_F(MakeOidlTest, FullListsAreWrittenWhole) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  std::string releaseOrder = "\nrelease order: ";
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i) {
    // Even entries are methods and odd ones data: "(Method) m0" and "(Data) d1" must come out as
    // "m0, d1", without the kind in front. The separator goes before every name but the first, so
    // the last one is followed by the semicolon alone.
    bool method = i % 2 == 0;
    std::string name = std::string(method ? "m" : "d").append(std::to_string(i));
    SetColumnText(m, s.releaseOrder->entries, i,
                  std::string(method ? "(Method) " : "(Data) ").append(name));
    releaseOrder.append(i ? ", " : "").append(name);
  }
  releaseOrder += ";\n\n";
  std::string data = "\ndata:\n\n";
  std::string overrides;
  for (ULONG i = 0; i < kTableSlots; ++i) {
    std::string variable = std::string("int v").append(std::to_string(i));
    SetColumnText(m, s.dataSection->typeNames, i, variable);
    data.append(variable).append(";\n\n");
    std::string name = std::string("o").append(std::to_string(i));
    SetColumnText(m, s.overriddenMethods->names, i, name);
    overrides.append("override ").append(name).append(";\n\n");
  }
  // The expected text has bare variables such as "int v0;" without attributes, so the private flag
  // of row 0 must be off.
  SetColumnFlag(m, s.dataSection->privateFlags, 0, 0);
  // Only overridden methods: the methods section holds the override lines alone.
  SetColumnText(m, s.newMethods->typeNames, 0, "");

  EXPECT_TRUE(makeoidl(notebook));
  std::string oidl = ReadHost(Host("counter.csc"));
  EXPECT_NE(oidl.find(Dos(releaseOrder)), std::string::npos);
  // The start of the next banner is searched along with the data, which proves that nothing comes
  // between the last variable and the following section.
  EXPECT_NE(oidl.find(Dos(data + "#***")), std::string::npos);
  std::string methods = "\nmethods:\n\n" + overrides;
  // A shorter file would make the subtraction below wrap around and substr throw. Comparing the
  // tail shows that the last override ends the file.
  ASSERT_GE(oidl.size(), Dos(methods).size());
  EXPECT_EQ(oidl.substr(oidl.size() - Dos(methods).size()), Dos(methods));
  DropPages(notebook);
}

TEST_F(MakeOidlTest, MessageBoxesAreModalErrorsOfTheDesktop) {
  // Keeps a copy of each request, for its parent, owner and style as well as its text, and leaves
  // the answer to the base driver.
  struct Seen : pm::NullDriver {
    ULONG messageBox(const pm::MessageBoxRequest& r) override {
      requests.push_back(r);
      return NullDriver::messageBox(r);
    }
    std::vector<pm::MessageBoxRequest> requests;
  } seen;
  pm::Core::get().setDriver(&seen);
  TestNotebook* notebook = Notebook();  // a new notebook: no OIDL file name
  ASSERT_NE(notebook, nullptr);
  EXPECT_FALSE(makeoidl(notebook));
  // Stops the test before the first request is indexed if there was none.
  ASSERT_EQ(seen.requests.size(), 1u);
  const pm::MessageBoxRequest& r = seen.requests[0];
  EXPECT_EQ(r.parent, HWND_DESKTOP);
  EXPECT_EQ(r.owner, HWND_DESKTOP);
  EXPECT_EQ(r.id, 0u);
  EXPECT_EQ(r.style, static_cast<ULONG>(MB_OK | MB_ERROR | MB_MOVEABLE));
  EXPECT_EQ(r.title, kCompilationErrorTitle);
  EXPECT_EQ(r.text, kNoOidlFileNameText);
  // No page was opened, so a record that makeoidl loaded to look for the file name must be
  // released on the failure path too.
  EXPECT_TRUE(AllSlotsEmpty(notebook));
  // The driver seen is local to this test, so the fixture's own driver goes back in before it is
  // destroyed.
  pm::Core::get().setDriver(&driver_);
}

}  // namespace

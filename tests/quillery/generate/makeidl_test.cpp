// The IDL writer: a table of classes against their IDL text (the Counter of the OIDL
// example and of the IDL note, every section within IDL's reach, private and class methods,
// a metaclass), the warnings for what IDL cannot carry, the mandatory items, the file beside
// the OIDL file through the atomic replace, and the declarations' mapping.
#include "quillery/generate/makeidl.h"

#include <string>
#include <vector>

#include "quillery/generate/idldeclarations.h"
#include "quillery/generate/oidlrecords.h"
#include "tests/quillery/generate/generate_fixture.h"
#include "tests/quillery/generate/idl_classes.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the IDL writer at two levels: Text() runs WriteIdl on a notebook's records in memory,
// while two tests call makeidl and look at the files on the simulated drives. The tests start from
// the notebook that InWPObject() makes once per test; Counter() fills its slots, a change alters a
// few fields, and the resulting text and problem list are compared with literals. Counter()
// expects empty slots, so a loop must call DropPages before its next round. The last test needs no
// notebook and tries the declaration mapping on plain strings.
class MakeIdlTest : public GenerateTest {
 protected:
  // The IDL text of the notebook's records as a compile takes them, with its problems as
  // "warning: what" and "error: what".
  static std::string Text(TestNotebook* notebook, Lines* problems, bool* whole = nullptr) {
    // Works from open pages and from empty slots alike. What it allocates for a notebook without
    // open pages is gone again when Text returns, which ANewNotebookLacksItsClassName checks by
    // counting blocks.
    OidlRecords records(notebook, notebook->data);
    std::string text;
    IdlProblems found;
    bool result = WriteIdl(records, notebook->data, text, found);
    if (whole) *whole = result;
    // IdlProblemLine puts the path and a colon before the problem, as in "P: error: ...". With an
    // empty path the line begins with ": ", and substr(2) cuts those two characters off. Lines are
    // appended, so callers pass an empty list.
    for (const IdlProblem& problem : found)
      problems->push_back(IdlProblemLine("", problem).substr(2));
    return text;
  }
};

TEST_F(MakeIdlTest, GoldenTextsFromOpenPagesWithoutAWarning) {
  // The rounds share one notebook. IdlPrivateAndClass leaves "cntM_" in classPrefix, which lies
  // outside the slots and so survives DropPages; Counter() clears it, or the Metaclass round after
  // it would start with that prefix.
  for (const GoldenClass& golden : kIdlGoldens) {
    SCOPED_TRACE(golden.name);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    if (golden.change) golden.change(notebook);
    // Copies the record pointers, not the records. The comparison after the write shows that the
    // writer neither released nor replaced a record of an open page; it says nothing about changed
    // contents.
    auto slots = Slots(notebook);
    Lines problems;
    bool whole = false;
    EXPECT_EQ(Text(notebook, &problems, &whole), golden.text);
    EXPECT_TRUE(whole);
    // These classes must stay free of warnings as well as match their text; an extra warning fails
    // the round even if the IDL is right.
    EXPECT_EQ(problems, Lines{});
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_EQ(Slots(notebook), slots);
    DropPages(notebook);
  }
}

// Each loss in a notebook of its own, with the warning that tells it; the text says what
// stands in for it.
TEST_F(MakeIdlTest, WhatIdlCannotCarryIsWarnedOf) {
  // The warnings are the complete list in the order reported, compared as a whole. The pieces in
  // written are merely searched for, so a case can name the few lines it affects and leave the
  // rest of the text to the goldens.
  struct Case {
    const char* what;
    void (*change)(TestNotebook*, NotebookMemory&);
    Lines warnings;
    std::vector<std::string> written;  // pieces of the text
  } cases[] = {
      {"passthru without a target",
       [](TestNotebook* n, NotebookMemory& m) {
         // Page 0 keeps the Counter's include line. Six pages are filled but five warnings
         // expected, because page 2 is the .ih passthru, which IDL can carry as C_ih.
         for (int page = 1; page < kPassthruPages; ++page)
           m.setText(&n->data.slots.passthru[page]->text, "x");
       },
       {"warning: the *.PH passthru has no IDL target; it is written as a C_h passthru inside "
        "#ifdef __PRIVATE__",
        "warning: the *.C passthru has no IDL target; it is left out",
        "warning: the *.SC passthru has no IDL target; it is left out",
        "warning: the *.PSC passthru has no IDL target; it is left out",
        "warning: the *.CS2 passthru has no IDL target; it is left out"},
       {"        passthru C_h_before = \"#include <os2.h>\";\n"
        "#ifdef __PRIVATE__\n"
        "        passthru C_h_before = \"x\";\n"
        "#endif\n"
        "        passthru C_ih_before = \"x\";\n\n"}},
      {"a passthru line ending in a backslash",
       [](TestNotebook* n, NotebookMemory& m) {
         // The text is two lines, the first ending in a backslash. In the IDL literal that
         // backslash would stand right before the closing quote and escape it, hence the blank
         // expected between them.
         m.setText(&n->data.slots.passthru[0]->text, "#define TWO \\\n  2");
       },
       {"warning: the *.H passthru line 1 ends in a backslash: a blank follows it in the IDL "
        "literal"},
       {"        passthru C_h_before = \"#define TWO \\ \"\n"
        "                              \"  2\";\n"}},
      {"public and struct data",
       [](TestNotebook* n, NotebookMemory& m) {
         // Row 0 remains the Counter's private count. Row 1 held the empty name that ends the
         // table, so the new rows overwrite it and row 3 gets a new end mark.
         DataSectionRecord* data = n->data.slots.dataSection;
         SetColumnText(m, data->typeNames, 1, "ULONG ulTotal");
         // The public flag moves the item out of the implementation section: it is expected as an
         // attribute ahead of the methods, with its description below it. The struct item in row 2
         // has no flag and stays in the implementation, after the #endif of the private count.
         SetColumnFlag(m, data->publicFlags, 1, 1);
         SetColumnText(m, data->descriptions, 1, "The total.");
         SetColumnText(m, data->typeNames, 2, "struct info buffer");
         SetColumnText(m, data->descriptions, 2, "");
         SetColumnText(m, data->typeNames, 3, "");
       },
       {"warning: the data item 'ULONG ulTotal' is public: OIDL's get_ macro has no IDL form; "
        "it is written as an attribute",
        "warning: the data item 'struct info buffer' has a struct, union or enum type: IDL "
        "wants a typedef of it; it is written as it is"},
       {"{\n    attribute ULONG ulTotal;\n    // The total.\n    void Increment();",
        "#endif\n        struct info buffer;\n"}},
      {"class items before instance items",
       [](TestNotebook* n, NotebookMemory& m) {
         NewMethodsRecord* methods = n->data.slots.newMethods;
         // Increment in row 0 becomes a class method while Reset in row 1 gets no class flag. The
         // two land in different interfaces, so their order relative to each other is lost. No
         // metaclass is named on its page; M_Counter is formed from the class name.
         SetColumnFlag(m, methods->flags[kNewClass], 0, 1);
         SetColumnText(m, methods->typeNames, 1, "void Reset");
         SetColumnText(m, methods->parameters, 1, "");
         SetColumnText(m, methods->descriptions, 1, "");
         SetColumnText(m, methods->typeNames, 2, "");
       },
       {"warning: the new methods table has a class item before an instance item: the IDL "
        "keeps the order within each interface only"},
       {"interface Counter : WPObject\n// A counter.\n{\n    void Reset();\n",
        "interface M_Counter : M_WPObject\n{\n    void Increment();"}},
      {"a comment entry with more than its text",
       [](TestNotebook* n, NotebookMemory& m) {
         NewMethodsRecord* methods = n->data.slots.newMethods;
         // Row 0 still has the public, method and offset flags set by Counter(), and a description
         // is added, so there is something to lose. The entry "-- queries" in IdlEverySection has
         // nothing but its text and draws no warning.
         SetColumnText(m, methods->typeNames, 0, "-- counting");
         SetColumnText(m, methods->descriptions, 0, "lost");
       },
       {"warning: the comment entry '-- counting' keeps only its text: its parameters, flags "
        "and description are left out"},
       {"{\n    //#-- counting\n\n#ifdef __SOMIDL__"}},
      {"a metaclass with its own file and class items",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.metaclass->name, "M_Counter");
         m.setText(&n->data.slots.include->metaclassFile, "mcounter.sc");
         // This flag is what triggers the warning. IdlEverySection names the same metaclass and
         // file without class items, and there no second interface is written.
         SetColumnFlag(m, n->data.slots.overriddenMethods->flags[kOverrideClass], 0, 1);
       },
       {"warning: the metaclass M_Counter has its own interface file mcounter.sc, but the "
        "class methods, class data and class prefix are written in an interface M_Counter here "
        "as well"},
       {"interface M_Counter : M_WPObject\n"}},
      {"a metaclass whose parent's metaclass is not known",
       [](TestNotebook* n, NotebookMemory& m) {
         // With the parent WPObject the metaclass parent M_WPObject is written without a warning,
         // as kPrivateAndClassIdl shows. For Tally the same M_ pattern is an assumption, so it is
         // reported.
         m.setText(&n->data.slots.parentClass->name, "Tally");
         SetColumnFlag(m, n->data.slots.overriddenMethods->flags[kOverrideClass], 0, 1);
       },
       {"warning: the metaclass M_Counter is derived from M_Tally, taken to be the metaclass "
        "of the parent Tally; change it where the parent's metaclass has another name"},
       {"interface Counter : Tally\n", "interface M_Counter : M_Tally\n"}},
      {"interface files that are no .sc files",
       [](TestNotebook* n, NotebookMemory& m) {
         // A name ending in .sc has its extension exchanged, wpobject.sc giving wpobject.idl; this
         // one must come through unchanged.
         m.setText(&n->data.slots.include->parentFile, "wpobject.h");
       },
       {"warning: the parent's interface file wpobject.h is no .sc file; it is included as it "
        "is"},
       {"#include <wpobject.h>\n"}},
      {"a release order entry without a name",
       [](TestNotebook* n, NotebookMemory& m) {
         SetColumnText(m, n->data.slots.releaseOrder->entries, 0, "(Method) ");
       },
       {"warning: the release order entry '(Method) ' names nothing; it is left out"},
       {"        releaseorder: count;\n"}},
      {"no file stem for dllname",
       [](TestNotebook* n, NotebookMemory& m) {
         m.setText(&n->data.slots.className->fileStem, "");
         // Both sources must be empty to lose dllname: OnlyIncludeClassParent clears just the stem
         // and still gets counter.dll from counter.csc. The include guard then falls back to the
         // class name, giving Counter_idl.
         m.setText(&n->data.slots.compilerSetup->oidlFileName, "");
       },
       {"warning: the class has no file stem and page 1 no OIDL file name, so no dllname is "
        "written"},
       {"#ifndef Counter_idl\n", "        callstyle      = oidl;\n\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestNotebook* notebook = Counter();
    ASSERT_NE(notebook, nullptr);
    NotebookMemory memory(notebook);
    c.change(notebook, memory);
    Lines problems;
    bool whole = false;
    std::string text = Text(notebook, &problems, &whole);
    // Warnings leave the result true; a missing mandatory item makes it false.
    EXPECT_TRUE(whole);
    EXPECT_EQ(problems, c.warnings);
    for (const std::string& piece : c.written)
      EXPECT_NE(text.find(piece), std::string::npos) << piece << "\nin\n" << text;
    DropPages(notebook);
  }
}

// A missing class name, parent class or parent file is an error; the text is written whole
// all the same, as the OIDL writer writes its file.
TEST_F(MakeIdlTest, MandatoryItemsMissingAreErrors) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  m.setText(&notebook->data.slots.className->className, "");
  m.setText(&notebook->data.slots.parentClass->name, "");
  m.setText(&notebook->data.slots.include->parentFile, "");
  Lines problems;
  // Starts as true so that the false expected below can come only from the writer.
  bool whole = true;
  std::string text = Text(notebook, &problems, &whole);
  EXPECT_FALSE(whole);
  // All three errors are expected from one run, in the order include, class, parent: the writer
  // does not stop at the first.
  EXPECT_EQ(problems, (Lines{"error: no parent class file is specified in the Include Section",
                             "error: no class name is specified in the Class Section",
                             "error: no parent class is specified in the parent class section"}));
  // The guard's closing line is the last of the text, so finding it shows the writer got to the
  // end. It still reads counter_idl because the file stem was left in place.
  EXPECT_NE(text.find("\n#endif /* counter_idl */\n"), std::string::npos);
  EXPECT_EQ(Journal(), Lines{});
  DropPages(notebook);
}

// A new notebook, nothing filled in: its parent and interface file from the folder, no class
// name.
TEST_F(MakeIdlTest, ANewNotebookLacksItsClassName) {
  // InWPObject() rather than Counter(), so that the slots are empty and the values have to come
  // from the folder and the defaults.
  TestNotebook* notebook = InWPObject();
  ASSERT_NE(notebook, nullptr);
  std::size_t blocks = notebook->memory().blocksHeld();
  Lines problems;
  bool whole = true;
  EXPECT_EQ(Text(notebook, &problems, &whole), kNewNotebookIdl);
  EXPECT_FALSE(whole);
  EXPECT_EQ(problems, (Lines{"error: no class name is specified in the Class Section",
                             "warning: the class has no file stem and page 1 no OIDL file "
                             "name, so no dllname is written"}));
  EXPECT_TRUE(AllSlotsEmpty(notebook));
  EXPECT_EQ(notebook->memory().blocksHeld(), blocks);
}

// The file goes beside the OIDL file (page 1's output directory) or where it is told, from
// page files as from open pages, with LF line ends; a full disk keeps the previous file.
TEST_F(MakeIdlTest, WritesTheFileThroughTheAtomicReplace) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  ClosePages(notebook);
  // Taken after the pages are closed. The records now lie in page files, and makeidl must release
  // whatever it reads back for the count to be the same afterwards.
  std::size_t blocks = notebook->memory().blocksHeld();

  IdlExport beside = makeidl(notebook);
  EXPECT_TRUE(beside.written);
  EXPECT_EQ(beside.path, "c:\\counter.idl");
  EXPECT_EQ(beside.problems.size(), 0u);
  EXPECT_EQ(ReadHost(Host("counter.idl")), kCounterIdl);
  EXPECT_TRUE(AllSlotsEmpty(notebook));
  EXPECT_EQ(notebook->memory().blocksHeld(), blocks);

  std::filesystem::create_directories(d_ / "out");
  // The directory argument takes precedence over page 1's output directory, which is still c:\.
  // The file name is formed as before.
  IdlExport elsewhere = makeidl(notebook, "D:\\out");
  EXPECT_TRUE(elsewhere.written);
  EXPECT_EQ(elsewhere.path, "D:\\out\\counter.idl");
  EXPECT_EQ(ReadHost(d_ / "out" / "counter.idl"), kCounterIdl);

  auto before = HostNames(c_);
  // With 0 bytes of room nothing can be written; with 100 the write breaks off partway, as the
  // Counter's text is longer than that.
  for (long long room : {0LL, 100LL}) {
    SCOPED_TRACE(room);
    DosSimulateDiskFull(room);
    IdlExport full = makeidl(notebook);
    // Lifts the limit before the checks, so a failing ASSERT that leaves the test does not leave
    // it on.
    DosSimulateDiskFull(-1);
    EXPECT_FALSE(full.written);
    ASSERT_EQ(full.problems.size(), 1u);
    EXPECT_TRUE(full.problems[0].error);
    // rfind from position 0 is a prefix test; the error number after it is left open.
    EXPECT_EQ(full.problems[0].text.rfind("c:\\counter.idl cannot be written (error ", 0), 0u)
        << full.problems[0].text;
    EXPECT_EQ(ReadHost(Host("counter.idl")), kCounterIdl);
    // The same names as before mean that the failed write left no temporary file behind.
    EXPECT_EQ(HostNames(c_), before);
  }

  IdlExport nowhere = makeidl(notebook, "D:\\none");
  EXPECT_FALSE(nowhere.written);
  EXPECT_FALSE(std::filesystem::exists(d_ / "none"));
  // Failures are reported in the returned problems, without a message box, even for the directory
  // that does not exist and is not created.
  EXPECT_EQ(Journal(), Lines{});
}

TEST_F(MakeIdlTest, WithoutAStemTheFileHasNoName) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  m.setText(&notebook->data.slots.className->fileStem, "");
  // Without an extension the name yields no stem, so neither source can name the file.
  m.setText(&notebook->data.slots.compilerSetup->oidlFileName, "counter");
  auto before = HostNames(c_);
  IdlExport result = makeidl(notebook);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.path, "");
  // The naming error is read with back() since other problems may precede it; the assertion keeps
  // back() from being called on an empty list.
  ASSERT_FALSE(result.problems.empty());
  EXPECT_EQ(IdlProblemLine("P", result.problems.back()),
            "P: error: the IDL file has no name: give the class a file stem on Class Section "
            "page 1 or an OIDL file name on page 1");
  EXPECT_EQ(HostNames(c_), before);
  // The OIDL file name's stem serves when it has one.
  m.setText(&notebook->data.slots.compilerSetup->oidlFileName, "tally.csc");
  IdlExport named = makeidl(notebook);
  EXPECT_TRUE(named.written);
  EXPECT_EQ(named.path, "c:\\tally.idl");
  DropPages(notebook);
}

// A long release order goes on under its first name, no line longer than 100 columns.
TEST_F(MakeIdlTest, ALongReleaseOrderWrapsUnderItsFirstName) {
  TestNotebook* notebook = Counter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  std::string names;
  for (int i = 0; i < 40; ++i) {
    std::string name = "methodNumber" + std::to_string(i);
    SetColumnText(m, notebook->data.slots.releaseOrder->entries, i, "(Method) " + name);
    names += (i ? ", " : "") + name;
  }
  // Ends the list after the 40 entries, which overwrote the Counter's own two and their end mark.
  SetColumnText(m, notebook->data.slots.releaseOrder->entries, 40, "");
  Lines problems;
  std::string text = Text(notebook, &problems);
  std::size_t begin = text.find("        releaseorder: ");
  ASSERT_NE(begin, std::string::npos);
  std::string list = text.substr(begin, text.find(";\n", begin) - begin);
  std::string joined;
  int lines = 0;
  // The bound is <= and the missing newline is replaced by the list's size, so the last line is
  // taken too; at then becomes size + 1 and the loop ends.
  for (std::size_t at = 0; at <= list.size(); ++lines) {
    std::size_t end = std::min(list.find('\n', at), list.size());
    std::string line = list.substr(at, end - at);
    EXPECT_LE(line.size(), 100u) << line;
    // Eight blanks of indent and the 14 characters of "releaseorder: " make 22, the column of the
    // first name.
    std::string lead = lines == 0 ? "        releaseorder: " : std::string(22, ' ');
    // An assertion, because the substr below would throw on a line shorter than the lead.
    ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
    joined += (lines ? " " : "") + line.substr(lead.size());
    at = end + 1;
  }
  // The names with their separators come to 628 characters. At most 78 fit beside the lead, so at
  // least eight lines are needed.
  EXPECT_GT(lines, 5);
  // A line break stands for the blank after a comma, so joining the lines with blanks must give
  // back the names, none lost or doubled.
  EXPECT_EQ(joined, names);
  DropPages(notebook);
}

TEST(IdlDeclarationsTest, TypesAndParameters) {
  // The word int becomes long, or disappears beside short or long: "unsigned short int u" gives
  // "unsigned short u". Names that merely contain it, such as interval, PINT and int_max, stay as
  // they are. changed tells whether the text differs from the OIDL; kCounterIdl shows such a
  // change as the note "OIDL: int count".
  struct TypeCase {
    const char* oidl;
    const char* idl;
    bool changed;
  } types[] = {
      {"int count", "long count", true},
      {"unsigned int n", "unsigned long n", true},
      {"short int s", "short s", true},
      {"long int l", "long l", true},
      {"unsigned short int u", "unsigned short u", true},
      {"ULONG interval", "ULONG interval", false},
      {"PINT pint", "PINT pint", false},
      {"int *p[int_max]", "long *p[int_max]", true},
      {"const int", "const long", true},
  };
  for (const TypeCase& c : types) {
    std::string out;
    EXPECT_EQ(AppendIdlType(out, c.oidl), c.changed) << c.oidl;
    EXPECT_EQ(out, c.idl) << c.oidl;
  }
  // exact is false where the OIDL spelling cannot be told from the IDL. "ULONG ulAmount" and "IN
  // ULONG ulAmount" both give "in ULONG ulAmount", and the first is the exact one. Likewise "void"
  // and blanks both give an empty list. Commas inside parentheses do not separate parameters, an
  // empty parameter is dropped, and OUTLINE is not read as the direction OUT.
  struct ParameterCase {
    const char* oidl;
    const char* idl;
    bool exact;
  } parameters[] = {
      {"", "", true},
      {"void", "", false},
      {"  ", "", false},
      {"ULONG ulAmount", "in ULONG ulAmount", true},
      {"IN ULONG ulAmount", "in ULONG ulAmount", false},
      {"OUT BOOL *pf, INOUT PSZ *ppsz", "out BOOL *pf, inout PSZ *ppsz", true},
      {"out BOOL *pf", "out BOOL *pf", false},
      {"PSZ fmt, ...", "in PSZ fmt, in va_list ap", true},
      {"int n", "in long n", false},
      {"ULONG a,ULONG b", "in ULONG a, in ULONG b", false},
      {"ULONG a, , ULONG b", "in ULONG a, in ULONG b", false},
      {"PFN f(int, int), ULONG b", "in PFN f(long, long), in ULONG b", false},
      {"OUTLINE o", "in OUTLINE o", true},
  };
  for (const ParameterCase& c : parameters) {
    std::string out;
    EXPECT_EQ(AppendIdlParameters(out, c.oidl), c.exact) << c.oidl;
    EXPECT_EQ(out, c.idl) << c.oidl;
  }
}

}  // namespace

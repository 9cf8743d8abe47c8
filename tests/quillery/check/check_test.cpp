// The check before a compile on the class Counter of the OIDL example, its pages open: clean
// as it is, and one fault at a time, each told once on the page that mends it; then its
// release order against the file it was released as.
#include <gtest/gtest.h>

#include <functional>

#include "quillery/check/notebookcheck.h"
#include "quillery/check/releasedclass.h"
#include "quillery/records/chain.h"
#include "tests/quillery/generate/generate_fixture.h"

namespace {

using Change = std::function<void(NotebookMemory&, RecordSlots&, ClassNotebookData&)>;

// Each test opens the Counter example, changes its records in memory, runs the check and compares
// the complete list of told lines, so an extra line fails a test as surely as a missing one.
// DropPages then discards the changed records before the next notebook is opened.
class CheckTest : public GenerateTest {
 protected:
  // The Counter example with its pages open and its folders' parent data, as the opening of
  // page 1 derives it.
  TestNotebook* OpenCounter() {
    // Counter() may give null, which is passed on: a gtest ASSERT cannot stand in a function that
    // returns a value, so each test asserts on the result itself.
    TestNotebook* notebook = Counter();
    if (notebook) DeriveParentData(notebook);
    return notebook;
  }

  // Formats each problem as the user would read it, with "N" as the notebook's name; that is why
  // the expected lines begin with "N: ". The order of the problems is kept and is part of what the
  // tests compare.
  static std::vector<std::string> Lines(const std::vector<NotebookProblem>& problems) {
    std::vector<std::string> lines;
    for (const NotebookProblem& problem : problems)
      lines.push_back(NotebookProblemLine("N", problem));
    return lines;
  }

  // Without a released class, the check looks for the OIDL file that a compile would replace and
  // compares the release order with that one, if it exists.
  std::vector<std::string> Check(TestNotebook* notebook, const ReleasedClass* released = nullptr) {
    return Lines(CheckNotebook(notebook, released));
  }

  // The class Counter as it was released, from a file on C:.
  std::unique_ptr<ReleasedClass> Released(const std::string& oidl) {
    // The text goes through a real file because the messages name the path it was read from,
    // C:\released.csc. A failed read is recorded here and returned as null, so the caller must
    // assert before using the result.
    WriteHost(Host("released.csc"), oidl);
    ImportProblems problems;
    std::unique_ptr<ReleasedClass> released = ReadReleasedClass("C:\\released.csc", &problems);
    EXPECT_NE(released, nullptr);
    return released;
  }

  // Replaces the whole release order: the old entries are released first, then the new ones are
  // written from index 0. The empty text after the last entry ends the list; for two entries it
  // goes to index 2.
  static void SetEntries(NotebookMemory& m, ReleaseOrderList& list,
                         const std::vector<std::string>& entries) {
    ReleaseRecord(m, list);
    for (ULONG i = 0; i < entries.size(); ++i) SetColumnText(m, list.entries, i, entries[i]);
    SetColumnText(m, list.entries, static_cast<ULONG>(entries.size()), "");
  }
};

TEST_F(CheckTest, CounterIsClean) {
  TestNotebook* notebook = OpenCounter();
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(Check(notebook), std::vector<std::string>{});
  // Closed, the records come from the page files, as after a start.
  ClosePages(notebook);
  EXPECT_EQ(Check(notebook), std::vector<std::string>{});
  // With the pages closed, the check has to load the records itself. The slots must be empty again
  // afterwards, or a later opening would find records that no open page owns.
  EXPECT_TRUE(AllSlotsEmpty(notebook));
}

// Each change is built to cause one fault and no second one. Where a name occurs on two pages, the
// change therefore edits both, so that the release order still agrees with the declarations. Texts
// are set by index from 0, while the messages count entries from 1.
TEST_F(CheckTest, EachFaultOnItsPage) {
  struct Case {
    const char* what;
    Change change;
    std::string line;
  } cases[] = {
      {"no OIDL file name with a period",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.compilerSetup->oidlFileName, "counter");
       },
       "N: Compiler Options Page 1: no OIDL file name with a period is given; type one, such "
       "as counter.csc"},
      {"a command character in a directory",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.compilerSetup->outputDirectory, "c:\\a&b");
       },
       "N: Compiler Options Page 1: a directory or the OIDL file name holds &, | or \", which "
       "would change the compiler's command line; take them out"},
      {"no parent interface file",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.include->parentFile, "");
       },
       "N: Include Section Page 1: no interface file of the parent class \"WPObject\" is known "
       "(the include table INCLUDE.WPS in C:\\SOM names none for it); type the parent's .sc "
       "file on this page"},
      {"a metaclass without its interface file",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // Setting the name alone is enough for the fault, since the Counter example has no
         // metaclass and so no interface file for one.
         m.setText(&s.metaclass->name, "M_Counter");
       },
       "N: Include Section Page 1: the metaclass \"M_Counter\" comes with no interface file; "
       "type its .sc file on this page"},
      {"no class name",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // An empty name is no identifier either, but the single expected line shows that the
         // check stops at the missing name and does not tell both.
         m.setText(&s.className->className, "");
       },
       "N: Class Section Page 1: no class name is given; type it on this page"},
      {"a class name that is no identifier",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.className->className, "2Counter");
       },
       "N: Class Section Page 1: the class name \"2Counter\" is no C identifier (letters, "
       "digits and underscores, not beginning with a digit)"},
      {"a class name that C keeps",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // "struct" has the form of an identifier, so this case reaches the test for reserved
         // words, which the one before it does not.
         m.setText(&s.className->className, "struct");
       },
       "N: Class Section Page 1: the class name \"struct\" is a word that C or SOM keeps for "
       "itself"},
      {"a file stem with a hyphen",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.className->fileStem, "my-counter");
       },
       "N: Class Section Page 1: the file stem \"my-counter\" is no C identifier (letters, "
       "digits and underscores, not beginning with a digit)"},
      {"a function prefix with a blank",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // The blank at the end counts: the prefix is judged as typed, not trimmed first, and the
         // message quotes it with the blank.
         m.setText(&s.className->functionPrefix, "cnt ");
       },
       "N: Class Section Page 1: the function prefix \"cnt \" is no C identifier (letters, "
       "digits and underscores, not beginning with a digit)"},
      {"a class prefix that is no identifier",
       [](NotebookMemory&, RecordSlots&, ClassNotebookData& d) {
         SetDataText(d.classPrefix, "cls.");
       },
       "N: Methods Section Page 1: the class prefix \"cls.\" is no C identifier (letters, "
       "digits and underscores, not beginning with a digit)"},
      {"a version that is no number",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.classAttributes->minorVersion, "1a");
       },
       "N: Class Section Page 2: the minor version \"1a\" is no whole number; type one, such "
       "as 1"},
      {"a method named with a C keyword",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // The method's name is the text after the type, so "void for" is named "for". The release
         // order is changed along with it; otherwise it would still name Increment, which is no
         // longer declared, and a second line would be told.
         SetColumnText(m, s.newMethods->typeNames, 0, "void for");
         SetColumnText(m, s.releaseOrder->entries, 0, "(Method) for");
       },
       "N: Methods Section Page 1: the name of the method \"void for\" is a word that C or SOM "
       "keeps for itself"},
      {"a variable whose type has two words",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.dataSection->typeNames, 0, "unsigned long count");
         // The release order takes the text after the first blank as the name, so "unsigned long
         // count" gives "long count". The entry uses that same text, which leaves the two-word
         // type as the one fault.
         SetColumnText(m, s.releaseOrder->entries, 1, "(Data) long count");
       },
       "N: Data Section Page 1: the release order takes \"long count\" (the text after the "
       "first blank) as the name of the variable \"unsigned long count\"; write its type as "
       "one word, such as ULONG or a typedef"},
      {"two methods of one name",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // The two declarations differ in type, void and ULONG, and still clash, because the names
         // alone are compared. The one release order entry "(Method) Increment" serves both, so
         // nothing is told about the release order.
         SetColumnText(m, s.newMethods->typeNames, 1, "ULONG Increment");
         SetColumnText(m, s.newMethods->typeNames, 2, "");
       },
       "N: Methods Section Page 1: two methods are named \"Increment\" (entries 1 and 2); "
       "rename or delete one of them"},
      {"two variables of one name",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.dataSection->typeNames, 1, "long count");
         SetColumnText(m, s.dataSection->typeNames, 2, "");
       },
       "N: Data Section Page 1: two variables are named \"count\" (entries 1 and 2); rename or "
       "delete one of them"},
      {"a variable named as a method",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.dataSection->typeNames, 1, "int Increment");
         SetColumnText(m, s.dataSection->typeNames, 2, "");
         // The release order now holds "(Method) Increment" and "(Data) Increment". The kind in
         // parentheses keeps them apart, so they are not told as one name given twice.
         SetColumnText(m, s.releaseOrder->entries, 2, "(Data) Increment");
       },
       "N: Data Section Page 1: the variable \"int Increment\" has the name of the new method "
       "\"void Increment\"; rename one of them"},
      {"a variable left out of the release order",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // Emptying index 1 ends the list after Increment, so count drops out while the Data
         // Section still declares it.
         SetColumnText(m, s.releaseOrder->entries, 1, "");
       },
       "N: Release Order Section Page 1: the variable \"count\" is not in the release order; "
       "add it at the end"},
      {"a method twice in the release order",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.releaseOrder->entries, 2, "(Method) Increment");
         SetColumnText(m, s.releaseOrder->entries, 3, "");
       },
       "N: Release Order Section Page 1: the method \"Increment\" is in the release order 2 "
       "times; remove all but the first"},
      {"a method renamed after it was put in the release order",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.newMethods->typeNames, 0, "void Increase");
         // The new name gets an entry of its own and count moves on to index 2. What remains wrong
         // is the old entry at index 0, which still says Increment; without the new entry,
         // Increase would be missing from the release order as well.
         SetColumnText(m, s.releaseOrder->entries, 1, "(Method) Increase");
         SetColumnText(m, s.releaseOrder->entries, 2, "(Data) count");
         SetColumnText(m, s.releaseOrder->entries, 3, "");
       },
       "N: Release Order Section Page 1: the release order names the method \"Increment\", "
       "which Methods Section Page 1 does not declare; remove it, or declare it again"},
      {"an override of no ancestor's method",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.overriddenMethods->names, 0, "wpInitDatum");
       },
       "N: Methods Section Page 2: \"wpInitDatum\" is no method of an ancestor; pick one from "
       "the known parent methods"},
      {"an override spelt in other letter case",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // Method names are compared with their letter case. The match that ignores case serves
         // just to find the right spelling for the message.
         SetColumnText(m, s.overriddenMethods->names, 0, "WPINITDATA");
       },
       "N: Methods Section Page 2: \"WPINITDATA\" is no method of an ancestor; the ancestor's "
       "is \"wpInitData\", spelt so"},
      {"an override twice",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         SetColumnText(m, s.overriddenMethods->names, 1, "wpInitData");
         SetColumnText(m, s.overriddenMethods->names, 2, "");
       },
       "N: Methods Section Page 2: \"wpInitData\" is overridden twice (entries 1 and 2); "
       "delete one of them"},
      {"an override of the class's own method",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         // Increment is no ancestor's method either, but the more exact fault, that the class
         // declares it itself, is told instead of that one.
         SetColumnText(m, s.overriddenMethods->names, 1, "Increment");
         SetColumnText(m, s.overriddenMethods->names, 2, "");
       },
       "N: Methods Section Page 2: \"Increment\" is a new method of this class, which it cannot "
       "override; delete the override or rename the method"},
      {"a parent class that is no identifier",
       [](NotebookMemory& m, RecordSlots& s, ClassNotebookData&) {
         m.setText(&s.parentClass->name, "My Classes");
       },
       "N: Parent Class Section Page 1: the parent class \"My Classes\", the title of the "
       "notebook's folder, is no C identifier (letters, digits and underscores, not beginning "
       "with a digit); file the notebook in the class folder of its parent"},
  };
  for (const Case& c : cases) {
    TestNotebook* notebook = OpenCounter();
    ASSERT_NE(notebook, nullptr);
    NotebookMemory m(notebook);
    c.change(m, notebook->data.slots, notebook->data);
    // The expected value is a list of one line, so a fault that is told twice, or that sets off a
    // second message, fails here as well.
    EXPECT_EQ(Check(notebook), std::vector<std::string>{c.line}) << c.what;
    DropPages(notebook);
    // The class prefix is set in the notebook's data, not in a page's record, so the text from the
    // "cls." case is cleared by hand.
    SetDataText(notebook->data.classPrefix, "");
  }
}

TEST_F(CheckTest, OverridesOfAncestorsWithoutMethodList) {
  TestNotebook* notebook = OpenCounter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  SetColumnText(m, notebook->data.slots.overriddenMethods->names, 0, "wpInitDatum");
  // The list is removed after the pages are open and before the check runs, so it is the check
  // that has to cope with its absence. The same wrong name is an error in EachFaultOnItsPage,
  // where the list can be read.
  std::filesystem::remove(Host("SOM/WPOBJECT.MTH"));
  // The method may be one of the ancestor whose list is missing: a warning, no error.
  EXPECT_EQ(Check(notebook),
            std::vector<std::string>{
                "N: Methods Section Page 2: warning: \"wpInitDatum\" is in no method-list file "
                "of the ancestors; C:\\SOM\\WPObject.MTH could not be read, so it may be one of "
                "theirs"});
  DropPages(notebook);
}

// The released class has Increment, then count, at version 1.1. A change that breaks clients is an
// error while the major version stays 1 and a warning once it has grown. A new entry at the end
// breaks nothing, but asks for a higher minor version. Swapping the two entries gives one line,
// for count moving from 2 to 1, and none for Increment, which merely shifts. The shortened order
// gives two lines: one from the notebook's own pages, one from the comparison.
TEST_F(CheckTest, ReleaseOrderAgainstTheReleasedClass) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::string major, minor;  // of the new class
    std::vector<std::string> lines;
  } cases[] = {
      {"unchanged", {"(Method) Increment", "(Data) count"}, "1", "1", {}},
      {"reordered",
       {"(Data) count", "(Method) Increment"},
       "1",
       "1",
       {"N: Release Order Section Page 1: \"count\" moved from entry 2 of C:\\released.csc to "
        "entry 1 of the release order, which breaks every client compiled against that class; "
        "give it its place again, or raise the major version on Class Section Page 2"}},
      {"shortened",
       {"(Method) Increment"},
       "1",
       "1",
       {"N: Release Order Section Page 1: the variable \"count\" is not in the release order; "
        "add it at the end",
        "N: Release Order Section Page 1: \"count\" was entry 2 of the release order of "
        "C:\\released.csc and is no longer in it, which breaks every client compiled against "
        "that class; put it back at its place, or raise the major version on Class Section "
        "Page 2"}},
      {"a new entry in the middle",
       {"(Method) Increment", "(Method) Reset", "(Data) count"},
       "1",
       "2",
       {"N: Release Order Section Page 1: \"Reset\" is added as entry 2 of the release order, "
        "before entries of C:\\released.csc, which breaks every client compiled against that "
        "class; add it at the end instead, or raise the major version on Class Section Page "
        "2"}},
      {"a new entry at the end, the minor version unchanged",
       {"(Method) Increment", "(Data) count", "(Method) Reset"},
       "1",
       "1",
       {"N: Release Order Section Page 1: warning: \"Reset\" is added to the release order of "
        "C:\\released.csc with the minor version unchanged; raise the minor version on Class "
        "Section Page 2, so that clients that need the new entries can ask for that version"}},
      {"a new entry at the end, the minor version raised",
       {"(Method) Increment", "(Data) count", "(Method) Reset"}, "1", "2", {}},
      {"reordered in a new major version",
       {"(Data) count", "(Method) Increment"},
       "2",
       "0",
       {"N: Release Order Section Page 1: warning: \"count\" moved from entry 2 of "
        "C:\\released.csc to entry 1 of the release order; the major version grew from 1 to "
        "2, so every client must be compiled again"}},
  };
  // Read once and shared by all the cases, as the check takes it through a pointer to const. It
  // must outlive the loop.
  std::unique_ptr<ReleasedClass> released = Released(kCounterOidl);
  ASSERT_NE(released, nullptr);
  for (const Case& c : cases) {
    TestNotebook* notebook = OpenCounter();
    ASSERT_NE(notebook, nullptr);
    NotebookMemory m(notebook);
    RecordSlots& s = notebook->data.slots;
    SetEntries(m, *s.releaseOrder, c.entries);
    // The cases with three entries are those that add Reset. It must also be declared as the
    // second new method, or the check would tell that the release order names an undeclared
    // method. The empty text at index 2 ends the list of methods.
    if (c.entries.size() == 3) {
      SetColumnText(m, s.newMethods->typeNames, 1, "void Reset");
      SetColumnText(m, s.newMethods->parameters, 1, "");
      SetColumnText(m, s.newMethods->typeNames, 2, "");
    }
    // The versions are set in every case, even where they equal the released 1.1, so each result
    // depends on the table alone.
    m.setText(&s.classAttributes->majorVersion, c.major);
    m.setText(&s.classAttributes->minorVersion, c.minor);
    EXPECT_EQ(Check(notebook, released.get()), c.lines) << c.what;
    DropPages(notebook);
  }
}

TEST_F(CheckTest, ReleaseOrderAgainstTheFileACompileWouldReplace) {
  TestNotebook* notebook = OpenCounter();
  ASSERT_NE(notebook, nullptr);
  NotebookMemory m(notebook);
  // The order is swapped from the start, so the same notebook gives no line without a file and one
  // line once the file is there: what changes between the checks is the file.
  SetEntries(m, *notebook->data.slots.releaseOrder, {"(Data) count", "(Method) Increment"});
  // No file yet: nothing to compare with.
  EXPECT_EQ(Check(notebook), std::vector<std::string>{});
  // This is the path made from the output directory and the OIDL file name on the compiler page,
  // so the check finds it without being given a released class.
  WriteHost(Host("counter.csc"), kCounterOidl);
  std::vector<std::string> lines = Check(notebook);
  // An ASSERT, because the next statement reads lines[0], which does not exist if nothing was
  // told.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"count\" moved from entry 2 of c:\\counter.csc"), std::string::npos)
      << lines[0];
  // A file that is no class definition cannot be compared: told, and no error.
  WriteHost(Host("counter.csc"), "class: ;\n");
  // The class has no name here, so the file cannot be read as a definition. The order is still
  // swapped, yet the move is no longer told: without a readable class there is nothing to compare.
  lines = Check(notebook);
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
  // the line begins with the text. The reader's own reason, which follows the file and line
  // number, is left open.
  EXPECT_EQ(lines[0].rfind("N: Release Order Section Page 1: warning: the release order is not "
                           "compared with c:\\counter.csc, which is no class definition that "
                           "can be read (c:\\counter.csc:1: ",
                           0),
            0u)
      << lines[0];
  DropPages(notebook);
}

}  // namespace

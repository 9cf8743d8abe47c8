// The include record and the include table, and the class section records.
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// Places notebooks in the class tree and fills data.parentClassName, the name the include table is
// searched for, in two ways. getcomp1 stores a stem of the first four and last four letters,
// getpcls1 the full name: WPFileSystem gives WPFi + stem = WPFistem.
class IncludeTest : public NotebookTest {
 protected:
  // A notebook in the tree folder of a class: SOMObject, WPObject, WPFileSystem, then
  // `inner`.
  TestNotebook* InTree(const std::vector<std::string>& inner) {
    // Only the two outermost folders are fixed, so a test that wants WPFileSystem in the chain
    // passes it first in `inner`. The last title is the folder that holds the notebook and thus
    // names the parent class.
    std::vector<std::string> folders = {"SOMObject", "WPObject"};
    folders.insert(folders.end(), inner.begin(), inner.end());
    return Notebook(Folders(shell_->desktop(), folders));
  }
  // The record is thrown away: the call is made for its side effect of storing the parent's stem
  // in notebook->data.parentClassName.
  void DeriveWithGetcomp1(TestNotebook* notebook) {
    auto* setup = NewCleared<CompilerSetupRecord>(notebook);
    getcomp1(notebook, setup);
    Release(notebook, setup);
  }
  void DeriveWithGetpcls1(TestNotebook* notebook) {
    auto* parent = NewCleared<ParentClassRecord>(notebook);
    getpcls1(notebook, parent);
    Release(notebook, parent);
  }
  std::string ParentFile(TestNotebook* notebook) {
    auto* record = NewCleared<IncludeRecord>(notebook);
    getincl1(notebook, record);
    // Copied before Release, because the record's text lives in the notebook's memory and goes
    // with the record.
    std::string parent = record->parentFile;
    Release(notebook, record);
    return parent;
  }
};

// No table is written here, so the lookups rely on the INCLUDE.WPS that C:\SOM holds once the
// shell has started.
TEST_F(IncludeTest, TableIsFoundByStemAndByFullName) {
  TestNotebook* notebook = InTree({"WPFileSystem"});
  DeriveWithGetcomp1(notebook);
  EXPECT_STREQ(notebook->data.parentClassName, "WPFistem");
  EXPECT_EQ(findincl(notebook, "WPFistem"), "wpfsys.sc");
  EXPECT_EQ(ParentFile(notebook), "wpfsys.sc");
  // Runs second, so that the full name replaces the stem and the same table line must now be found
  // by it.
  DeriveWithGetpcls1(notebook);
  EXPECT_STREQ(notebook->data.parentClassName, "WPFileSystem");
  EXPECT_EQ(ParentFile(notebook), "wpfsys.sc");
  EXPECT_EQ(findincl(notebook, "wpfilesystem"), "wpfsys.sc");
  EXPECT_EQ(findincl(notebook, "NoSuchClass"), "");
}

// A table line for the parent class wins over the page's first line. Without a table, or without a
// line for the class, the page's name stands, and with neither the result is empty. The rows also
// cover two blanks between the fields, a last line without a line break, and two lines for one
// class, where the second is not used.
TEST_F(IncludeTest, TableDecidesTheParentFileWhereItHasThePair) {
  struct Case {
    const char* table;  // null: no table
    const char* pageFile;  // null: no P04
    const char* expected;
  } cases[] = {
      {"wpfolder wpfolder.sc\n", "other.sc\n\n\n", "wpfolder.sc"},
      {"wpfolder  wpfolder.sc", nullptr, "wpfolder.sc"},
      {"WPFolder WPFOLDER.SC\nWPFolder second.sc\n", "wpfolder.sc\n\n\n", "wpfolder.sc"},
      {nullptr, "mine.sc\n\n\n", "mine.sc"},
      {nullptr, nullptr, ""},
      {"WPObject wpobject.sc", "mine.sc\n\n\n", "mine.sc"},
  };
  TestNotebook* notebook = InTree({"WPFileSystem", "WPFolder"});
  DeriveWithGetcomp1(notebook);
  // Moves the lookup away from C:\SOM, whose table would otherwise answer in the rows that ask for
  // none.
  SetDataText(notebook->data.methodListDirectory, "D:\\SOM");
  std::filesystem::create_directories(d_ / "SOM");
  for (const Case& c : cases) {
    // Both files go first, so that a null in a row means a missing file and nothing is left over
    // from the row before.
    std::filesystem::remove(d_ / "SOM" / "INCLUDE.WPS");
    std::filesystem::remove(PageHost(4));
    if (c.table) WriteHost(d_ / "SOM" / "INCLUDE.WPS", Dos(c.table));
    if (c.pageFile) WriteHost(PageHost(4), Dos(c.pageFile));
    EXPECT_EQ(ParentFile(notebook), c.expected) << (c.table ? c.table : "no table");
  }
}

TEST_F(IncludeTest, EmptyMethodListDirectoryLooksInTheRootOfTheCurrentDrive) {
  TestNotebook* notebook = Notebook();
  SetDataText(notebook->data.methodListDirectory, "");
  WriteHost(c_ / "INCLUDE.WPS", "Root root.sc\n");
  EXPECT_EQ(findincl(notebook, "root"), "root.sc");
}

// Page 4 holds the parent's file, the metaclass's file, then one ancestor per line up to an empty
// line. The input stops right after b.sc, so the end of the file must end the list too; writing
// adds the missing line break and the closing empty line.
TEST_F(IncludeTest, AncestorListRoundTripsAndEndsWhereTheFileEnds) {
  TestNotebook* notebook = Notebook();
  WriteHost(PageHost(4), Dos("parent.sc\nmeta.sc\na.sc\nb.sc"));
  auto* record = NewCleared<IncludeRecord>(notebook);
  getincl1(notebook, record);
  EXPECT_STREQ(record->metaclassFile, "meta.sc");
  ASSERT_EQ(ColumnEntries(record->ancestorFiles), 2u);
  EXPECT_STREQ(ColumnAt(record->ancestorFiles, 1), "b.sc");
  EXPECT_STREQ(ColumnAt(record->ancestorFiles, 2), "");
  ASSERT_TRUE(putincl1(notebook, record));
  EXPECT_EQ(ReadHost(PageHost(4)), Dos("parent.sc\nmeta.sc\na.sc\nb.sc\n\n"));
  Release(notebook, record);

  std::filesystem::remove(PageHost(4));
  record = NewCleared<IncludeRecord>(notebook);
  getincl1(notebook, record);
  EXPECT_STREQ(record->metaclassFile, "");
  EXPECT_STREQ(ColumnAt(record->ancestorFiles, 0), "");
  ASSERT_TRUE(putincl1(notebook, record));
  // Three empty lines: no parent file, no metaclass file, and the end of an ancestor list without
  // entries.
  EXPECT_EQ(ReadHost(PageHost(4)), Dos("\n\n\n"));
  Release(notebook, record);
}

class ClassSectionTest : public NotebookTest {};

TEST_F(ClassSectionTest, DefaultsAreVersionOneGlobalAndNoPrefix) {
  TestNotebook* notebook = Notebook();
  auto* names = NewCleared<ClassNameRecord>(notebook);
  auto* attributes = NewCleared<ClassAttributesRecord>(notebook);
  auto* description = NewCleared<ClassDescriptionRecord>(notebook);
  getclas1(notebook, names);
  getclas2(notebook, attributes);
  getclas3(notebook, description);
  EXPECT_STREQ(names->className, "");
  EXPECT_EQ(names->noPrefixFlag, 1);
  EXPECT_EQ(names->functionPrefixFlag + names->externalPrefixFlag, 0);
  EXPECT_STREQ(attributes->majorVersion, "1");
  EXPECT_STREQ(attributes->minorVersion, "1");
  EXPECT_EQ(attributes->globalFlag, 1);
  EXPECT_EQ(attributes->localFlag, 0);
  EXPECT_STREQ(description->description, "");
  Release(notebook, names);
  Release(notebook, attributes);
  Release(notebook, description);
}

TEST_F(ClassSectionTest, RecordsRoundTripInTheirLineLayout) {
  TestNotebook* notebook = Notebook();
  // The fields point at literals, which the put functions only read, so this record must not go
  // through Release. They stand in the order of the page's lines.
  ClassNameRecord names{const_cast<PSZ>("MyClass"), const_cast<PSZ>("my"), const_cast<PSZ>(""),
                        const_cast<PSZ>("mc"), const_cast<PSZ>("ext"), 0, 1, 0};
  ASSERT_TRUE(putclas1(notebook, &names));
  // The empty external stem still takes a line; without it the values after it would load one
  // field too early.
  EXPECT_EQ(ReadHost(PageHost(5)), Dos("MyClass\nmy\n\nmc\next\n0\n1\n0\n"));
  ClassAttributesRecord attributes{const_cast<PSZ>("2"), const_cast<PSZ>("10"),
                                   const_cast<PSZ>("Init"), 0, 1};
  ASSERT_TRUE(putclas2(notebook, &attributes));
  EXPECT_EQ(ReadHost(PageHost(6)), Dos("2\n10\nInit\n0\n1\n"));

  auto* loadedNames = NewCleared<ClassNameRecord>(notebook);
  auto* loadedAttributes = NewCleared<ClassAttributesRecord>(notebook);
  getclas1(notebook, loadedNames);
  getclas2(notebook, loadedAttributes);
  EXPECT_STREQ(loadedNames->className, "MyClass");
  EXPECT_STREQ(loadedNames->externalStem, "");
  EXPECT_STREQ(loadedNames->externalPrefix, "ext");
  EXPECT_EQ(loadedNames->functionPrefixFlag, 1);
  EXPECT_STREQ(loadedAttributes->classInitFunction, "Init");
  EXPECT_EQ(loadedAttributes->localFlag, 1);
  Release(notebook, loadedNames);
  Release(notebook, loadedAttributes);
}

// The page is the bare text with no end mark, so a final line break belongs to the description.
// The limit applies on loading only: 5000 characters are written in full and come back as the
// first 4095. The empty row follows a longer one, so it also shows that the old contents are gone.
TEST_F(ClassSectionTest, DescriptionKeepsItsLineBreaksAndAtMost4095Characters) {
  TestNotebook* notebook = Notebook();
  struct Case {
    std::string written;
    std::string loaded;
  } cases[] = {
      {"first\nsecond\n\nlast", "first\nsecond\n\nlast"},
      {"ends with a break\n", "ends with a break\n"},
      {"", ""},
      {std::string(4095, 'd'), std::string(4095, 'd')},
      {std::string(5000, 'e'), std::string(4095, 'e')},
  };
  for (const Case& c : cases) {
    ClassDescriptionRecord record{const_cast<PSZ>(c.written.c_str())};
    ASSERT_TRUE(putclas3(notebook, &record));
    EXPECT_EQ(ReadHost(PageHost(7)), Dos(c.written));
    auto* loaded = NewCleared<ClassDescriptionRecord>(notebook);
    getclas3(notebook, loaded);
    EXPECT_EQ(std::string(loaded->description), c.loaded);
    Release(notebook, loaded);
  }
}

}  // namespace

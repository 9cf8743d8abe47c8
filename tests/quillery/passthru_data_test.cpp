// The passthru records and the data section record.
#include "quillery/records/data.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

class PassthruTest : public NotebookTest {};

TEST_F(PassthruTest, DefaultsPutTheLinesBeforeTheIncludes) {
  TestNotebook* notebook = Notebook();
  // No page file has been written, so each of the passthru pages has to come up with the same
  // defaults. Every turn takes a new cleared record and releases it, because loading gives the
  // record a text of its own.
  for (int page = 1; page <= kPassthruPages; ++page) {
    auto* record = NewCleared<PassthruRecord>(notebook);
    GetPassthru(notebook, page, record);
    EXPECT_EQ(record->precedeFlag, 1);
    EXPECT_EQ(record->followFlag, 0);
    EXPECT_STREQ(record->text, "");
    Release(notebook, record);
  }
}

TEST_F(PassthruTest, TextRoundTripsWithOrWithoutFinalBreak) {
  TestNotebook* notebook = Notebook();
  // Writers, loaders and texts run in step: index i stands for passthru page i + 1, kept in page
  // file 11 + i. So putpass1 writes page 11 and putpass7 writes page 17.
  BOOL (*writers[])(WPObject*, PassthruRecord*) = {putpass1, putpass2, putpass3, putpass4,
                                                   putpass5, putpass6, putpass7};
  BOOL (*loaders[])(WPObject*, PassthruRecord*) = {getpass1, getpass2, getpass3, getpass4,
                                                   getpass5, getpass6, getpass7};
  // One text for each page, all different: without a final break, with one, empty, with an empty
  // line inside, very long, and two short ones.
  const std::string texts[] = {"#define A 1\n#define B 2", "one\n", "", "x\n\ny\n",
                               std::string(10239, 'p'), "last", "#pragma\n"};
  for (int i = 0; i < kPassthruPages; ++i) {
    // The flags 0 and 1 are the reverse of the defaults, so a loader that fell back to defaults
    // could not pass.
    PassthruRecord record{0, 1, const_cast<PSZ>(texts[i].c_str())};
    ASSERT_TRUE(writers[i](notebook, &record));
    // Two flag lines come first and the text follows as it is, with no break added at its end.
    // That is how "one\n" and "last" both come back unchanged.
    EXPECT_EQ(ReadHost(PageHost(11 + i)), Dos("0\n1\n" + texts[i]));
  }
  // Loading starts only after all the pages are written. A loader or writer that used another
  // page's file would then bring back the wrong text.
  for (int i = 0; i < kPassthruPages; ++i) {
    auto* loaded = NewCleared<PassthruRecord>(notebook);
    loaders[i](notebook, loaded);
    EXPECT_EQ(loaded->precedeFlag, 0);
    EXPECT_EQ(loaded->followFlag, 1);
    EXPECT_EQ(std::string(loaded->text), texts[i]) << i;
    Release(notebook, loaded);
  }
}

class DataSectionTest : public NotebookTest {
 protected:
  // Fills one row of the table. The class flag is always the reverse of the private flag, and the
  // other flag columns are left alone, so they should be written as zeros.
  void Add(DataSectionRecord* record, ULONG i, const std::string& name,
           const std::string& description, LONG flag) {
    NotebookMemory memory(notebook_);
    SetColumnText(memory, record->typeNames, i, name);
    SetColumnText(memory, record->descriptions, i, description);
    SetColumnFlag(memory, record->privateFlags, i, flag);
    SetColumnFlag(memory, record->classFlags, i, 1 - flag);
  }
  // Each test sets this before it calls Add, which takes the notebook's memory from it.
  TestNotebook* notebook_ = nullptr;
};

TEST_F(DataSectionTest, EmptyTableIsOneEmptyLine) {
  notebook_ = Notebook();
  auto* record = NewCleared<DataSectionRecord>(notebook_);
  getdata1(notebook_, record);
  EXPECT_STREQ(ColumnAt(record->typeNames, 0), "");
  ASSERT_TRUE(putdata1(notebook_, record));
  EXPECT_EQ(ReadHost(PageHost(18)), Dos("\n"));
  Release(notebook_, record);
  record = NewCleared<DataSectionRecord>(notebook_);
  getdata1(notebook_, record);
  // The single empty line reads back as no entries, so saving and loading an empty table does not
  // make it grow.
  EXPECT_EQ(ColumnEntries(record->typeNames), 0u);
  Release(notebook_, record);
}

TEST_F(DataSectionTest, ThreeVariablesInTheFileLayoutAndBack) {
  notebook_ = Notebook();
  auto* record = NewCleared<DataSectionRecord>(notebook_);
  Add(record, 0, "int count", "", 1);
  Add(record, 1, "char *name", "one line", 0);
  Add(record, 2, "long size", "first\nsecond\nthird", 1);
  ASSERT_TRUE(putdata1(notebook_, record));
  // The names come first, closed by an empty line. Then come 12 flags, three variables times four
  // columns, one column after another: 1, 0, 1 for private, six zeros, and 0, 1, 0 for class. Each
  // description ends with a line holding only the character 1, which lets a description span
  // several lines or be empty.
  EXPECT_EQ(ReadHost(PageHost(18)),
            Dos("int count\nchar *name\nlong size\n\n"
                "1\n0\n1\n0\n0\n0\n0\n0\n0\n0\n1\n0\n"
                "\n\x01\none line\n\x01\nfirst\nsecond\nthird\n\x01\n"));
  Release(notebook_, record);

  record = NewCleared<DataSectionRecord>(notebook_);
  getdata1(notebook_, record);
  ASSERT_EQ(ColumnEntries(record->typeNames), 3u);
  EXPECT_STREQ(ColumnAt(record->descriptions, 0), "");
  EXPECT_STREQ(ColumnAt(record->descriptions, 2), "first\nsecond\nthird");
  EXPECT_EQ(ColumnAt(record->classFlags, 1), 1);
  EXPECT_EQ(ColumnAt(record->privateFlags, 2), 1);
  Release(notebook_, record);
}

TEST_F(DataSectionTest, LongestDescriptionStaysWithItsVariable) {
  notebook_ = Notebook();
  auto* record = NewCleared<DataSectionRecord>(notebook_);
  // If the loader stopped short of the end mark of this description, the remainder would be taken
  // for the next one. The short text of the second variable would then land in the wrong row.
  Add(record, 0, "int a", std::string(4095, 'a'), 0);
  Add(record, 1, "int b", "b's own", 1);
  ASSERT_TRUE(putdata1(notebook_, record));
  Release(notebook_, record);
  record = NewCleared<DataSectionRecord>(notebook_);
  getdata1(notebook_, record);
  EXPECT_EQ(std::string(ColumnAt(record->descriptions, 0)), std::string(4095, 'a'));
  EXPECT_STREQ(ColumnAt(record->descriptions, 1), "b's own");
  Release(notebook_, record);
}

TEST_F(DataSectionTest, FlagsThatStopEarlyLoadAsZero) {
  notebook_ = Notebook();
  // Two variables need eight flags, but the file stops after three. The first two fill the private
  // column, and the third is the public flag of "int a".
  WriteHost(PageHost(18), Dos("int a\nint b\n\n1\n1\n1\n"));
  auto* record = NewCleared<DataSectionRecord>(notebook_);
  getdata1(notebook_, record);
  EXPECT_EQ(ColumnAt(record->privateFlags, 1), 1);
  EXPECT_EQ(ColumnAt(record->publicFlags, 0), 1);
  // From here on the values are missing from the file. They must load as zeros, and the missing
  // descriptions as empty texts rather than null.
  EXPECT_EQ(ColumnAt(record->publicFlags, 1), 0);
  EXPECT_EQ(ColumnAt(record->classFlags, 0), 0);
  EXPECT_STREQ(ColumnAt(record->descriptions, 1), "");
  Release(notebook_, record);
}

}  // namespace

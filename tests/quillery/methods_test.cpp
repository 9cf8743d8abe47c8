// The method records, the class's own method-list file and the parent method list.
#include "quillery/records/methods.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// Keeps one notebook and one memory handle for the whole test; the helpers write new-method
// tables, build method-list files and set the chain that getmeths follows.
class MethodsTest : public NotebookTest {
 protected:
  // The base goes first, because Notebook() needs the shell that it starts.
  void SetUp() override {
    NotebookTest::SetUp();
    notebook_ = Notebook();
    memory_ = std::make_unique<NotebookMemory>(notebook_);
  }
  // The memory handle refers to the notebook, so it must go before the base shuts down the shell.
  void TearDown() override {
    memory_.reset();
    NotebookTest::TearDown();
  }
  void AddNew(NewMethodsRecord* record, ULONG i, const std::string& name,
              const std::string& parameters, const std::string& description, LONG flag) {
    SetColumnText(*memory_, record->typeNames, i, name);
    SetColumnText(*memory_, record->parameters, i, parameters);
    SetColumnText(*memory_, record->descriptions, i, description);
    for (int f = 0; f < kNewMethodFlags; ++f)
      SetColumnFlag(*memory_, record->flags[f], i, FlagOf(f, i, flag));
  }
  // The flags of AddNew: alternating by column and entry, starting from `flag`.
  static LONG FlagOf(int column, ULONG entry, LONG flag) {
    // `flag` must be 0 or 1. With flag 1, entry 0 gets 0, 1, 0 in columns 0 to 2 and entry 1 gets
    // 1, 0, 1, so a value read from the neighbouring column shows up.
    return (column + entry) % 2 ? flag : 1 - flag;
  }
  // A method-list file of the given names, each method's description its name and " d".
  static std::string MethodList(const std::vector<std::string>& names) {
    // The order is that of a method page: names, an empty line, the flags column by column, then
    // all parameters and all descriptions, each text closed by a line holding \x01. Flag column 6
    // is set because ParentNames expects it as kOverrideClass in the parent list.
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    text += "\n";
    for (int column = 0; column < kNewMethodFlags; ++column)
      for (std::size_t i = 0; i < names.size(); ++i) text += column == 6 ? "1\n" : "0\n";
    for (std::size_t i = 0; i < names.size(); ++i) text += "(params)\n\x01\n";
    for (const std::string& name : names) text += name + " d\n\x01\n";
    return Dos(text);
  }
  // Also checks that each name still has its own description and flag, so a column that slips
  // against the others fails here even when the names are right.
  std::vector<std::string> ParentNames(ParentMethodList* list) {
    std::vector<std::string> names;
    for (ULONG i = 0; i < ColumnEntries(list->names); ++i) {
      names.emplace_back(ColumnAt(list->names, i));
      EXPECT_EQ(std::string(ColumnAt(list->descriptions, i)), names.back() + " d");
      EXPECT_EQ(ColumnAt(list->flags[kOverrideClass], i), 1);
    }
    return names;
  }
  void Chain(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
      SetDataText(notebook_->data.ancestorChain[i], names[i]);
    // The empty entry ends the chain. Without it, a shorter chain set on the same notebook would
    // run on into the entries of the longer one before it.
    SetDataText(notebook_->data.ancestorChain[names.size()], "");
  }

  TestNotebook* notebook_ = nullptr;
  std::unique_ptr<NotebookMemory> memory_;
};

// With no names, the page is just the empty line that ends the name list; no flags or texts
// follow.
TEST_F(MethodsTest, MissingPageGivesAnEmptyTableAndAMethodListFileOfOneEmptyLine) {
  SetDataText(notebook_->data.ownMethodListFile, "MYCLASS.MTH");
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  getmeth1(notebook_, record);
  EXPECT_STREQ(ColumnAt(record->typeNames, 0), "");
  ASSERT_TRUE(putmeth1(notebook_, record));
  EXPECT_EQ(ReadHost(PageHost(19)), Dos("\n"));
  EXPECT_EQ(ReadHost(c_ / "SOM" / "MYCLASS.MTH"), Dos("\n"));
  Release(notebook_, record);
}

TEST_F(MethodsTest, ThreeMethodsInTheFileLayoutAndBack) {
  SetDataText(notebook_->data.ownMethodListFile, "MyClass.MTH");
  // The older file differs in letter case from the name set above, and DOS names ignore case, so
  // it must be replaced rather than joined by a second file.
  WriteHost(c_ / "SOM" / "MYCLASS.MTH", "an older list");
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  AddNew(record, 0, "void one", "", "first", 1);
  AddNew(record, 1, "ULONG two", "(ULONG a)", "", 0);
  AddNew(record, 2, "-- a comment", "(ULONG a,\n ULONG b)", "two\nlines", 1);
  ASSERT_TRUE(putmeth1(notebook_, record));
  // The starting flags offset the alternation by entry: column 0 becomes 0, 0, 0 and column 1
  // becomes 1, 1, 1. The expected text is built column by column, as the page stores it.
  const LONG given[] = {1, 0, 1};
  std::string flags;
  for (int f = 0; f < kNewMethodFlags; ++f)
    for (ULONG i = 0; i < 3; ++i) flags += std::to_string(FlagOf(f, i, given[i])) + "\n";
  std::string page = ReadHost(PageHost(19));
  // An empty text still takes an empty line before its \x01 line, so the first method's missing
  // parameters do not shift the texts of the others. The mark is also what lets a text span
  // several lines.
  EXPECT_EQ(page, Dos("void one\nULONG two\n-- a comment\n\n" + flags +
                      "\n\x01\n(ULONG a)\n\x01\n(ULONG a,\n ULONG b)\n\x01\n"
                      "first\n\x01\n\n\x01\ntwo\nlines\n\x01\n"));
  // The own method-list file is the page file byte for byte, and not hidden.
  EXPECT_EQ(ReadHost(c_ / "SOM" / "MYCLASS.MTH"), page);
  EXPECT_EQ(Attributes("C:\\SOM\\MYCLASS.MTH"), ULONG(FILE_NORMAL));
  EXPECT_EQ(Attributes("C:\\04718P19.NBK"), ULONG(FILE_HIDDEN));
  Release(notebook_, record);

  auto* loaded = NewCleared<NewMethodsRecord>(notebook_);
  getmeth1(notebook_, loaded);
  ASSERT_EQ(ColumnEntries(loaded->typeNames), 3u);
  EXPECT_STREQ(ColumnAt(loaded->parameters, 0), "");
  EXPECT_STREQ(ColumnAt(loaded->parameters, 2), "(ULONG a,\n ULONG b)");
  EXPECT_STREQ(ColumnAt(loaded->descriptions, 1), "");
  EXPECT_STREQ(ColumnAt(loaded->descriptions, 2), "two\nlines");
  for (int f = 0; f < kNewMethodFlags; ++f)
    for (ULONG i = 0; i < 3; ++i)
      EXPECT_EQ(ColumnAt(loaded->flags[f], i), FlagOf(f, i, given[i]));
  Release(notebook_, loaded);
}

// The method-list file gets the page's bytes as they are written: also past the first
// filling of the write buffer, and for a text longer than the buffer.
TEST_F(MethodsTest, MethodListFileOfALongPageIsThePageByteForByte) {
  SetDataText(notebook_->data.ownMethodListFile, "MYCLASS.MTH");
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  // 40 parameter texts of 4095 characters make 163,800 bytes, and the 70,000 of the description
  // below bring the page past 233,800. The letter changes from one method to the next, so a
  // repeated or misplaced block would show.
  for (ULONG i = 0; i < 40; ++i)
    AddNew(record, i, "void m" + std::to_string(i), std::string(4095, 'a' + i % 26), "", 1);
  SetColumnText(*memory_, record->descriptions, 0, std::string(70000, 'd'));
  ASSERT_TRUE(putmeth1(notebook_, record));
  std::string page = ReadHost(PageHost(19));
  ASSERT_GT(page.size(), 200000u);
  EXPECT_EQ(ReadHost(c_ / "SOM" / "MYCLASS.MTH"), page);
  Release(notebook_, record);
}

TEST_F(MethodsTest, MethodListFileThatCannotBeReplacedLeavesThePageWritten) {
  SetDataText(notebook_->data.ownMethodListFile, "MYCLASS.MTH");
  // A directory under the file's name blocks the replacement. putmeth1 still returns TRUE, since
  // its result stands for the page and not for the copy.
  std::filesystem::create_directories(c_ / "SOM" / "MYCLASS.MTH");
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  AddNew(record, 0, "void one", "", "", 1);
  EXPECT_TRUE(putmeth1(notebook_, record));
  // Ten bytes are the eight of "void one" plus CR and LF.
  EXPECT_EQ(ReadHost(PageHost(19)).substr(0, 10), Dos("void one\n"));
  EXPECT_EQ(Attributes("C:\\04718P19.NBK"), ULONG(FILE_HIDDEN));
  Release(notebook_, record);
}

TEST_F(MethodsTest, RefreshThatFailsHalfWayKeepsTheOldMethodListFile) {
  SetDataText(notebook_->data.ownMethodListFile, "MYCLASS.MTH");
  WriteHost(c_ / "SOM" / "MYCLASS.MTH", "the old list");
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  AddNew(record, 0, "void one", std::string(3000, 'p'), "", 1);
  // The first write only serves to learn the size of the page. It also replaces the method list,
  // which is why the old one is put back afterwards.
  ASSERT_TRUE(putmeth1(notebook_, record));
  std::string page = ReadHost(PageHost(19));
  WriteHost(c_ / "SOM" / "MYCLASS.MTH", "the old list");
  // Room for the page file, not for its copy.
  DosSimulateDiskFull(static_cast<long long>(page.size()) + 10);
  // The same record gives a page of the same size, so about ten bytes remain for the copy. The old
  // list must survive whole, so it may not be given up before the copy is complete.
  EXPECT_TRUE(putmeth1(notebook_, record));
  DosSimulateDiskFull(-1);
  EXPECT_EQ(ReadHost(PageHost(19)), page);
  EXPECT_EQ(ReadHost(c_ / "SOM" / "MYCLASS.MTH"), "the old list");
  Release(notebook_, record);
}

// kTableSlots is 10240, as the last description, d10239, shows. The two longest texts sit in
// entries 5 and 6, and the short parameters of entry 6 show that the reader finds its place again
// after a long text.
TEST_F(MethodsTest, FullTableWithLongestTextsRoundTrips) {
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  std::string longest(4095, 'p');
  for (ULONG i = 0; i < kTableSlots; ++i)
    AddNew(record, i, "m" + std::to_string(i), i == 5 ? longest : "(p" + std::to_string(i) + ")",
           i == 6 ? longest : "d" + std::to_string(i), 1);
  ASSERT_TRUE(putmeth1(notebook_, record));
  std::string page = ReadHost(PageHost(19));
  // A full table has no empty line after its names, so the loader must stop by count. The search
  // works only because no text here is empty: an empty text after a \x01 line would give the same
  // bytes.
  EXPECT_EQ(page.find("\r\n\r\n"), std::string::npos);  // no empty name line
  Release(notebook_, record);

  auto* loaded = NewCleared<NewMethodsRecord>(notebook_);
  getmeth1(notebook_, loaded);
  ASSERT_EQ(ColumnEntries(loaded->typeNames), kTableSlots);
  EXPECT_EQ(std::string(ColumnAt(loaded->parameters, 5)), longest);
  EXPECT_STREQ(ColumnAt(loaded->parameters, 6), "(p6)");
  EXPECT_EQ(std::string(ColumnAt(loaded->descriptions, 6)), longest);
  EXPECT_STREQ(ColumnAt(loaded->descriptions, kTableSlots - 1), "d10239");
  EXPECT_EQ(ColumnAt(loaded->flags[kNewClass], kTableSlots - 1), 1);
  Release(notebook_, loaded);
}

// A page that ends after its names is accepted: the missing flags count as 0 and the missing texts
// as empty.
TEST_F(MethodsTest, OverriddenMethodsWithNamesOnlyLoadWithFlagsZero) {
  WriteHost(PageHost(20), Dos("wpInitData\nwpSaveState\n"));
  auto* record = NewCleared<OverriddenMethodsRecord>(notebook_);
  getmeth2(notebook_, record);
  ASSERT_EQ(ColumnEntries(record->names), 2u);
  EXPECT_EQ(ColumnAt(record->flags[kOverridePublic], 1), 0);
  EXPECT_STREQ(ColumnAt(record->descriptions, 1), "");
  SetColumnFlag(*memory_, record->flags[kOverrideClass], 0, 1);
  SetColumnText(*memory_, record->descriptions, 0, "why");
  ASSERT_TRUE(putmeth2(notebook_, record));
  // Two names with three flag columns give six flag lines; the third pair, 1 and 0, is
  // kOverrideClass. No parameters are stored for overridden methods, only descriptions.
  EXPECT_EQ(ReadHost(PageHost(20)),
            Dos("wpInitData\nwpSaveState\n\n0\n0\n0\n0\n1\n0\nwhy\n\x01\n\n\x01\n"));
  Release(notebook_, record);
}

// A missing file is skipped and the chain goes on. SOMOJECT.MTH, recognised in any letter case, is
// read and then ends the chain, so the name "never" from AFTER.MTH must not appear.
TEST_F(MethodsTest, ParentMethodsFollowTheChainAndStopAfterSomObject) {
  SetDataText(notebook_->data.methodListDirectory, "D:\\");
  WriteHost(d_ / "FIRST.MTH", MethodList({"a1", "-- note", "a2"}));
  WriteHost(d_ / "THIRD.MTH", MethodList({"c1"}));
  WriteHost(d_ / "SOMOJECT.MTH", MethodList({"somInit"}));
  WriteHost(d_ / "AFTER.MTH", MethodList({"never"}));
  struct Case {
    std::vector<std::string> chain;
    std::vector<std::string> names;
  } cases[] = {
      {{"FIRST.MTH", "MISSING.MTH", "THIRD.MTH"}, {"a1", "-- note", "a2", "c1"}},
      {{"third.mth", "somoject.MTH", "AFTER.MTH"}, {"c1", "somInit"}},
      {{"MISSING.MTH", "SOMOJECT.MTH", "AFTER.MTH"}, {"somInit"}},
      {{"SOMOJECT.MTH"}, {"somInit"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Chain(c.chain);
    auto* list = NewCleared<ParentMethodList>(notebook_);
    getmeths(notebook_, list);
    EXPECT_EQ(ParentNames(list), c.names);
    EXPECT_STREQ(ColumnAt(list->names, c.names.size()), "");
    Release(notebook_, list);
  }
}

// The two files offer 12,000 entries for 10,240 slots. ONE.MTH fills 6000 and TWO.MTH the other
// 4240, m0 to m4239; equal names are not merged. The loader must step over the parameters of the
// 1760 methods it drops, or the descriptions, which come after them, would go to the wrong names.
TEST_F(MethodsTest, ParentListStopsAtItsCapacityAndKeepsEntriesWithTheirTexts) {
  SetDataText(notebook_->data.methodListDirectory, "D:\\");
  std::vector<std::string> many;
  for (int i = 0; i < 6000; ++i) many.push_back("m" + std::to_string(i));
  WriteHost(d_ / "ONE.MTH", MethodList(many));
  WriteHost(d_ / "TWO.MTH", MethodList(many));
  Chain({"ONE.MTH", "TWO.MTH"});
  auto* list = NewCleared<ParentMethodList>(notebook_);
  getmeths(notebook_, list);
  std::vector<std::string> names = ParentNames(list);
  ASSERT_EQ(names.size(), kTableSlots);
  EXPECT_EQ(names[6000], "m0");
  EXPECT_EQ(names.back(), "m4239");
  Release(notebook_, list);
}

TEST_F(MethodsTest, LoadWriteAndReleaseLeaveNothingBehind) {
  // Counted once the fixture holds its notebook and memory handle, so that only the blocks of this
  // test's records can make a difference.
  std::size_t before = notebook_->memory().blocksHeld();
  WriteHost(d_ / "ONE.MTH", MethodList({"x", "y"}));
  SetDataText(notebook_->data.methodListDirectory, "D:\\");
  Chain({"ONE.MTH"});
  auto* record = NewCleared<NewMethodsRecord>(notebook_);
  AddNew(record, 0, "void a", "(int)", "text", 1);
  // This text stands outside the table columns, so releasing the columns alone would leave its
  // block behind.
  memory_->setText(&record->editTypeName, "being edited");
  ASSERT_TRUE(putmeth1(notebook_, record));
  Release(notebook_, record);
  record = NewCleared<NewMethodsRecord>(notebook_);
  getmeth1(notebook_, record);
  getmeth1(notebook_, record);  // loading again replaces every text
  Release(notebook_, record);
  auto* list = NewCleared<ParentMethodList>(notebook_);
  getmeths(notebook_, list);
  Release(notebook_, list);
  EXPECT_EQ(notebook_->memory().blocksHeld(), before);
}

}  // namespace

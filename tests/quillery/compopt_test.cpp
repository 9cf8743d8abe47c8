// Compiler option records: defaults, round trips of every value a page accepts, the parent
// data that getcomp1 derives from the folders, and the method-list stem.
#include "quillery/records/compopt.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/stem.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// Names of up to eight characters stay whole; longer ones join their first four and last four.
// "SOMObject" has nine and becomes "SOMO" + "ject", which drops the "b".
TEST(MethodListStem, ShortNamesStayLongOnesKeepFourAndFour) {
  struct Case {
    const char* name;
    const char* stem;
  } cases[] = {{"WPObject", "WPObject"},     {"SOMObject", "SOMOject"},
               {"WPFileSystem", "WPFistem"}, {"ABCDEFGH", "ABCDEFGH"},
               {"ABCDEFGHI", "ABCDFGHI"},    {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(MethodListStem(c.name), c.stem) << c.name;
  // The end of the chain is recognised in any case, but only as the whole name: one more letter
  // after ".MTH" is no match.
  EXPECT_TRUE(IsChainEnd("somoject.mth"));
  EXPECT_FALSE(IsChainEnd("SOMOJECT.MTHX"));
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit, so "  -7x" gives -7. Without digits the result is 0, and numbers beyond 32 bits stop at
// the nearest limit instead of wrapping.
TEST(FlagLines, ReadAsDecimalNumbers) {
  struct Case {
    const char* line;
    LONG value;
  } cases[] = {{"1\n", 1},         {"  -7x\n", -7},          {"+12", 12},
               {"abc\n", 0},       {"\n", 0},                {"-99999999999\n", INT32_MIN},
               {"99999999999", INT32_MAX}, {"2147483647", INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(ParseFlag(c.line), c.value) << c.line;
}

class CompilerOptionsTest : public NotebookTest {
 protected:
  // Gives back a record made by NewCleared, whatever its type. Records built on the stack from a
  // test's own strings must not come here.
  template <class Record>
  void Done(TestNotebook* notebook, Record*& record) { Release(notebook, record); }
};

// No page file is written first, so the three loaders have to fill in their built-in values.
TEST_F(CompilerOptionsTest, NewNotebookLoadsTheDefaults) {
  TestNotebook* notebook = Notebook();
  auto* setup = NewCleared<CompilerSetupRecord>(notebook);
  auto* emitters = NewCleared<EmitterRecord>(notebook);
  auto* misc = NewCleared<MiscOptionsRecord>(notebook);
  ASSERT_TRUE(getcomp1(notebook, setup));
  ASSERT_TRUE(getcomp2(notebook, emitters));
  ASSERT_TRUE(getcomp3(notebook, misc));
  EXPECT_STREQ(setup->compilerDirectory, "c:\\");
  EXPECT_STREQ(setup->includePath, "c:\\");
  EXPECT_STREQ(setup->outputDirectory, "c:\\");
  EXPECT_STREQ(setup->oidlFileName, "");
  EXPECT_STREQ(setup->commentBufferSize, "32767");
  EXPECT_STREQ(setup->stringSpace, "32767");
  EXPECT_EQ(setup->v10Flag, 1);
  EXPECT_EQ(setup->v20Flag, 0);
  // Flags are compared by position, so a change in their order fails here even if the number of
  // set flags stays the same.
  const LONG expected[] = {1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0};
  for (int i = 0; i < kEmitterFlags; ++i) EXPECT_EQ(emitters->flags[i], expected[i]) << i;
  EXPECT_EQ(std::vector<LONG>(misc->flags, misc->flags + 4), (std::vector<LONG>{0, 0, 0, 1}));
  EXPECT_TRUE(shell_->savePending(notebook));
  Done(notebook, setup);
  Done(notebook, emitters);
  Done(notebook, misc);
}

TEST_F(CompilerOptionsTest, FiveLineFileLeavesTheRestEmpty) {
  TestNotebook* notebook = Notebook();
  // The lines are, in order, the compiler directory, the two version flags, the include path and
  // the output directory. The three texts after them are missing and stay empty; the defaults such
  // as "32767" belong to a notebook without the file, not to a short file.
  WriteHost(PageHost(1), Dos("d:\\sc\n0\n1\nd:\\inc\nd:\\out\n"));
  auto* setup = NewCleared<CompilerSetupRecord>(notebook);
  getcomp1(notebook, setup);
  EXPECT_STREQ(setup->compilerDirectory, "d:\\sc");
  EXPECT_EQ(setup->v10Flag, 0);
  EXPECT_EQ(setup->v20Flag, 1);
  EXPECT_STREQ(setup->includePath, "d:\\inc");
  EXPECT_STREQ(setup->outputDirectory, "d:\\out");
  EXPECT_STREQ(setup->oidlFileName, "");
  EXPECT_STREQ(setup->commentBufferSize, "");
  EXPECT_STREQ(setup->stringSpace, "");
  Done(notebook, setup);
}

TEST_F(CompilerOptionsTest, LastLineWithoutLineEndKeepsItsLastCharacter) {
  TestNotebook* notebook = Notebook();
  // The final "200" has no line end. A loader that cut the last character without looking would
  // return "20".
  WriteHost(PageHost(1), Dos("a\n1\n0\nb\nc\nfile.csc\n100\n200"));
  auto* setup = NewCleared<CompilerSetupRecord>(notebook);
  getcomp1(notebook, setup);
  EXPECT_STREQ(setup->commentBufferSize, "100");
  EXPECT_STREQ(setup->stringSpace, "200");
  Done(notebook, setup);
}

TEST_F(CompilerOptionsTest, LongestValuesOfThePageSurviveWriteAndLoad) {
  TestNotebook* notebook = Notebook();
  // Each typed text has 511 characters, and the file name grows to 515 with its extension, so a
  // line buffer of 512 would be too short for it.
  std::string typed(511, 'q');
  std::string oidl = typed + ".csc";
  // The record only borrows the strings' buffers, so they must outlive putcomp1 and the record is
  // never released.
  CompilerSetupRecord written{typed.data(), 0, 1, typed.data(), typed.data(), oidl.data(),
                              typed.data(), typed.data()};
  ASSERT_TRUE(putcomp1(notebook, &written));
  EmitterRecord emitters{{0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0}};
  ASSERT_TRUE(putcomp2(notebook, &emitters));
  MiscOptionsRecord misc{{1, 0, 1, 0}};
  ASSERT_TRUE(putcomp3(notebook, &misc));
  EXPECT_EQ(ReadHost(PageHost(3)), Dos("1\n0\n1\n0\n"));

  auto* setup = NewCleared<CompilerSetupRecord>(notebook);
  auto* loadedEmitters = NewCleared<EmitterRecord>(notebook);
  auto* loadedMisc = NewCleared<MiscOptionsRecord>(notebook);
  getcomp1(notebook, setup);
  getcomp2(notebook, loadedEmitters);
  getcomp3(notebook, loadedMisc);
  EXPECT_EQ(std::string(setup->oidlFileName), oidl);
  for (PSZ text : {setup->compilerDirectory, setup->includePath, setup->outputDirectory,
                   setup->commentBufferSize, setup->stringSpace})
    EXPECT_EQ(std::string(text), typed);
  EXPECT_EQ(setup->v20Flag, 1);
  EXPECT_EQ(std::vector<LONG>(loadedEmitters->flags, loadedEmitters->flags + 16),
            std::vector<LONG>(emitters.flags, emitters.flags + 16));
  EXPECT_EQ(std::vector<LONG>(loadedMisc->flags, loadedMisc->flags + 4),
            (std::vector<LONG>{1, 0, 1, 0}));
  Done(notebook, setup);
  Done(notebook, loadedEmitters);
  Done(notebook, loadedMisc);
}

class ParentDataTest : public CompilerOptionsTest {
 protected:
  // Collects the chain up to its first empty entry. The index is checked before the entry is read,
  // so a completely filled chain ends at kChainEntries.
  std::vector<std::string> Chain(TestNotebook* notebook) {
    std::vector<std::string> chain;
    for (int i = 0; i < kChainEntries && notebook->data.ancestorChain[i][0]; ++i)
      chain.emplace_back(DataText(notebook->data.ancestorChain[i]));
    return chain;
  }
  // Wanted for its side effect: getcomp1 also derives the parent class and the chain from the
  // notebook's folders. The record itself is dropped.
  void LoadSetup(TestNotebook* notebook) {
    auto* setup = NewCleared<CompilerSetupRecord>(notebook);
    getcomp1(notebook, setup);
    Done(notebook, setup);
  }
};

// The chain starts at the folder that holds the notebook and climbs to SOMObject, nearest class
// first, each as its stem with ".MTH". The parent name is a stem too, hence "SOMOject" in the
// second case.
TEST_F(ParentDataTest, ChainFollowsTheFoldersOfTheTree) {
  struct Case {
    std::vector<std::string> folders;
    const char* parent;
    std::vector<std::string> chain;
  } cases[] = {
      {{"SOMObject", "WPObject", "WPFileSystem", "WPFolder"},
       "WPFolder",
       {"WPFolder.MTH", "WPFistem.MTH", "WPObject.MTH", "SOMOject.MTH"}},
      {{"SOMObject"}, "SOMOject", {"SOMOject.MTH"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own top folder, so the trees do not mix. The walk ends at SOMObject and
    // so never lists this folder.
    WPFolder* tree = Folders(shell_->desktop(), {"Tree " + c.folders.back()});
    TestNotebook* notebook = Notebook(Folders(tree, c.folders));
    // Shows whether entry 1 is written: the long chain replaces it with "WPFistem.MTH", while
    // directly under SOMObject it stays.
    SetDataText(notebook->data.ancestorChain[1], "STALE.MTH");
    // For the four-class case this empties entry 4, so Chain stops right behind the expected
    // names.
    if (c.chain.size() > 1) SetDataText(notebook->data.ancestorChain[c.chain.size()], "");
    LoadSetup(notebook);
    EXPECT_STREQ(notebook->data.parentClassName, c.parent);
    std::vector<std::string> expected = c.chain;
    if (c.chain.size() == 1) expected.push_back("STALE.MTH");  // the loop does not run
    EXPECT_EQ(Chain(notebook), expected);
  }
}

TEST_F(ParentDataTest, ChainWithoutSomObjectEndsAfter255Entries) {
  TestNotebook* notebook = Notebook(Folders(shell_->desktop(), {"Alpha"}));
  // Marks every entry beforehand, so the test can tell an entry that was emptied from one that was
  // never touched.
  for (int i = 0; i < kChainEntries; ++i) SetDataText(notebook->data.ancestorChain[i], "OLD");
  LoadSetup(notebook);
  EXPECT_STREQ(notebook->data.parentClassName, "Alpha");
  EXPECT_STREQ(notebook->data.ancestorChain[0], "Alpha.MTH");
  EXPECT_STREQ(notebook->data.ancestorChain[1], "DESKTOP.MTH");
  // Above the root of the drive the entries are emptied, up to the 255th.
  EXPECT_STREQ(notebook->data.ancestorChain[kChainVisits - 1], "");
  // Index 254 is the last one visited and is emptied; index 255 still holds its mark, so the walk
  // stops by count when no SOMObject turns up.
  EXPECT_STREQ(notebook->data.ancestorChain[kChainVisits], "OLD");
}

}  // namespace

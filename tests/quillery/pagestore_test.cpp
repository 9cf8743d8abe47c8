// The page store: path joining, page-file paths, the notebook ID draw, the write procedure's
// attribute steps and atomic replace, and copy, move and deletion of a page set.
#include <set>

#include "quillery/records/classsec.h"
#include "quillery/records/notebookid.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// Among these directories only the one of three characters, "C:\", is joined without a further
// backslash. "D:" and the empty text get one, and "D:\WORK\" ends up with two.
TEST(PathJoining, RootsTakeNoBackslash) {
  struct Case {
    const char* directory;
    const char* expected;
  } cases[] = {
      {"C:\\", "C:\\04718P01.NBK"},
      {"D:\\WORK", "D:\\WORK\\04718P01.NBK"},
      {"D:\\WORK\\", "D:\\WORK\\\\04718P01.NBK"},  // only the length counts
      {"D:", "D:\\04718P01.NBK"},
      {"", "\\04718P01.NBK"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinPath(c.directory, "04718P01.NBK"), c.expected) << c.directory;
}

// The ID keeps its leading zeros and the page number is padded to two digits, so page 5 gives P05.
TEST(PageFilePaths, NameTheIdPageAndExtension) {
  EXPECT_EQ(PageFilePath("C:\\", "04718", 20), "C:\\04718P20.NBK");
  EXPECT_EQ(PageFilePath("D:\\WORK", "04718", 1), "D:\\WORK\\04718P01.NBK");
  EXPECT_EQ(PageFileName("00471", 5), "00471P05.NBK");
}

TEST(NotebookIdDraw, DigitsZeroToEightOnly) {
  auto none = [](int) { return false; };
  // The numbers run 8, 15, 22, 29 and so on. As 7 and 9 share no factor, nine in a row leave nine
  // different remainders, beginning with 8, 6, 4 and 2.
  unsigned next = 0;
  std::string id;
  // Numbers that leave every remainder of 9, 8 among them.
  ASSERT_TRUE(DrawFreeNotebookId(none, [&] { return next++ * 7 + 8; }, &id));
  EXPECT_EQ(id.size(), 5u);
  EXPECT_EQ(id.find('9'), std::string::npos);
  EXPECT_EQ(NotebookIdFromIndex(0), "00000");
  // An index is written as five digits to the base 9, so the highest one, 9 to the fifth less 1,
  // or 59048, gives 88888.
  EXPECT_EQ(NotebookIdFromIndex(kNotebookIdCount - 1), "88888");
  // These draws use the real source of numbers, so only the form of the ID can be checked, not its
  // value.
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_TRUE(DrawNotebookId("C:\\", &id));
    ASSERT_EQ(id.size(), 5u);
    for (char digit : id) ASSERT_TRUE(digit >= '0' && digit <= '8') << id;
  }
}

TEST(NotebookIdDraw, UsedIdsFallBackToTheFirstFreeAndFailWhenNoneIsFree) {
  std::vector<bool> used(kNotebookIdCount, true);
  // An element of a bool vector is read through a proxy object. The cast makes the lambda return a
  // plain bool.
  auto isUsed = [&](int index) { return bool(used[index]); };
  auto zero = [] { return 0u; };  // every draw gives 00000
  std::string id = "unset";
  // With no ID free the call fails and leaves the caller's text as it was.
  EXPECT_FALSE(DrawFreeNotebookId(isUsed, zero, &id));
  EXPECT_EQ(id, "unset");
  // Each draw still gives 00000, which is used, so only the search after the draws can find this
  // one. Index 12345 is 17836 to the base 9.
  used[12345] = false;
  ASSERT_TRUE(DrawFreeNotebookId(isUsed, zero, &id));
  EXPECT_EQ(id, NotebookIdFromIndex(12345));
}

class PageStoreTest : public NotebookTest {};

TEST_F(PageStoreTest, UsedIdsAreThoseWithPageFilesInTheDirectory) {
  // Made by another program, in any letter case, before anything of this process looked.
  WriteHost(c_ / "04718P03.NBK", "");
  WriteHost(c_ / "00001p20.nbk", "");
  WriteHost(c_ / PageFileName("00002", kLastPage + 1), "");  // no such page
  WriteHost(c_ / "00093P01.NBK", "");  // no such ID
  std::filesystem::create_directory(c_ / "00003P01.NBK");  // a directory is no page file
  // A link counts as what it leads to inside the drive; one that leaves it is nothing.
  std::filesystem::create_symlink("04718P03.NBK", c_ / "00004P02.NBK");
  // This link leads to the directory made above, so it counts as little as the directory itself.
  std::filesystem::create_symlink("00003P01.NBK", c_ / "00005P02.NBK");
  // The target is an ordinary file, so nothing but its place outside C: can keep 00006 from
  // counting as used.
  WriteHost(d_ / "outside", "");
  std::filesystem::create_symlink(d_ / "outside", c_ / "00006P02.NBK");
  // A directory and a file of one name in two letter cases: the file counts.
  std::filesystem::create_directory(c_ / "00007P04.NBK");
  WriteHost(c_ / "00007p04.NBK", "");
  struct Case {
    const char* id;
    bool used;
  } cases[] = {{"04718", true},  {"00001", true},  {"00002", false}, {"00003", false},
               {"00004", true},  {"00005", false}, {"00006", false}, {"00007", true},
               {"00008", false}, {"00000", false}};
  UsedNotebookIds used("C:\\");
  // UsedNotebookIds is asked by index, so the ID is read as a number to the base 9: 04718 is 4 *
  // 729 + 7 * 81 + 1 * 9 + 8 = 3500. The cases are captured by reference, and the changes made to
  // them further down reach the second check.
  auto check = [&](const char* when) {
    for (const Case& c : cases)
      EXPECT_EQ(used(std::stoi(c.id, nullptr, 9)), c.used) << c.id << " " << when;
  };
  check("at first");
  // Another program renames a page file to another letter case; a new look sees it so.
  std::filesystem::rename(c_ / "00001p20.nbk", c_ / "00001P20.NBK");
  // This is also the file that the link 00004P02.NBK leads to, so one removal frees two IDs.
  std::filesystem::remove(c_ / "04718P03.NBK");
  cases[0].used = false;
  cases[4].used = false;  // its link now leads nowhere
  used = UsedNotebookIds("C:\\");
  check("after the rename");
  // A directory that does not exist has no used IDs.
  EXPECT_FALSE(UsedNotebookIds("C:\\MISSING")(0));
}

TEST_F(PageStoreTest, ReadOnlyPageFileIsWrittenAgainAndEndsHiddenOnly) {
  TestNotebook* notebook = Notebook();
  WriteHost(PageHost(7), "old");
  FILESTATUS3 status = {};
  // Read-only would stand in the way of the write, and the other two attributes show that the old
  // ones are not carried over to the new file.
  status.attrFile = FILE_READONLY | FILE_ARCHIVED | FILE_SYSTEM;
  ASSERT_EQ(DosSetPathInfo("C:\\04718P07.NBK", FIL_STANDARD, &status, sizeof status, 0),
            NO_ERROR);
  ClassDescriptionRecord record{const_cast<PSZ>("new text")};
  EXPECT_TRUE(putclas3(notebook, &record));
  EXPECT_EQ(ReadHost(PageHost(7)), "new text");
  EXPECT_EQ(Attributes("C:\\04718P07.NBK"), ULONG(FILE_HIDDEN));
}

TEST_F(PageStoreTest, FailedWriteKeepsTheOldFileAndReportsFailure) {
  TestNotebook* notebook = Notebook();
  std::string description(3000, 'x');
  ClassDescriptionRecord record{description.data()};
  ASSERT_TRUE(putclas3(notebook, &record));
  std::string written = ReadHost(PageHost(7));
  // The new text differs from the old one in both letter and length, so a file that was cut short
  // or partly replaced would not compare equal.
  std::string longer(6000, 'y');
  record.description = longer.data();
  // The 6000 characters do not fit within the limit of 100. The value -1 takes the limit off again
  // before the results are looked at.
  DosSimulateDiskFull(100);
  EXPECT_FALSE(putclas3(notebook, &record));
  DosSimulateDiskFull(-1);
  EXPECT_EQ(ReadHost(PageHost(7)), written);
  // The old page is still hidden: a failed (or killed) save never leaves a page visible.
  EXPECT_EQ(Attributes("C:\\04718P07.NBK"), ULONG(FILE_HIDDEN));
  for (auto& entry : std::filesystem::directory_iterator(c_))  // no temporary left behind
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
        << entry.path();
}

TEST_F(PageStoreTest, WriterThatCannotOpenReportsFailure) {
  TestNotebook* notebook = Notebook();
  std::filesystem::create_directories(PageHost(7));  // a directory where the file would go
  ClassDescriptionRecord record{const_cast<PSZ>("text")};
  EXPECT_FALSE(putclas3(notebook, &record));
  // The second way to fail: the directory itself is missing, so there is nowhere to create the
  // file.
  SetDataText(notebook->data.notebookDirectory, "C:\\MISSING");
  EXPECT_FALSE(putclas3(notebook, &record));
}

TEST_F(PageStoreTest, CopyWithoutPassthruPagesGivesNoPassthruFiles) {
  // Pages 11 to 17 are left out. The loop after the copy expects no files for them, because a page
  // that was never written must stay absent and not turn into an empty file.
  std::set<int> written = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19, 20};
  for (int page : written) {
    WriteHost(c_ / PageFileName("04718", page), "page " + std::to_string(page));
    FILESTATUS3 status = {};
    status.attrFile = FILE_HIDDEN;
    DosSetPathInfo(PageFilePath("C:\\", "04718", page).c_str(), FIL_STANDARD, &status,
                   sizeof status, 0);
  }
  CopyPageSet("C:\\", "04718", "00001");
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    std::string copy = PageFilePath("C:\\", "00001", page);
    if (written.count(page)) {
      EXPECT_EQ(ReadHost(c_ / PageFileName("00001", page)), "page " + std::to_string(page));
      EXPECT_EQ(Attributes(copy), ULONG(FILE_HIDDEN)) << page;
      EXPECT_EQ(Attributes(PageFilePath("C:\\", "04718", page)), ULONG(FILE_HIDDEN)) << page;
    } else {
      EXPECT_FALSE(DosPathExists(copy.c_str())) << page;
    }
  }
  TestNotebook* copy = Notebook();
  // The readers find a page file by the ID in the notebook's data, so from here on this notebook
  // reads the copied set. With no passthru file there, getpass1 fills in the defaults, flag 1 and
  // an empty text.
  SetDataText(copy->data.notebookId, "00001");
  PassthruRecord passthru{};
  getpass1(copy, &passthru);
  EXPECT_EQ(passthru.precedeFlag, 1);
  EXPECT_STREQ(passthru.text, "");
  NotebookMemory memory(copy);
  ReleaseRecord(memory, passthru);
}

TEST_F(PageStoreTest, MoveCarriesThePageSetAndSameDirectoryMovesNothing) {
  for (int page : {1, 19}) WriteHost(c_ / PageFileName("04718", page), "x");
  std::string id = "04718";
  // Directories are compared without regard to letter case. This call and the next, with an empty
  // source, return true although nothing moves.
  EXPECT_TRUE(MovePageSet(&id, "c:\\", "C:\\"));
  EXPECT_TRUE(MovePageSet(&id, "", "D:\\"));
  EXPECT_TRUE(DosPathExists("C:\\04718P01.NBK"));
  EXPECT_FALSE(DosPathExists("D:\\04718P01.NBK"));

  ASSERT_EQ(DosCreateDir("D:\\WORK", nullptr), NO_ERROR);
  EXPECT_TRUE(MovePageSet(&id, "C:\\", "D:\\WORK"));
  // No page of this ID was in D:\WORK, so the ID stays.
  EXPECT_EQ(id, "04718");
  for (int page : {1, 19}) {
    EXPECT_FALSE(DosPathExists(PageFilePath("C:\\", "04718", page).c_str()));
    EXPECT_EQ(Attributes(PageFilePath("D:\\WORK", "04718", page)), ULONG(FILE_HIDDEN));
  }
  // A page file that cannot be copied stays where it was, hidden.
  WriteHost(c_ / "04718P02.NBK", "stays");
  ASSERT_EQ(DosCreateDir("D:\\FULL", nullptr), NO_ERROR);
  DosSimulateDiskFull(0);
  EXPECT_TRUE(MovePageSet(&id, "C:\\", "D:\\FULL"));
  DosSimulateDiskFull(-1);
  EXPECT_EQ(ReadHost(c_ / "04718P02.NBK"), "stays");
  EXPECT_EQ(Attributes("C:\\04718P02.NBK"), ULONG(FILE_HIDDEN));
  EXPECT_FALSE(DosPathExists("D:\\FULL\\04718P02.NBK"));
}

TEST_F(PageStoreTest, MoveOntoAnotherNotebooksIdTakesAnIdFreeThereAndLeavesItsFiles) {
  for (int page : {1, 19})
    WriteHost(c_ / PageFileName("04718", page), "mine " + std::to_string(page));
  ASSERT_EQ(DosCreateDir("D:\\WORK", nullptr), NO_ERROR);
  // Another notebook, drawn free in D:\WORK, holds the same ID there.
  for (int page : {1, 5})
    WriteHost(d_ / "WORK" / PageFileName("04718", page), "theirs " + std::to_string(page));
  std::string id = "04718";
  // The ID goes in by pointer because the move may replace it. The caller has to go on with the
  // new value, or it no longer finds its pages.
  ASSERT_TRUE(MovePageSet(&id, "C:\\", "D:\\WORK"));
  ASSERT_NE(id, "04718");
  for (int page : {1, 19}) {
    EXPECT_FALSE(DosPathExists(PageFilePath("C:\\", "04718", page).c_str())) << page;
    EXPECT_EQ(ReadHost(d_ / "WORK" / PageFileName(id, page)), "mine " + std::to_string(page));
    EXPECT_EQ(Attributes(PageFilePath("D:\\WORK", id, page)), ULONG(FILE_HIDDEN)) << page;
  }
  for (int page : {1, 5})
    EXPECT_EQ(ReadHost(d_ / "WORK" / PageFileName("04718", page)),
              "theirs " + std::to_string(page));
  // Page 19 was free in the target under the old ID. Only page 1 clashes, yet the whole set takes
  // the new ID, so that one notebook's pages never end up under two.
  EXPECT_FALSE(DosPathExists("D:\\WORK\\04718P19.NBK"));
}

TEST_F(PageStoreTest, DeletionLeavesDefaults) {
  TestNotebook* notebook = Notebook();
  ClassAttributesRecord attributes{const_cast<PSZ>("3"), const_cast<PSZ>("4"),
                                   const_cast<PSZ>("init"), 0, 1};
  ASSERT_TRUE(putclas2(notebook, &attributes));
  // Page 99 is outside the page range, so deletion must leave it although its name begins with the
  // same ID.
  WriteHost(c_ / "04718P99.NBK", "not a page");
  DeletePageSet("C:\\", "04718");
  EXPECT_FALSE(DosPathExists("C:\\04718P06.NBK"));
  EXPECT_TRUE(DosPathExists("C:\\04718P99.NBK"));
  ClassAttributesRecord loaded{};
  getclas2(notebook, &loaded);
  // Version 3 was saved, so reading 1 shows the default and not a remnant of the deleted page.
  EXPECT_STREQ(loaded.majorVersion, "1");
  EXPECT_EQ(loaded.globalFlag, 1);
  NotebookMemory memory(notebook);
  ReleaseRecord(memory, loaded);
}

}  // namespace

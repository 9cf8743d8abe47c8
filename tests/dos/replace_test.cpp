// The atomic replace: the target changes only when every byte of the new content is on disk.
#include <sys/stat.h>

#include "tests/dos/dos_fixture.h"

namespace {

using ReplaceTest = DosTest;

TEST_F(ReplaceTest, CommitPutsTheNewContentInPlaceWithTheOldAttributes) {
  WriteHost(c_ / "04718P01.NBK", "old\r\n");
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_HIDDEN), NO_ERROR);
  ::chmod((c_ / "04718P01.NBK").c_str(), 0640);

  DosReplaceFile replace;
  ASSERT_EQ(replace.open("C:\\04718p01.nbk", DosMode::Text), NO_ERROR);
  replace.file().printf("%s\n", "new");
  EXPECT_EQ(ReadHost(c_ / "04718P01.NBK"), "old\r\n");  // untouched until the commit
  ASSERT_EQ(replace.commit(), NO_ERROR);

  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"04718P01.NBK"}));
  EXPECT_EQ(ReadHost(c_ / "04718P01.NBK"), "new\r\n");
  EXPECT_EQ(StoredAttributes(c_ / "04718P01.NBK"), "0x2");
  struct stat info;
  ASSERT_EQ(::stat((c_ / "04718P01.NBK").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  ASSERT_EQ(replace.open("C:\\Fresh.Txt", DosMode::Binary), NO_ERROR);
  replace.file().puts("a\n");
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(ReadHost(c_ / "Fresh.Txt"), "a\n");
}

TEST_F(ReplaceTest, FailureKeepsTheOldContentAndLeavesNoTemporary) {
  WriteHost(c_ / "KEEP.TXT", "precious");
  {
    DosReplaceFile replace;
    ASSERT_EQ(replace.open("C:\\KEEP.TXT", DosMode::Text), NO_ERROR);
    DosSimulateDiskFull(5);
    replace.file().puts("a much longer replacement text\n");
    EXPECT_EQ(replace.commit(), ERROR_DISK_FULL);
  }
  DosSimulateDiskFull(-1);
  {
    DosReplaceFile abandoned;  // dropped without a commit
    ASSERT_EQ(abandoned.open("C:\\KEEP.TXT", DosMode::Text), NO_ERROR);
    abandoned.file().puts("never\n");
  }
  EXPECT_EQ(ReadHost(c_ / "KEEP.TXT"), "precious");
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"KEEP.TXT"}));
}

TEST_F(ReplaceTest, RefusesWhatCannotBeReplaced) {
  WriteHost(c_ / "RO.TXT", "x");
  ASSERT_EQ(SetAttributes("C:\\RO.TXT", FILE_READONLY), NO_ERROR);
  std::filesystem::create_directories(c_ / "DIR");
  DosReplaceFile replace;
  EXPECT_EQ(replace.open("C:\\RO.TXT", DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(replace.open("C:\\DIR", DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(replace.open("C:\\NODIR\\X.TXT", DosMode::Text), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(replace.commit(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"DIR", "RO.TXT"}));
}

TEST_F(ReplaceTest, ReplacesWhatALinkInsideTheDriveLeadsTo) {
  WriteHost(c_ / "REAL.TXT", "old");
  std::filesystem::create_symlink(c_ / "REAL.TXT", c_ / "LINK.TXT");
  DosReplaceFile replace;
  ASSERT_EQ(replace.open("C:\\LINK.TXT", DosMode::Binary), NO_ERROR);
  replace.file().puts("new");
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_TRUE(std::filesystem::is_symlink(c_ / "LINK.TXT"));
  EXPECT_EQ(ReadHost(c_ / "REAL.TXT"), "new");
}

}  // namespace

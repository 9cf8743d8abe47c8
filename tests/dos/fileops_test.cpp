// Copy, delete, move, and the directory calls.
#include <sys/stat.h>

#include "tests/dos/dos_fixture.h"

namespace {

using FileOpsTest = DosTest;

TEST_F(FileOpsTest, CopyIsByteForByteWithTheAttributes) {
  // The length is passed because the literal holds a zero byte, at which a plain C string would
  // end. The 14 counts 13 written characters and the literal's own closing zero. CR LF, 0x1A and
  // 0xFF are bytes that a copy in text mode could change or stop at.
  const std::string bytes("line\r\n\0\x1a\xff end", 14);
  WriteHost(c_ / "SRC.NBK", bytes);
  ASSERT_EQ(SetAttributes("C:\\SRC.NBK", FILE_HIDDEN), NO_ERROR);
  std::filesystem::create_directories(d_ / "WORK");

  ASSERT_EQ(DosCopy("C:\\src.nbk", "D:\\WORK\\Dst.Nbk", 0), NO_ERROR);
  EXPECT_EQ(ReadHost(d_ / "WORK" / "Dst.Nbk"), bytes);
  EXPECT_EQ(Attributes("D:\\WORK\\DST.NBK"), static_cast<ULONG>(FILE_HIDDEN));
  // The new file takes its spelling from the call, Dst.Nbk, and a list of just one name shows that
  // the copy leaves no helper file beside it.
  EXPECT_EQ(HostNames(d_ / "WORK"), (std::vector<std::string>{"Dst.Nbk"}));

  WriteHost(c_ / "OTHER.NBK", "other");
  // With options 0 an existing target is refused, also when the call spells it differently.
  // DCPY_EXISTING replaces the content but keeps the name on disk, and DCPY_APPEND then adds to
  // it, so that "other" becomes "otherother".
  EXPECT_EQ(DosCopy("C:\\OTHER.NBK", "D:\\WORK\\DST.NBK", 0), ERROR_ACCESS_DENIED);
  ASSERT_EQ(DosCopy("C:\\OTHER.NBK", "D:\\WORK\\DST.NBK", DCPY_EXISTING), NO_ERROR);
  EXPECT_EQ(ReadHost(d_ / "WORK" / "Dst.Nbk"), "other");
  ASSERT_EQ(DosCopy("C:\\OTHER.NBK", "D:\\WORK\\DST.NBK", DCPY_APPEND), NO_ERROR);
  EXPECT_EQ(ReadHost(d_ / "WORK" / "Dst.Nbk"), "otherother");
}

TEST_F(FileOpsTest, CopyErrorsLeaveTheTargetAlone) {
  WriteHost(c_ / "SRC.TXT", std::string(1000, 's'));
  WriteHost(c_ / "DST.TXT", "old");
  std::filesystem::create_directories(c_ / "DIR");
  struct Case {
    const char* source;
    const char* target;
    ULONG options;
    APIRET rc;
  } cases[] = {
      {"C:\\NONE.TXT", "C:\\X.TXT", 0, ERROR_FILE_NOT_FOUND},
      {"C:\\NODIR\\A.TXT", "C:\\X.TXT", 0, ERROR_PATH_NOT_FOUND},
      {"C:\\SRC.TXT", "C:\\NODIR\\X.TXT", 0, ERROR_PATH_NOT_FOUND},
      {"C:\\DIR", "C:\\X.TXT", 0, ERROR_ACCESS_DENIED},
      {"C:\\SRC.TXT", "C:\\DIR", DCPY_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\SRC.TXT", "c:\\src.txt", DCPY_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\SRC.TXT", "Q:\\X.TXT", 0, ERROR_INVALID_DRIVE},
      {"C:\\SRC.TXT", "C:\\X.TXT", 0x100, ERROR_INVALID_PARAMETER},
  };
  // None of these rows may create X.TXT, which the listing at the end of the test checks for all
  // of them at once.
  for (const Case& c : cases)
    EXPECT_EQ(DosCopy(c.source, c.target, c.options), c.rc) << c.source << " " << c.target;

  DosSimulateDiskFull(100);
  // The 1000 bytes of the source exceed the simulated limit of 100. EXPECT instead of ASSERT lets
  // the test go on to the reset with -1 even if this check fails.
  EXPECT_EQ(DosCopy("C:\\SRC.TXT", "C:\\DST.TXT", DCPY_EXISTING), ERROR_DISK_FULL);
  DosSimulateDiskFull(-1);
  EXPECT_EQ(ReadHost(c_ / "DST.TXT"), "old");
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"DIR", "DST.TXT", "SRC.TXT"}));
}

TEST_F(FileOpsTest, DeleteAndMove) {
  WriteHost(c_ / "A.TXT", "a");
  WriteHost(c_ / "B.TXT", "b");
  WriteHost(d_ / "D.TXT", "d");
  std::filesystem::create_directories(c_ / "SUB" / "INNER");

  // The refused moves come first and must change nothing: the first move that succeeds still needs
  // A.TXT under its old name. A move onto the existing B.TXT is refused rather than replacing it.
  EXPECT_EQ(DosMove("C:\\A.TXT", "C:\\B.TXT"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosMove("C:\\A.TXT", "D:\\A.TXT"), ERROR_NOT_SAME_DEVICE);
  EXPECT_EQ(DosMove("C:\\NONE.TXT", "C:\\X.TXT"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosMove("C:\\SUB", "C:\\SUB\\INNER\\SUB"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosMove("C:\\", "C:\\ROOT"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(DosMove("C:\\a.txt", "C:\\Sub\\Moved.txt"), NO_ERROR);
  // Looked up without regard to case, the target already exists, but it is the source itself, so
  // the refusal of existing targets must not apply. The listing below shows the new spelling
  // moved.TXT.
  ASSERT_EQ(DosMove("C:\\SUB\\MOVED.TXT", "C:\\SUB\\moved.TXT"), NO_ERROR);  // case only
  ASSERT_EQ(DosMove("C:\\SUB", "C:\\Renamed"), NO_ERROR);
  EXPECT_EQ(HostNames(c_ / "Renamed"), (std::vector<std::string>{"INNER", "moved.TXT"}));

  ASSERT_EQ(SetAttributes("C:\\B.TXT", FILE_READONLY), NO_ERROR);
  EXPECT_EQ(DosDelete("C:\\B.TXT"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosDelete("C:\\RENAMED"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosDelete("C:\\NONE.TXT"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDelete("C:\\NODIR\\NONE.TXT"), ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(SetAttributes("C:\\B.TXT", FILE_NORMAL), NO_ERROR);
  ASSERT_EQ(DosDelete("c:\\b.txt"), NO_ERROR);
  EXPECT_FALSE(DosPathExists("C:\\B.TXT"));
  EXPECT_TRUE(DosPathExists("C:\\renamed\\moved.txt"));
}

TEST_F(FileOpsTest, MakeRemoveAndListDirectories) {
  ASSERT_EQ(DosCreateDir("C:\\Work", nullptr), NO_ERROR);
  EXPECT_EQ(DosCreateDir("C:\\WORK", nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosCreateDir("C:\\NODIR\\SUB", nullptr), ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(DosCreateDir("c:\\work\\Sub", nullptr), NO_ERROR);
  EXPECT_TRUE(std::filesystem::is_directory(c_ / "Work" / "Sub"));

  WriteHost(c_ / "Work" / "b.txt", "12345");
  WriteHost(c_ / "Work" / "A.TXT", "");
  WriteHost(c_ / "Work" / "back\\slash", "");  // no DOS path reaches it
  WriteHost(base_ / "outside", "");
  std::filesystem::create_symlink(base_ / "outside", c_ / "Work" / "escape");
  ASSERT_EQ(SetAttributes("C:\\WORK\\A.TXT", FILE_HIDDEN), NO_ERROR);

  std::vector<DosDirEntry> entries;
  ASSERT_EQ(DosListDirectory("C:\\WORK", &entries), NO_ERROR);
  // Five names are in the directory but three are listed: the name with a backslash and the link
  // that leads out of the drive are left out. The order is by byte value, capitals before small
  // letters: A.TXT, Sub, b.txt.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "A.TXT");
  EXPECT_EQ(entries[0].attrFile, static_cast<ULONG>(FILE_HIDDEN));
  EXPECT_EQ(entries[1].name, "Sub");
  EXPECT_EQ(entries[1].attrFile, static_cast<ULONG>(FILE_DIRECTORY));
  EXPECT_EQ(entries[2].name, "b.txt");
  EXPECT_EQ(entries[2].cbFile, 5u);
  EXPECT_EQ(DosListDirectory("C:\\WORK\\b.txt", &entries), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosListDirectory("Q:\\", &entries), ERROR_INVALID_DRIVE);

  EXPECT_EQ(DosDeleteDir("C:\\WORK"), ERROR_ACCESS_DENIED);  // not empty
  EXPECT_EQ(DosDeleteDir("C:\\WORK\\B.TXT"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosDeleteDir("C:\\"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(DosDeleteDir("C:\\WORK\\SUB"), NO_ERROR);
  EXPECT_FALSE(std::filesystem::exists(c_ / "Work" / "Sub"));
  EXPECT_EQ(DosDeleteDir("C:\\WORK\\SUB"), ERROR_PATH_NOT_FOUND);
}

}  // namespace

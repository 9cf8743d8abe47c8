// The atomic replace: the target changes only when every byte of the new content is on disk,
// and its temporary file never shows, not even after its writer was killed.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/dos/child_process.h"
#include "tests/dos/dos_fixture.h"

namespace {

// Drives DosReplaceFile against a host directory, c_, that serves as drive C:, and checks each
// outcome from both sides. A test opens a target by its DOS path, writes through file(), may set
// attributes, then commits, drops the object or has its process killed. The host side shows real
// names, bytes, permission bits and stored attributes, temporaries included; the DOS side shows
// what a program on the drive would be told. Disk-full tests set a limit that outlives the replace
// object, so they lift it again before going on.
class ReplaceTest : public DosTest {
 protected:
  // The one replace temporary in a host directory; empty when there is none.
  static std::filesystem::path TheTemporary(const std::filesystem::path& directory) {
    std::filesystem::path found;
    for (const std::string& name : HostNames(directory)) {
      if (!DosIsReplaceTemporary(name)) continue;
      // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. With two
      // temporaries the test fails but still goes on with the later one.
      EXPECT_TRUE(found.empty()) << "a second temporary " << name;
      found = directory / name;
    }
    return found;
  }

  static std::vector<std::string> ListedNames(PCSZ directory) {
    std::vector<DosDirEntry> entries;
    EXPECT_EQ(DosListDirectory(directory, &entries), NO_ERROR);
    std::vector<std::string> names;
    for (const DosDirEntry& entry : entries) names.push_back(entry.name);
    return names;
  }

  static mode_t Mode(const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type, so the result compares directly with values such as 0640.
    return info.st_mode & 0777;
  }
};

TEST_F(ReplaceTest, CommitPutsTheNewContentInPlaceWithTheOldAttributes) {
  WriteHost(c_ / "04718P01.NBK", "old\r\n");
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_HIDDEN), NO_ERROR);
  ::chmod((c_ / "04718P01.NBK").c_str(), 0640);

  DosReplaceFile replace;
  // The lower-case path finds the upper-case host file, and the commit must keep the host's
  // spelling instead of adding a second file.
  ASSERT_EQ(replace.open("C:\\04718p01.nbk", DosMode::Text), NO_ERROR);
  replace.file().printf("%s\n", "new");
  EXPECT_EQ(ReadHost(c_ / "04718P01.NBK"), "old\r\n");  // untouched until the commit
  ASSERT_EQ(replace.commit(), NO_ERROR);

  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"04718P01.NBK"}));
  // Text mode writes each "\n" as "\r\n", so "new\n" arrives as five bytes.
  EXPECT_EQ(ReadHost(c_ / "04718P01.NBK"), "new\r\n");
  EXPECT_EQ(StoredAttributes(c_ / "04718P01.NBK"), "0x2");
  struct stat info;
  ASSERT_EQ(::stat((c_ / "04718P01.NBK").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  // A committed object can be opened again. This target does not exist yet, so it gets the name as
  // spelled here, and binary mode leaves "\n" alone.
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
    // Set after the open, so it is the writing that fails: the text needs 32 bytes with its
    // "\r\n". The result of puts() is not looked at, because commit() has to report an earlier
    // write error itself.
    DosSimulateDiskFull(5);
    replace.file().puts("a much longer replacement text\n");
    EXPECT_EQ(replace.commit(), ERROR_DISK_FULL);
  }
  // Lifts the limit, so the second replace fails to take effect only because nobody commits it.
  DosSimulateDiskFull(-1);
  {
    DosReplaceFile abandoned;  // dropped without a commit
    ASSERT_EQ(abandoned.open("C:\\KEEP.TXT", DosMode::Text), NO_ERROR);
    abandoned.file().puts("never\n");
  }
  // Checked after both blocks have closed, so both destructors have run by now.
  EXPECT_EQ(ReadHost(c_ / "KEEP.TXT"), "precious");
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"KEEP.TXT"}));
}

// Megabytes in lines and in parts larger than the file's buffer: the disk is set going on
// them while they are written, and the target still gets all of them or none.
TEST_F(ReplaceTest, LargeContentArrivesWholeOrNotAtAll) {
  WriteHost(c_ / "BIG.TXT", "old");
  std::string expected;
  {
    DosReplaceFile replace;
    ASSERT_EQ(replace.open("C:\\BIG.TXT", DosMode::Text), NO_ERROR);
    // Each line is 95 to 99 characters plus "\r\n", 3,048,890 bytes in all; the block after them
    // brings the file to 4,548,890.
    for (int i = 0; i < 30000; ++i) {
      std::string line = "line " + std::to_string(i) + std::string(90, 'x');
      replace.file().putLine(line.data(), line.size());
      expected += line + "\r\n";
    }
    // Holds no "\n", so text mode must pass it through unchanged.
    std::string block(1500 * 1000, 'y');
    replace.file().write(block.data(), block.size());
    expected += block;
    ASSERT_EQ(replace.commit(), NO_ERROR);
  }
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of content.
  EXPECT_TRUE(ReadHost(c_ / "BIG.TXT") == expected);

  DosReplaceFile full;
  ASSERT_EQ(full.open("C:\\BIG.TXT", DosMode::Binary), NO_ERROR);
  DosSimulateDiskFull(2 * 1000 * 1000);
  std::string part(700 * 1000, 'z');
  // Two parts make 1,400,000 bytes and the third would reach 2,100,000, so the limit is hit inside
  // the third. The remaining writes must not hide that error from commit().
  for (int i = 0; i < 5; ++i) full.file().write(part.data(), part.size());
  EXPECT_EQ(full.commit(), ERROR_DISK_FULL);
  DosSimulateDiskFull(-1);
  EXPECT_TRUE(ReadHost(c_ / "BIG.TXT") == expected);
  // The object is still in scope here, so the failed commit itself must have removed the
  // temporary.
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"BIG.TXT"}));
}

TEST_F(ReplaceTest, RefusesWhatCannotBeReplaced) {
  WriteHost(c_ / "RO.TXT", "x");
  ASSERT_EQ(SetAttributes("C:\\RO.TXT", FILE_READONLY), NO_ERROR);
  std::filesystem::create_directories(c_ / "DIR");
  DosReplaceFile replace;
  EXPECT_EQ(replace.open("C:\\RO.TXT", DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(replace.open("C:\\DIR", DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(replace.open("C:\\NODIR\\X.TXT", DosMode::Text), ERROR_PATH_NOT_FOUND);
  // None of the three opens succeeded, so there is nothing to commit.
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
  // A rename onto the link's own name would have turned LINK.TXT into a plain file and left
  // REAL.TXT old.
  EXPECT_TRUE(std::filesystem::is_symlink(c_ / "LINK.TXT"));
  EXPECT_EQ(ReadHost(c_ / "REAL.TXT"), "new");
}

TEST(ReplaceTemporaryName, IsRecognisedExactly) {
  // The accepted form is ".cw-", exactly 16 lower-case hexadecimal digits, then ".tmp". The
  // refused names include 15 and 17 digits, a "g", upper case and a further suffix.
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {".cw-0123456789abcdef.tmp", true},
      {".cw-0000000000000000.tmp", true},
      {".cw-0123456789ABCDEF.tmp", false},
      {".CW-0123456789abcdef.TMP", false},
      {".cw-0123456789abcde.tmp", false},
      {".cw-0123456789abcdef0.tmp", false},
      {".cw-0123456789abcdeg.tmp", false},
      {"cw-0123456789abcdef.tmp", false},
      {".cw-0123456789abcdef.tmp.bak", false},
      {".cw-.tmp", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DosIsReplaceTemporary(c.name), c.temporary) << c.name;
}

TEST_F(ReplaceTest, LiveTemporaryIsNeverListedAndNeverRemoved) {
  WriteHost(c_ / "DIR" / "DATA.TXT", "old");
  DosReplaceFile replace;
  ASSERT_EQ(replace.open("C:\\DIR\\DATA.TXT", DosMode::Binary), NO_ERROR);
  replace.file().puts("new");
  ASSERT_EQ(replace.file().flush(), NO_ERROR);
  std::filesystem::path temporary = TheTemporary(c_ / "DIR");
  ASSERT_FALSE(temporary.empty());
  EXPECT_EQ(ListedNames("C:\\DIR"), (std::vector<std::string>{"DATA.TXT"}));

  // Another process finds it locked and leaves it, as does this one through another descriptor.
  int lockedElsewhere = dostest::RunInChild([&] {
    // The child needs its own open: a flock belongs to the open file description, so an inherited
    // descriptor would share the parent's lock and not be refused.
    int fd = ::open(temporary.c_str(), O_RDONLY);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1;
  });
  EXPECT_EQ(lockedElsewhere, 0);
  int removedElsewhere = dostest::RunInChild([] {
    // Skipping a locked temporary counts as success, not as an error.
    return DosRemoveStaleReplaceFiles("C:\\DIR") == NO_ERROR ? 0 : 1;
  });
  EXPECT_EQ(removedElsewhere, 0);
  EXPECT_EQ(DosRemoveStaleReplaceFiles("C:\\dir"), NO_ERROR);
  EXPECT_TRUE(std::filesystem::exists(temporary));

  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(HostNames(c_ / "DIR"), (std::vector<std::string>{"DATA.TXT"}));
  EXPECT_EQ(ReadHost(c_ / "DIR" / "DATA.TXT"), "new");
}

TEST_F(ReplaceTest, TemporaryOfAKilledWriterIsRemoved) {
  WriteHost(c_ / "FOLDER.REC", "old");
  dostest::ChildProcess writer([](const dostest::ChildProcess::Pause& pause) {
    DosReplaceFile replace;
    if (replace.open("C:\\FOLDER.REC", DosMode::Binary) != NO_ERROR) return 1;
    replace.file().puts("half of the new");
    if (replace.file().flush() != NO_ERROR) return 1;
    if (replace.setAttributes(FILE_HIDDEN) != NO_ERROR) return 1;
    pause(0);  // killed here, between the writes and the commit
    return 0;
  });
  ASSERT_EQ(writer.paused(), 0);
  // The writer is paused but alive and still holds its lock, so this call must leave the
  // temporary.
  EXPECT_EQ(DosRemoveStaleReplaceFiles("C:\\"), NO_ERROR);
  std::filesystem::path temporary = TheTemporary(c_);
  ASSERT_FALSE(temporary.empty()) << "removed while its writer lived";

  // A killed process runs no destructor, so the file stays behind, but the kernel closes its
  // descriptors and the lock goes with them. That is what lets the same call below remove it.
  writer.kill();
  ASSERT_TRUE(std::filesystem::exists(temporary));
  EXPECT_EQ(StoredAttributes(temporary), "0x2");  // hidden before it was ever renamed
  // Listing hides the temporary by its name, even before anything has cleaned it up.
  EXPECT_EQ(ListedNames("C:\\"), (std::vector<std::string>{"FOLDER.REC"}));
  EXPECT_EQ(DosRemoveStaleReplaceFiles("C:\\"), NO_ERROR);
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"FOLDER.REC"}));
  EXPECT_EQ(ReadHost(c_ / "FOLDER.REC"), "old");
}

TEST_F(ReplaceTest, RemovesOnlyAbandonedTemporaries) {
  WriteHost(c_ / "KEEP.TXT", "keep");
  WriteHost(c_ / ".cw-0123456789abcdef.tmp", "half written");  // abandoned: nobody locks it
  const std::vector<std::string> others = {
      ".CW-0123456789ABCDEF.TMP", ".cw-0123456789abcdef.tmp.bak", ".cw-mine.tmp",
      "cw-0123456789abcdef.tmp"};
  for (const std::string& name : others) WriteHost(c_ / name, "a person's file");
  // This directory and the link below have names that match exactly; only their type keeps them
  // from being removed.
  std::filesystem::create_directories(c_ / ".cw-fedcba9876543210.tmp");
  std::filesystem::create_symlink(c_ / "KEEP.TXT", c_ / ".cw-00000000000000aa.tmp");
  DosReplaceFile live;
  ASSERT_EQ(live.open("C:\\KEEP.TXT", DosMode::Binary), NO_ERROR);
  // Taken after the open, so anything the live replace has put in the directory must survive too.
  std::vector<std::string> before = HostNames(c_);

  ASSERT_EQ(DosRemoveStaleReplaceFiles("C:\\"), NO_ERROR);
  std::vector<std::string> expected;
  for (const std::string& name : before)
    if (name != ".cw-0123456789abcdef.tmp") expected.push_back(name);
  EXPECT_EQ(HostNames(c_), expected);
  // Neither the removal, by following the link, nor the uncommitted replace may touch the target.
  EXPECT_EQ(ReadHost(c_ / "KEEP.TXT"), "keep");

  EXPECT_EQ(DosRemoveStaleReplaceFiles("C:\\KEEP.TXT"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosRemoveStaleReplaceFiles("C:\\NONE"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosRemoveStaleReplaceFiles("Q:\\"), ERROR_INVALID_DRIVE);
}

TEST_F(ReplaceTest, AttributesAreInPlaceBeforeTheRename) {
  DosReplaceFile replace;
  ASSERT_EQ(replace.open("C:\\FOLDER.REC", DosMode::Binary), NO_ERROR);
  replace.file().puts("record");
  ASSERT_EQ(replace.setAttributes(FILE_READONLY | FILE_HIDDEN), NO_ERROR);
  std::filesystem::path temporary = TheTemporary(c_);
  ASSERT_FALSE(temporary.empty());
  EXPECT_EQ(StoredAttributes(temporary), "0x3");
  // No write bit is left for owner, group or others.
  EXPECT_EQ(Mode(temporary) & 0222, 0u);
  EXPECT_FALSE(std::filesystem::exists(c_ / "FOLDER.REC"));
  // Permission bits are checked when a file is opened, so the descriptor already open can still
  // write.
  replace.file().puts(" written on");  // read-only does not stop this replace
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(ReadHost(c_ / "FOLDER.REC"), "record written on");
  EXPECT_EQ(Attributes("C:\\FOLDER.REC"), static_cast<ULONG>(FILE_READONLY | FILE_HIDDEN));

  // A hidden target made normal keeps its permission bits and gets the owner's write bit.
  WriteHost(c_ / "PAGE.NBK", "old");
  ASSERT_EQ(SetAttributes("C:\\PAGE.NBK", FILE_HIDDEN), NO_ERROR);
  ::chmod((c_ / "PAGE.NBK").c_str(), 0640);
  ASSERT_EQ(replace.open("C:\\PAGE.NBK", DosMode::Binary), NO_ERROR);
  // A refused value leaves the replace open, and the next call succeeds on it.
  EXPECT_EQ(replace.setAttributes(0x40), ERROR_INVALID_PARAMETER);
  // Without this call the commit would carry over the old file's hidden attribute.
  ASSERT_EQ(replace.setAttributes(FILE_NORMAL), NO_ERROR);
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(Attributes("C:\\PAGE.NBK"), static_cast<ULONG>(FILE_NORMAL));
  EXPECT_EQ(Mode(c_ / "PAGE.NBK"), 0640u);

  EXPECT_EQ(replace.setAttributes(FILE_HIDDEN), ERROR_INVALID_HANDLE);  // committed
}

}  // namespace

// Attributes in user.DOSATTRIB and the host's write bits; FILESTATUS3 from the host file.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <ctime>

#include "tests/dos/dos_fixture.h"

namespace {

// Checks file attributes from both sides: set and queried through the Dos calls, and read on the
// host as the extended attribute user.DOSATTRIB and the permission bits. Every test starts with
// one four-byte file that has no stored attribute value. Where no value is stored, the host's file
// type and write permission supply the answer. The same information block also carries size and
// times, which are compared with what stat gives.
class AttributesTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteHost(c_ / "04718P01.NBK", "page");
  }
  // Drops the file type bits, so the result can be compared with a plain permission such as 0444.
  static mode_t Mode(const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
  }
};

// The stored text is the hexadecimal sum of the bits: system 0x4 and archived 0x20 give "0x24".
// The cases run on one file, so the final "0x0" also shows that a new set replaces the old bits
// instead of adding to them.
TEST_F(AttributesTest, AreSetAsAWholeAndStoredAsSambaDoes) {
  struct Case {
    ULONG set;
    const char* stored;
  } cases[] = {
      {FILE_HIDDEN, "0x2"},
      {FILE_READONLY | FILE_HIDDEN, "0x3"},
      {FILE_SYSTEM | FILE_ARCHIVED, "0x24"},
      {FILE_NORMAL, "0x0"},
  };
  for (const Case& c : cases) {
    // Set under a lower-case name and queried in upper case: both must reach the same host file.
    ASSERT_EQ(SetAttributes("C:\\04718p01.nbk", c.set), NO_ERROR);
    EXPECT_EQ(Attributes("C:\\04718P01.NBK"), c.set);
    EXPECT_EQ(StoredAttributes(c_ / "04718P01.NBK"), c.stored);
  }
}

TEST_F(AttributesTest, ReadOnlyFileIsWritableAgainAfterNormal) {
  ::chmod((c_ / "04718P01.NBK").c_str(), 0644);
  // The chmod above fixes the starting mode whatever the umask was, so the exact modes 0444 here
  // and 0644 after FILE_NORMAL can be expected.
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_READONLY), NO_ERROR);
  EXPECT_EQ(Mode(c_ / "04718P01.NBK"), 0444u);
  DosFile file;
  EXPECT_EQ(file.open("C:\\04718P01.NBK", DosAccess::Write, DosMode::Text), ERROR_ACCESS_DENIED);
  // On the host, deleting a file depends on the permissions of its directory, not on its own mode,
  // so this refusal has to come from DosDelete.
  EXPECT_EQ(DosDelete("C:\\04718P01.NBK"), ERROR_ACCESS_DENIED);

  // The write procedure: normal, write, hidden.
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_NORMAL), NO_ERROR);
  EXPECT_EQ(Mode(c_ / "04718P01.NBK"), 0644u);
  ASSERT_EQ(file.open("C:\\04718P01.NBK", DosAccess::Write, DosMode::Text), NO_ERROR);
  file.puts("new\n");
  ASSERT_EQ(file.close(), NO_ERROR);
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_HIDDEN), NO_ERROR);
  EXPECT_EQ(Attributes("C:\\04718P01.NBK"), static_cast<ULONG>(FILE_HIDDEN));
}

TEST_F(AttributesTest, HostToolsReadTheValue) {
  ASSERT_EQ(SetAttributes("C:\\04718P01.NBK", FILE_HIDDEN), NO_ERROR);
  std::string command = "getfattr --only-values -n user.DOSATTRIB '" +
                        (c_ / "04718P01.NBK").string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char output[64] = {};
  std::size_t size = std::fread(output, 1, sizeof output - 1, pipe);
  int status = ::pclose(pipe);
  // The shell gives a nonzero status when the tool is not installed; that skips the test instead
  // of failing it.
  if (status != 0) GTEST_SKIP() << "getfattr is not available";
  // Built with the length that was read, so a NUL stored after the text would make the comparison
  // fail.
  EXPECT_EQ(std::string(output, size), "0x2");
}

TEST_F(AttributesTest, WithoutStoredValueTheHostDecides) {
  std::filesystem::create_directories(c_ / "DIR");
  WriteHost(c_ / "LOCKED.TXT", "x");
  ::chmod((c_ / "LOCKED.TXT").c_str(), 0444);
  WriteHost(c_ / "SAMBA.TXT", "x");
  const char samba[] = "0x22";  // the text form, with its NUL
  ::setxattr((c_ / "SAMBA.TXT").c_str(), "user.DOSATTRIB", samba, sizeof samba, 0);
  struct Case {
    const char* path;
    ULONG attributes;
  } cases[] = {
      {"C:\\04718P01.NBK", FILE_NORMAL},
      {"C:\\LOCKED.TXT", FILE_READONLY},
      {"C:\\DIR", FILE_DIRECTORY},
      {"C:\\", FILE_DIRECTORY},
      {"C:\\SAMBA.TXT", FILE_HIDDEN | FILE_ARCHIVED},
  };
  for (const Case& c : cases) EXPECT_EQ(Attributes(c.path), c.attributes) << c.path;

  // The directory bit is not passed in, yet it is stored and returned: 0x10 for the directory and
  // 0x02 for hidden make "0x12".
  ASSERT_EQ(SetAttributes("C:\\DIR", FILE_HIDDEN), NO_ERROR);
  EXPECT_EQ(Attributes("C:\\DIR"), static_cast<ULONG>(FILE_HIDDEN | FILE_DIRECTORY));
  EXPECT_EQ(StoredAttributes(c_ / "DIR"), "0x12");
}

TEST_F(AttributesTest, StatusCarriesSizeAndTimes) {
  FILESTATUS3 status = {};
  ASSERT_EQ(DosQueryPathInfo("C:\\04718P01.NBK", FIL_STANDARD, &status, sizeof status), NO_ERROR);
  EXPECT_EQ(status.cbFile, 4u);

  // 2001-02-03 04:05:06 local time as last write; the creation fields are left alone.
  status.fdateLastWrite = FDATE{3, 2, 21};
  // Seconds come first and count in steps of two: 3 is six seconds, then 5 minutes and 4 hours.
  // Odd seconds cannot be expressed.
  status.ftimeLastWrite = FTIME{3, 5, 4};
  status.fdateLastAccess = FDATE{0, 0, 0};
  status.ftimeLastAccess = FTIME{0, 0, 0};
  status.attrFile = FILE_NORMAL;
  ASSERT_EQ(DosSetPathInfo("C:\\04718P01.NBK", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
  struct stat info;
  ASSERT_EQ(::stat((c_ / "04718P01.NBK").c_str(), &info), 0);
  struct tm local;
  ::localtime_r(&info.st_mtime, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 2001 is 101 and February is 1.
  EXPECT_EQ(local.tm_year, 101);
  EXPECT_EQ(local.tm_mon, 1);
  EXPECT_EQ(local.tm_mday, 3);
  EXPECT_EQ(local.tm_hour, 4);
  EXPECT_EQ(local.tm_min, 5);
  EXPECT_EQ(local.tm_sec, 6);
}

TEST_F(AttributesTest, BadRequestsChangeNothing) {
  FILESTATUS3 status = {};
  EXPECT_EQ(DosQueryPathInfo("C:\\04718P01.NBK", 2, &status, sizeof status), ERROR_INVALID_LEVEL);
  // Four bytes cannot hold a FILESTATUS3, so the call fails instead of filling in a part.
  EXPECT_EQ(DosQueryPathInfo("C:\\04718P01.NBK", FIL_STANDARD, &status, 4), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQueryPathInfo("C:\\NONE.NBK", FIL_STANDARD, &status, sizeof status),
            ERROR_FILE_NOT_FOUND);
  // A missing directory on the way gives a different error from a missing last name, as in the
  // query before.
  EXPECT_EQ(DosQueryPathInfo("C:\\NODIR\\NONE.NBK", FIL_STANDARD, &status, sizeof status),
            ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(SetAttributes("C:\\NONE.NBK", FILE_HIDDEN), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetAttributes("C:\\04718P01.NBK", 0x40), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetAttributes("Q:\\04718P01.NBK", FILE_HIDDEN), ERROR_INVALID_DRIVE);
  // The file started without a stored value, so a rejected set that had written anything would
  // show here.
  EXPECT_EQ(StoredAttributes(c_ / "04718P01.NBK"), "<none>");
}

}  // namespace

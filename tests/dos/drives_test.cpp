// Drive configuration from CLASSWRIGHT_DRIVES and the command line, and the default C:.
#include <cstdlib>
#include <optional>

#include "tests/dos/dos_fixture.h"

namespace {

// Sets a host variable for one test and restores it afterwards.
class ScopedVariable {
 public:
  // Keeps the name's pointer without copying it, so the name must outlive the object; the tests
  // pass literals. A null value unsets the variable for the scope.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, because setenv and unsetenv may
    // invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  // Empty when the variable was not set, which differs from set to an empty text: the destructor
  // then unsets it again.
  std::optional<std::string> old_;
};

// The base SetUp maps C: and D:, and the second reset drops those mappings while the directories
// stay. Each test thus starts with no drives and chooses its own.
class DrivesTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    DosResetState();
  }
};

TEST_F(DrivesTest, CommandLineWinsOverTheVariable) {
  std::filesystem::create_directories(base_ / "e");
  // A lower-case letter and a trailing semicolon are both accepted; the map text below shows the
  // letter in capitals.
  std::string variable = "C=" + c_.string() + ";d=" + d_.string() + ";";
  ScopedVariable drives("CLASSWRIGHT_DRIVES", variable.c_str());
  // Must exist before the drives are configured: no separate call loads the environment here, so
  // configuring has to read it from the new C:.
  WriteHost(base_ / "e" / "CONFIG.SYS", "SET PATH=C:\\\r\n");
  std::string error;
  ASSERT_TRUE(DosConfigureDrives({"C=" + (base_ / "e").string()}, &error)) << error;
  EXPECT_EQ(DosDriveMapText(), "C=" + (base_ / "e").string() + ";D=" + d_.string());
  EXPECT_EQ(DosDriveRoot('c'), (base_ / "e").string());
  EXPECT_EQ(DosDriveRoot('Q'), "");
  PCSZ path = nullptr;
  ASSERT_EQ(DosScanEnv("PATH", &path), NO_ERROR);  // the environment of the new C:
  EXPECT_STREQ(path, "C:\\");
}

TEST_F(DrivesTest, DefaultDriveCIsMadeUnderTheDataHome) {
  ScopedVariable drives("CLASSWRIGHT_DRIVES", nullptr);
  {
    ScopedVariable data("XDG_DATA_HOME", (base_ / "data").c_str());
    std::string error;
    // Names D: alone, so C: falls to the default, whose directories do not exist yet and have to
    // be made.
    ASSERT_TRUE(DosConfigureDrives({"D=" + d_.string()}, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(base_ / "data" / "classwright" / "drive_c"));
    EXPECT_EQ(DosDriveRoot('C'), (base_ / "data" / "classwright" / "drive_c").string());
  }
  // A relative data home does not count, so the default falls back to .local/share under HOME.
  ScopedVariable data("XDG_DATA_HOME", "relative/ignored");
  ScopedVariable home("HOME", (base_ / "home").c_str());
  EXPECT_EQ(DosDefaultDriveC(), (base_ / "home" / ".local/share/classwright/drive_c").string());
}

TEST_F(DrivesTest, BadSpecsChangeNothing) {
  ScopedVariable drives("CLASSWRIGHT_DRIVES", nullptr);
  // The mapping that must survive each bad spec below.
  ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
  // Semicolons separate the specs in the variable, so a root containing one is refused. The
  // directory is really made, so that its absence cannot be the reason.
  const std::string semicolon = (base_ / "a;b").string();
  std::filesystem::create_directories(semicolon);
  const std::vector<std::string> bad = {
      "C", "C=", "CC=/tmp", "1=/tmp", "C:/tmp", "C=" + (base_ / "missing" / "deeper").string(),
      "D=" + semicolon,
  };
  for (const std::string& spec : bad) {
    std::string error;
    EXPECT_FALSE(DosConfigureDrives({spec}, &error)) << spec;
    EXPECT_FALSE(error.empty()) << spec;
    EXPECT_EQ(DosDriveMapText(), "C=" + c_.string()) << spec;
  }
  // Declared after drives and so destroyed before it: it puts back the unset state, then drives
  // restores what the host had.
  ScopedVariable badVariable("CLASSWRIGHT_DRIVES", "C=/nonexistent/dir");
  std::string error;
  EXPECT_FALSE(DosConfigureDrives({}, &error));
  EXPECT_NE(error.find("CLASSWRIGHT_DRIVES"), std::string::npos);

  EXPECT_EQ(DosMapDrive('!', c_.string()), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosMapDrive('E', semicolon), ERROR_INVALID_NAME);
  EXPECT_EQ(DosMapDrive('E', (base_ / "missing").string()), ERROR_PATH_NOT_FOUND);
}

// Repeats are looked for within the variable and within the command line separately, ignoring
// case. A repeat in the variable is an error even when the command line gives that letter too, as
// the fourth case shows.
TEST_F(DrivesTest, ALetterGivenTwiceWithinOneOriginIsAnError) {
  ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
  const std::string c = c_.string(), d = d_.string();
  struct Case {
    std::string variable;  // empty: unset
    std::vector<std::string> commandLine;
    const char* message;  // the start of the error; null when the configuration is fine
  } cases[] = {
      {"C=" + c + ";c=" + d, {}, "CLASSWRIGHT_DRIVES: drive C: is given twice"},
      {"D=" + d + ";D=" + d, {}, "CLASSWRIGHT_DRIVES: drive D: is given twice"},
      {"", {"D=" + d, "C=" + c, "d=" + c}, "--drive: drive D: is given twice"},
      {"C=" + c + ";C=" + d, {"C=" + c}, "CLASSWRIGHT_DRIVES: drive C: is given twice"},
      {"D=" + d, {"D=" + c, "C=" + c}, nullptr},  // once in each: the command line wins
  };
  // The case that succeeds comes last, because it maps D: and the failing ones expect C: to be the
  // whole map.
  for (const Case& k : cases) {
    ScopedVariable drives("CLASSWRIGHT_DRIVES", k.variable.empty() ? nullptr : k.variable.c_str());
    std::string error;
    bool configured = DosConfigureDrives(k.commandLine, &error);
    if (!k.message) {
      EXPECT_TRUE(configured) << error;
      EXPECT_EQ(DosDriveRoot('D'), c);
      continue;
    }
    EXPECT_FALSE(configured) << k.variable;
    // rfind from position 0 matches at the start alone, so this checks the beginning of the
    // message.
    EXPECT_EQ(error.rfind(k.message, 0), 0u) << error;
    EXPECT_EQ(DosDriveMapText(), "C=" + c) << error;  // nothing changed
  }
  // The message names both specs, as they were given.
  ScopedVariable drives("CLASSWRIGHT_DRIVES", nullptr);
  std::string error;
  EXPECT_FALSE(DosConfigureDrives({"e=" + c, "E=" + d}, &error));
  EXPECT_EQ(error, "--drive: drive E: is given twice (\"e=" + c + "\" and \"E=" + d + "\")");
}

// With D: as the one mapped drive, calls that touch C: must name the drive as the error, not a
// missing file or path.
TEST_F(DrivesTest, UnmappedDriveDoesNotExist) {
  ASSERT_EQ(DosMapDrive('D', d_.string()), NO_ERROR);
  BYTE buffer[CCHMAXPATH];
  ULONG length = sizeof buffer;
  FILESTATUS3 status;
  DosFile file;
  // Disks are numbered from 1 for A:, so 3 is C:.
  EXPECT_EQ(DosQueryCurrentDir(3, buffer, &length), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosSetDefaultDisk(3), ERROR_INVALID_DRIVE);
  // The missing result pointer is reported ahead of the missing drive; the same name with a result
  // gives ERROR_INVALID_DRIVE.
  EXPECT_EQ(DosResolvePath("X.TXT", nullptr), ERROR_INVALID_PARAMETER);
  DosResolvedPath resolved;
  EXPECT_EQ(DosResolvePath("X.TXT", &resolved), ERROR_INVALID_DRIVE);  // current drive C:
  EXPECT_EQ(DosQueryPathInfo("C:\\", FIL_STANDARD, &status, sizeof status), ERROR_INVALID_DRIVE);
  EXPECT_EQ(file.open("C:\\X.TXT", DosAccess::Write, DosMode::Text), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosCreateDir("C:\\X", nullptr), ERROR_INVALID_DRIVE);
  // D:\X does not exist either, yet the target's missing drive is what gets reported.
  EXPECT_EQ(DosCopy("D:\\X", "C:\\X", 0), ERROR_INVALID_DRIVE);
}

}  // namespace

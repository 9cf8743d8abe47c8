// The program's --drive option: a directory that does not exist yet becomes the drive, one that
// cannot be made is one line and exit status 2.
#include "tests/compile/program_fixture.h"

namespace {

using DriveOptionTest = ProgramTest;

TEST_F(DriveOptionTest, MakesAMissingDirectoryWhoseParentExists) {
  const std::filesystem::path fresh = base_ / "fresh";
  ProgramOutcome outcome = Run({"--drive", "C=" + fresh.string(), "cmd", "/c echo ready"}, false);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, Lines{"ready"});
  EXPECT_EQ(outcome.err, Lines{});
  EXPECT_TRUE(std::filesystem::is_directory(fresh));

  // A new drive is laid out on its first start.
  outcome = Run({"--drive", "C=" + (base_ / "other").string(), "run", "-"}, false);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(std::filesystem::is_directory(base_ / "other" / "DESKTOP"));
}

TEST_F(DriveOptionTest, SaysInOneLineWhyADirectoryCannotBeTheDrive) {
  const std::filesystem::path file = base_ / "file";
  ASSERT_TRUE(testsupport::WriteHostFile(file, "not a directory"));
  struct Case {
    std::filesystem::path directory;
    std::string message;
  } cases[] = {
      {base_ / "none" / "fresh",
       "classwright: --drive: cannot create " + (base_ / "none" / "fresh").string() +
           ": its parent directory does not exist"},
      {file, "classwright: --drive: " + file.string() + " is not a directory"},
  };
  for (const Case& c : cases) {
    ProgramOutcome outcome = Run({"--drive", "C=" + c.directory.string(), "cmd", "/c echo x"},
                                 false);
    EXPECT_EQ(outcome.status, 2) << c.directory;
    EXPECT_EQ(outcome.out, Lines{}) << c.directory;
    EXPECT_EQ(outcome.err, Lines{c.message}) << c.directory;
  }
  EXPECT_FALSE(std::filesystem::exists(base_ / "none"));
}

}  // namespace

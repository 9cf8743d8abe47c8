// Case-insensitive look-up through the directory name index: changes by any means show at
// once, also those that leave the directory's modification time as it was.
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include "tests/dos/dos_fixture.h"

namespace {

class NameIndexTest : public DosTest {
 protected:
  // A directory whose time lies well in the past, so that the index read from it is kept.
  void MakeSettledDirectory(const std::filesystem::path& directory,
                            const std::vector<std::string>& names) {
    std::filesystem::create_directories(directory);
    for (const std::string& name : names) WriteHost(directory / name, name);
    SetModified(directory, Past());
  }

  // A time a minute ago, another one at every call: a directory's time that came back to a
  // value an index has would hide a change (as it does with a coarse clock).
  static struct timespec Past() {
    static long calls = 0;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return timespec{now.tv_sec - 60 - ++calls, 0};
  }

  static struct timespec Modified(const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mtim;
  }

  // Gives the directory this modification time, as a coarse clock would have kept it.
  static void SetModified(const std::filesystem::path& path, struct timespec when) {
    struct timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  // The DOS path a look-up gives ("" when it fails) and whether it exists.
  static std::pair<std::string, bool> Resolve(const std::string& path) {
    DosResolvedPath resolved;
    if (DosResolvePath(path.c_str(), &resolved) != NO_ERROR) return {"", false};
    return {resolved.dosPath, resolved.exists};
  }
};

TEST_F(NameIndexTest, HostChangesShowAtOnce) {
  MakeSettledDirectory(c_ / "Dir", {"Alpha.txt"});
  ASSERT_EQ(Resolve("C:\\DIR\\ALPHA.TXT"), std::make_pair(std::string("C:\\Dir\\Alpha.txt"), true));
  ASSERT_EQ(Resolve("C:\\dir\\beta.txt"), std::make_pair(std::string("C:\\Dir\\beta.txt"), false));

  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* lookUp;
    const char* dosPath;
    bool exists;
  } steps[] = {
      {"rename",
       [&] { std::filesystem::rename(c_ / "Dir" / "Alpha.txt", c_ / "Dir" / "Beta.txt"); },
       "C:\\DIR\\BETA.TXT", "C:\\Dir\\Beta.txt", true},
      {"the old name is gone", [] {}, "C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false},
      {"create", [&] { WriteHost(c_ / "Dir" / "gamma.TXT", ""); }, "C:\\DIR\\GAMMA.txt",
       "C:\\Dir\\gamma.TXT", true},
      {"a twin that sorts first", [&] { WriteHost(c_ / "Dir" / "GAMMA.txt", ""); },
       "C:\\DIR\\Gamma.Txt", "C:\\Dir\\GAMMA.txt", true},
      {"remove", [&] { std::filesystem::remove(c_ / "Dir" / "Beta.txt"); }, "C:\\DIR\\BETA.TXT",
       "C:\\Dir\\BETA.TXT", false},
  };
  for (const Step& step : steps) {
    step.apply();
    SetModified(c_ / "Dir", Past());  // settled again
    EXPECT_EQ(Resolve(step.lookUp), std::make_pair(std::string(step.dosPath), step.exists))
        << step.change;
  }
}

TEST_F(NameIndexTest, IndexReadInTheRacyMomentServesOneLookUpOnly) {
  std::filesystem::create_directories(c_ / "Dir");
  WriteHost(c_ / "Dir" / "Alpha.txt", "");
  struct timespec tick = Modified(c_ / "Dir");  // just now
  ASSERT_EQ(Resolve("C:\\DIR\\BETA.TXT").second, false);

  // A change within the same tick of a coarse clock: the time stays as it was.
  WriteHost(c_ / "Dir" / "Beta.txt", "");
  SetModified(c_ / "Dir", tick);
  EXPECT_EQ(Resolve("C:\\DIR\\BETA.TXT"), std::make_pair(std::string("C:\\Dir\\Beta.txt"), true));
}

TEST_F(NameIndexTest, ChangesThroughDosCallsShowEvenWithinOneTick) {
  struct Case {
    const char* call;
    std::function<APIRET()> change;
    const char* lookUp;
    const char* dosPath;
    bool exists;
  } cases[] = {
      {"DosCreateDir", [] { return DosCreateDir("C:\\Dir\\NewDir", nullptr); }, "C:\\DIR\\NEWDIR",
       "C:\\Dir\\NewDir", true},
      {"DosDeleteDir", [] { return DosDeleteDir("C:\\Dir\\Sub"); }, "C:\\DIR\\SUB", "C:\\Dir\\SUB",
       false},
      {"DosFile::open",
       [] {
         DosFile file;
         return file.open("C:\\Dir\\Created.txt", DosAccess::Write, DosMode::Text);
       },
       "C:\\DIR\\CREATED.TXT", "C:\\Dir\\Created.txt", true},
      {"DosReplaceFile",
       [] {
         DosReplaceFile replace;
         APIRET rc = replace.open("C:\\Dir\\Replaced.txt", DosMode::Text);
         return rc == NO_ERROR ? replace.commit() : rc;
       },
       "C:\\DIR\\REPLACED.TXT", "C:\\Dir\\Replaced.txt", true},
      {"DosCopy", [] { return DosCopy("C:\\Dir\\Alpha.txt", "C:\\Dir\\Copied.txt", 0); },
       "C:\\DIR\\COPIED.TXT", "C:\\Dir\\Copied.txt", true},
      {"DosMove", [] { return DosMove("C:\\Dir\\Alpha.txt", "C:\\Dir\\Moved.txt"); },
       "C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false},
      {"DosMove into another directory",
       [] { return DosMove("C:\\Dir\\Alpha.txt", "C:\\Dir\\Sub\\Moved.txt"); },
       "C:\\DIR\\SUB\\MOVED.TXT", "C:\\Dir\\Sub\\Moved.txt", true},
      {"DosDelete", [] { return DosDelete("C:\\Dir\\Alpha.txt"); }, "C:\\DIR\\ALPHA.TXT",
       "C:\\Dir\\ALPHA.TXT", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(c_ / "Dir");
    MakeSettledDirectory(c_ / "Dir" / "Sub", {});
    MakeSettledDirectory(c_ / "Dir", {"Alpha.txt"});
    struct timespec settled = Modified(c_ / "Dir"), settledSub = Modified(c_ / "Dir" / "Sub");
    // Indexes of both directories, read before the change.
    ASSERT_FALSE(Resolve("C:\\DIR\\SUB\\NONE").second);
    ASSERT_EQ(Resolve("C:\\DIR\\ALPHA.TXT").first, "C:\\Dir\\Alpha.txt");
    ASSERT_FALSE(Resolve("C:\\DIR\\NONE").second);

    ASSERT_EQ(c.change(), NO_ERROR) << c.call;
    SetModified(c_ / "Dir", settled);
    if (std::filesystem::exists(c_ / "Dir" / "Sub")) SetModified(c_ / "Dir" / "Sub", settledSub);
    EXPECT_EQ(Resolve(c.lookUp), std::make_pair(std::string(c.dosPath), c.exists)) << c.call;
  }
}

}  // namespace

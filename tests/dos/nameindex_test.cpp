// Case-insensitive look-up through the directory name index: changes by any means show at
// once, also those that leave the directory's modification time as it was; this process's own
// changes are followed in place, without reading the directory again.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/dos/nameindex.h"
#include "tests/dos/dos_fixture.h"

namespace {

class NameIndexTest : public DosTest {
 protected:
  // A directory whose time lies well in the past, as its parent's does, so that the indexes
  // read from them are kept.
  void MakeSettledDirectory(const std::filesystem::path& directory,
                            const std::vector<std::string>& names) {
    std::filesystem::create_directories(directory);
    for (const std::string& name : names) WriteHost(directory / name, name);
    SetModified(directory, Past());
    SetModified(directory.parent_path(), Past());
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

// A look-up and what it should give.
struct Expected {
  const char* lookUp;
  const char* dosPath;
  bool exists;
};

TEST_F(NameIndexTest, OwnChangesAreFollowedWithoutReadingTheDirectoryAgain) {
  struct Case {
    const char* call;
    std::function<APIRET()> change;
    std::vector<Expected> after;
  } cases[] = {
      {"DosCreateDir",
       [] { return DosCreateDir("C:\\Dir\\NewDir", nullptr); },
       {{"C:\\DIR\\NEWDIR", "C:\\Dir\\NewDir", true},
        {"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\Alpha.txt", true}}},
      {"DosDeleteDir",
       [] { return DosDeleteDir("C:\\Dir\\Sub"); },
       {{"C:\\DIR\\SUB", "C:\\Dir\\SUB", false}}},
      {"DosFile::open",
       [] {
         DosFile file;
         return file.open("C:\\Dir\\Created.txt", DosAccess::Write, DosMode::Text);
       },
       {{"C:\\DIR\\CREATED.TXT", "C:\\Dir\\Created.txt", true}}},
      {"DosReplaceFile",
       [] {
         DosReplaceFile replace;
         APIRET rc = replace.open("C:\\Dir\\Replaced.txt", DosMode::Text);
         return rc == NO_ERROR ? replace.commit() : rc;
       },
       {{"C:\\DIR\\REPLACED.TXT", "C:\\Dir\\Replaced.txt", true}}},
      {"DosReplaceFile abandoned",
       [] {
         DosReplaceFile replace;
         return replace.open("C:\\Dir\\Abandoned.txt", DosMode::Text);
       },
       {{"C:\\DIR\\ABANDONED.TXT", "C:\\Dir\\ABANDONED.TXT", false}}},
      {"DosCopy",
       [] { return DosCopy("C:\\Dir\\Alpha.txt", "C:\\Dir\\Copied.txt", 0); },
       {{"C:\\DIR\\COPIED.TXT", "C:\\Dir\\Copied.txt", true},
        {"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\Alpha.txt", true}}},
      {"DosMove",
       [] { return DosMove("C:\\Dir\\Alpha.txt", "C:\\Dir\\Moved.txt"); },
       {{"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false},
        {"C:\\DIR\\MOVED.TXT", "C:\\Dir\\Moved.txt", true}}},
      {"DosMove to another spelling",
       [] { return DosMove("C:\\Dir\\Alpha.txt", "C:\\Dir\\ALPHA.Txt"); },
       {{"C:\\DIR\\alpha.txt", "C:\\Dir\\ALPHA.Txt", true}}},
      {"DosMove into another directory",
       [] { return DosMove("C:\\Dir\\Alpha.txt", "C:\\Dir\\Sub\\Moved.txt"); },
       {{"C:\\DIR\\SUB\\MOVED.TXT", "C:\\Dir\\Sub\\Moved.txt", true},
        {"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false}}},
      {"DosDelete",
       [] { return DosDelete("C:\\Dir\\Alpha.txt"); },
       {{"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false}}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(c_ / "Dir");
    MakeSettledDirectory(c_ / "Dir" / "Sub", {});
    MakeSettledDirectory(c_ / "Dir", {"Alpha.txt"});
    ASSERT_FALSE(Resolve("C:\\DIR\\SUB\\NONE").second);
    ASSERT_FALSE(Resolve("C:\\DIR\\NONE").second);
    std::uint64_t listings = DosNameIndexListings();

    ASSERT_EQ(c.change(), NO_ERROR) << c.call;
    for (const Expected& e : c.after)
      EXPECT_EQ(Resolve(e.lookUp), std::make_pair(std::string(e.dosPath), e.exists))
          << c.call << ": " << e.lookUp;
    EXPECT_EQ(DosNameIndexListings(), listings) << c.call << " read the directory again";
  }
}

// As the shell fills a folder it has just made: every look-up of the next free name comes
// right after a change, while the directory's time is recent. Once the first change is
// followed, no look-up reads the directory.
TEST_F(NameIndexTest, ABurstOfOwnCreatesInANewDirectoryIsFollowed) {
  ASSERT_EQ(DosCreateDir("C:\\Fresh", nullptr), NO_ERROR);
  std::uint64_t listings = 0;
  for (int i = 0; i < 20; ++i) {
    if (i == 1) listings = DosNameIndexListings();
    std::string next = "C:\\FRESH\\OBJECT " + std::to_string(i);
    ASSERT_FALSE(Resolve(next).second) << next;
    DosFile file;
    ASSERT_EQ(file.open(("C:\\Fresh\\Object " + std::to_string(i)).c_str(), DosAccess::Write,
                        DosMode::Binary),
              NO_ERROR);
    EXPECT_EQ(Resolve(next), std::make_pair("C:\\Fresh\\Object " + std::to_string(i), true));
  }
  EXPECT_EQ(DosNameIndexListings(), listings);
}

// Names that differ only in case: the index gives the smallest, and after it is removed the
// next one.
TEST_F(NameIndexTest, RemovingOneOfTwoSpellingsLeavesTheOther) {
  MakeSettledDirectory(c_ / "Dir", {"ABC", "abc"});
  ASSERT_EQ(Resolve("C:\\DIR\\Abc").first, "C:\\Dir\\ABC");
  std::uint64_t listings = DosNameIndexListings();
  ASSERT_EQ(DosDelete("C:\\Dir\\ABC"), NO_ERROR);
  EXPECT_EQ(Resolve("C:\\DIR\\Abc"), std::make_pair(std::string("C:\\Dir\\abc"), true));
  ASSERT_EQ(DosDelete("C:\\Dir\\abc"), NO_ERROR);
  EXPECT_EQ(Resolve("C:\\DIR\\Abc"), std::make_pair(std::string("C:\\Dir\\Abc"), false));
  EXPECT_EQ(DosNameIndexListings(), listings);
}

// A directory reached through a link has an index under each path; a change through one path
// is followed by both.
TEST_F(NameIndexTest, OwnChangesAreFollowedUnderEveryPathOfTheDirectory) {
  MakeSettledDirectory(c_ / "Dir", {"Alpha.txt"});
  std::filesystem::create_directory_symlink(c_ / "Dir", c_ / "Link");
  SetModified(c_, Past());
  ASSERT_FALSE(Resolve("C:\\DIR\\NONE").second);
  ASSERT_FALSE(Resolve("C:\\LINK\\NONE").second);
  std::uint64_t listings = DosNameIndexListings();
  ASSERT_EQ(DosCreateDir("C:\\Dir\\New", nullptr), NO_ERROR);
  ASSERT_EQ(DosDelete("C:\\Link\\Alpha.txt"), NO_ERROR);
  for (const char* directory : {"DIR", "LINK"}) {
    std::string spelled = std::string("C:\\") + (directory[0] == 'D' ? "Dir" : "Link");
    EXPECT_EQ(Resolve(std::string("C:\\") + directory + "\\NEW"),
              std::make_pair(spelled + "\\New", true));
    EXPECT_EQ(Resolve(std::string("C:\\") + directory + "\\ALPHA.TXT"),
              std::make_pair(spelled + "\\ALPHA.TXT", false));
  }
  EXPECT_EQ(DosNameIndexListings(), listings);
}

// The second own change is a removal of a name spelled exactly, which the resolver finds
// without the index: only the check before that change can see what came between.
TEST_F(NameIndexTest, AnotherProgramsChangeAmongOwnChangesIsSeen) {
  struct Case {
    const char* change;
    std::function<void(const std::filesystem::path&)> apply;
    bool betweenOwnChanges;  // else after the last one
    Expected seen;
  } cases[] = {
      {"a new file between two own changes",
       [](const std::filesystem::path& dir) { WriteHost(dir / "Other.txt", ""); }, true,
       {"C:\\DIR\\OTHER.TXT", "C:\\Dir\\Other.txt", true}},
      {"a new file after the last own change",
       [](const std::filesystem::path& dir) { WriteHost(dir / "Other.txt", ""); }, false,
       {"C:\\DIR\\OTHER.TXT", "C:\\Dir\\Other.txt", true}},
      {"a removal between two own changes",
       [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "Alpha.txt"); },
       true, {"C:\\DIR\\ALPHA.TXT", "C:\\Dir\\ALPHA.TXT", false}},
      {"a rename between two own changes",
       [](const std::filesystem::path& dir) {
         std::filesystem::rename(dir / "Alpha.txt", dir / "Beta.txt");
       },
       true, {"C:\\DIR\\BETA.TXT", "C:\\Dir\\Beta.txt", true}},
      {"a rename after the last own change",
       [](const std::filesystem::path& dir) {
         std::filesystem::rename(dir / "Alpha.txt", dir / "Beta.txt");
       },
       false, {"C:\\DIR\\BETA.TXT", "C:\\Dir\\Beta.txt", true}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(c_ / "Dir");
    MakeSettledDirectory(c_ / "Dir", {"Alpha.txt", "Second.txt"});
    ASSERT_FALSE(Resolve("C:\\DIR\\NONE").second);
    ASSERT_EQ(DosCreateDir("C:\\Dir\\First", nullptr), NO_ERROR);
    auto another = [&] {
      c.apply(c_ / "Dir");
      SetModified(c_ / "Dir", Past());  // in a later tick than the change before
    };
    if (c.betweenOwnChanges) another();
    ASSERT_EQ(DosDelete("C:\\Dir\\Second.txt"), NO_ERROR);
    if (!c.betweenOwnChanges) another();
    EXPECT_EQ(Resolve(c.seen.lookUp), std::make_pair(std::string(c.seen.dosPath), c.seen.exists))
        << c.change;
    EXPECT_EQ(Resolve("C:\\DIR\\FIRST"), std::make_pair(std::string("C:\\Dir\\First"), true))
        << c.change;
    EXPECT_FALSE(Resolve("C:\\DIR\\SECOND.TXT").second) << c.change;
  }
}

// Another program's change within the tick of one of ours leaves the directory's time as our
// change left it, so the index that follows our changes does not see it. Removed names still
// show as missing, a new name spelled exactly is still found, and a new name in another case
// is found once the index has served its time.
TEST_F(NameIndexTest, AnotherProgramsChangeInTheTickOfOursIsSafeOrSeenLater) {
  MakeSettledDirectory(c_ / "Dir", {"Alpha.txt"});
  ASSERT_FALSE(Resolve("C:\\DIR\\NONE").second);
  ASSERT_EQ(DosCreateDir("C:\\Dir\\Ours", nullptr), NO_ERROR);
  struct timespec tick = Modified(c_ / "Dir");
  std::filesystem::remove(c_ / "Dir" / "Alpha.txt");
  WriteHost(c_ / "Dir" / "Theirs.txt", "");
  SetModified(c_ / "Dir", tick);

  EXPECT_FALSE(Resolve("C:\\DIR\\ALPHA.TXT").second);
  EXPECT_EQ(Resolve("C:\\Dir\\Theirs.txt"),
            std::make_pair(std::string("C:\\Dir\\Theirs.txt"), true));
  DosFile file;
  EXPECT_EQ(file.open("C:\\DIR\\ALPHA.TXT", DosAccess::Read, DosMode::Binary),
            ERROR_FILE_NOT_FOUND);

  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(Resolve("C:\\DIR\\THEIRS.TXT"),
            std::make_pair(std::string("C:\\Dir\\Theirs.txt"), true));
}

}  // namespace

// Path resolution, host conversions, symbolic links and the current directories.
#include <unistd.h>

#include <functional>

#include "tests/dos/dos_fixture.h"

namespace {

class PathTest : public DosTest {
 protected:
  // The base SetUp runs first, as c_ and d_ are used right after it. Three directories whose names
  // differ only in case need a host file system that tells case apart; they separate an exact
  // match from one that ignores case.
  void SetUp() override {
    DosTest::SetUp();
    WriteHost(c_ / "SOM" / "WPOBJECT.MTH", "x");
    std::filesystem::create_directories(c_ / "Work");
    std::filesystem::create_directories(c_ / "mix");
    std::filesystem::create_directories(c_ / "Mix");
    std::filesystem::create_directories(c_ / "MIX");
    std::filesystem::create_directories(d_ / "X");
    ASSERT_EQ(DosSetCurrentDir("C:\\SOM"), NO_ERROR);
    ASSERT_EQ(DosSetCurrentDir("D:\\X"), NO_ERROR);
  }
};

struct ResolveCase {
  const char* input;
  APIRET rc;
  const char* dosPath;  // expected when rc is NO_ERROR
  bool exists;
};

TEST_F(PathTest, ResolvesTextAndCaseAsDosDoes) {
  // 65 components of four characters and the drive make 2 + 65 * 4 = 262 characters, too long as a
  // whole though each name is short.
  std::string longPath = "C:";
  for (int i = 0; i < 65; ++i) longPath += "\\abc";
  const std::string longComponent = "C:\\" + std::string(256, 'n');
  // Short enough as text, too long once joined to the current directory C:\SOM.
  const std::string deepRelative = std::string(245, 'r') + "\\" + std::string(10, 's');
  const ResolveCase cases[] = {
      {"C:\\SOM\\WPOBJECT.MTH", NO_ERROR, "C:\\SOM\\WPOBJECT.MTH", true},
      {"c:/som/wpobject.mth", NO_ERROR, "C:\\SOM\\WPOBJECT.MTH", true},
      {"WPOBJECT.MTH", NO_ERROR, "C:\\SOM\\WPOBJECT.MTH", true},
      {"\\Work\\new.txt", NO_ERROR, "C:\\Work\\new.txt", false},
      {"..\\work", NO_ERROR, "C:\\Work", true},
      {"C:\\..\\..\\Work", NO_ERROR, "C:\\Work", true},
      {"C:\\SOM\\.\\..\\SOM\\\\WPOBJECT.MTH", NO_ERROR, "C:\\SOM\\WPOBJECT.MTH", true},
      {"C:", NO_ERROR, "C:\\SOM", true},
      {"C:\\", NO_ERROR, "C:\\", true},
      {"D:y", NO_ERROR, "D:\\X\\y", false},
      {"d:..\\..", NO_ERROR, "D:\\", true},
      {"C:\\mIx", NO_ERROR, "C:\\MIX", true},  // first match in byte order
      {"C:\\Mix", NO_ERROR, "C:\\Mix", true},  // the exact match wins
      {"C:\\New\\Name.Txt", NO_ERROR, "C:\\New\\Name.Txt", false},
      {"", ERROR_INVALID_NAME, nullptr, false},
      {"E:\\x", ERROR_INVALID_DRIVE, nullptr, false},
      {"1:\\x", ERROR_INVALID_DRIVE, nullptr, false},
      {"C:\\a*b", ERROR_INVALID_NAME, nullptr, false},
      {"C:\\a:b", ERROR_INVALID_NAME, nullptr, false},
      {"\\\\server\\share", ERROR_INVALID_NAME, nullptr, false},
      {longPath.c_str(), ERROR_FILENAME_EXCED_RANGE, nullptr, false},
      {longComponent.c_str(), ERROR_FILENAME_EXCED_RANGE, nullptr, false},
      {deepRelative.c_str(), ERROR_FILENAME_EXCED_RANGE, nullptr, false},
  };
  for (const ResolveCase& c : cases) {
    DosResolvedPath resolved;
    EXPECT_EQ(DosResolvePath(c.input, &resolved), c.rc) << c.input;
    // Rows that fail have a null dosPath, which must not reach the comparison with a std::string.
    if (c.rc != NO_ERROR) continue;
    EXPECT_EQ(resolved.dosPath, c.dosPath) << c.input;
    EXPECT_EQ(resolved.exists, c.exists) << c.input;
  }
}

TEST_F(PathTest, HostPathsFollowTheSpellingOnDisk) {
  std::string host;
  ASSERT_EQ(DosPathToHost("c:\\som\\wpobject.mth", &host), NO_ERROR);
  EXPECT_EQ(host, (c_ / "SOM" / "WPOBJECT.MTH").string());
  ASSERT_EQ(DosPathToHost("C:\\som\\Created.Txt", &host), NO_ERROR);
  EXPECT_EQ(host, (c_ / "SOM" / "Created.Txt").string());

  DosResolvedPath missing;
  // A missing parent is no error for the resolver: the call succeeds and parentExists tells. The
  // same holds when the parent is a file, as WPOBJECT.MTH is in the second call.
  ASSERT_EQ(DosResolvePath("C:\\NoDir\\file", &missing), NO_ERROR);
  EXPECT_FALSE(missing.parentExists);
  ASSERT_EQ(DosResolvePath("C:\\SOM\\WPOBJECT.MTH\\below", &missing), NO_ERROR);
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(missing.parentExists);
}

// A file need not exist to be converted, as the row with "new" shows, and the .. in it is removed.
// A relative path or one outside the mapped drives has no DOS form, and a backslash inside a host
// name would read as a separator.
TEST_F(PathTest, ConvertsHostPathsBack) {
  struct Case {
    std::string host;
    APIRET rc;
    const char* dosPath;
  } cases[] = {
      {(c_ / "SOM" / "WPOBJECT.MTH").string(), NO_ERROR, "C:\\SOM\\WPOBJECT.MTH"},
      {c_.string(), NO_ERROR, "C:\\"},
      {(d_ / "X" / ".." / "X" / "new").string(), NO_ERROR, "D:\\X\\new"},
      {(base_ / "elsewhere").string(), ERROR_PATH_NOT_FOUND, nullptr},
      {"relative/path", ERROR_PATH_NOT_FOUND, nullptr},
      {(c_ / "back\\slash").string(), ERROR_INVALID_NAME, nullptr},
  };
  for (const Case& c : cases) {
    std::string dos;
    EXPECT_EQ(DosPathFromHost(c.host, &dos), c.rc) << c.host;
    if (c.rc == NO_ERROR) {
      EXPECT_EQ(dos, c.dosPath) << c.host;
    }
  }

  // A drive inside another drive's directory: the closer one names the path.
  ASSERT_EQ(DosMapDrive('E', (c_ / "Work").string()), NO_ERROR);
  // Work now lies below the roots of both C: and E:, so the same host path could be C:\Work\a or
  // E:\a. The longer matching root has to win, whatever the order of the drive letters.
  std::string dos;
  ASSERT_EQ(DosPathFromHost((c_ / "Work" / "a").string(), &dos), NO_ERROR);
  EXPECT_EQ(dos, "E:\\a");
}

TEST_F(PathTest, LinksMustStayInsideTheirDrive) {
  std::filesystem::create_directories(base_ / "outside");
  WriteHost(base_ / "outside" / "secret", "host data");
  std::filesystem::create_directory_symlink(base_ / "outside", c_ / "out");
  std::filesystem::create_symlink(base_ / "outside" / "secret", c_ / "secretlink");
  std::filesystem::create_symlink(base_ / "outside" / "none", c_ / "dangling");
  std::filesystem::create_directory_symlink(c_ / "SOM", c_ / "in");

  DosResolvedPath resolved;
  EXPECT_EQ(DosResolvePath("C:\\out\\secret", &resolved), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosResolvePath("C:\\secretlink", &resolved), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosResolvePath("C:\\dangling", &resolved), ERROR_ACCESS_DENIED);
  DosFile file;
  // A host open that creates files follows a dangling link and would make outside/none. The
  // refusal has to come before that, which the two checks for missing files confirm.
  EXPECT_EQ(file.open("C:\\dangling", DosAccess::Write, DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(file.open("C:\\out\\new", DosAccess::Write, DosMode::Text), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(base_ / "outside" / "none"));
  EXPECT_FALSE(std::filesystem::exists(base_ / "outside" / "new"));

  ASSERT_EQ(DosResolvePath("C:\\IN\\wpobject.mth", &resolved), NO_ERROR);
  EXPECT_TRUE(resolved.exists);
  // The result keeps the link's own name, "in", instead of the SOM it points to, while the name
  // below it takes the spelling found on disk.
  EXPECT_EQ(resolved.dosPath, "C:\\in\\WPOBJECT.MTH");

  // Deleting a link removes the link, never what it points to.
  EXPECT_EQ(DosDelete("C:\\secretlink"), NO_ERROR);
  EXPECT_EQ(ReadHost(base_ / "outside" / "secret"), "host data");
}

// One name more from a resolved directory gives what the joined path gives: the spelling on
// disk, missing names, links inside and outside the drive, both ways of taking a last link.
TEST_F(PathTest, AChildResolvesAsTheJoinedPath) {
  std::filesystem::create_directories(base_ / "outside");
  WriteHost(base_ / "outside" / "secret", "host data");
  std::filesystem::create_symlink(base_ / "outside" / "secret", c_ / "SOM" / "secretlink");
  std::filesystem::create_symlink(c_ / "SOM" / "WPOBJECT.MTH", c_ / "SOM" / "inlink");
  std::filesystem::create_directory_symlink(c_ / "Work", c_ / "worklink");
  struct ChildCase {
    const char* directory;
    const char* name;
  };
  const ChildCase cases[] = {
      {"C:\\SOM", "WPOBJECT.MTH"}, {"C:\\som", "wpobject.mth"}, {"C:\\SOM", "missing.txt"},
      {"C:\\", "mix"},             {"C:\\", "MIX"},             {"C:\\", "SOM"},
      {"C:\\SOM", "inlink"},       {"C:\\SOM", "secretlink"},   {"C:\\worklink", "new"},
      {"C:\\", "worklink"},        {"D:\\X", "y"},
  };
  for (DosFinalLink finalLink : {DosFinalLink::Follow, DosFinalLink::Keep}) {
    for (const ChildCase& c : cases) {
      SCOPED_TRACE(std::string(c.directory) + " + " + c.name);
      DosResolvedPath directory;
      ASSERT_EQ(DosResolvePath(c.directory, &directory), NO_ERROR);
      DosResolvedPath joined;
      DosResolvedPath child;
      std::string path = std::string(c.directory) + (directory.isRoot() ? "" : "\\") + c.name;
      // The joined path is the yardstick: code and fields are compared with what DosResolvePath
      // gives, so the table needs no expected values, and a row may fail as long as both calls
      // fail alike.
      APIRET joinedRc = DosResolvePath(path.c_str(), &joined, finalLink);
      ASSERT_EQ(DosResolveChild(directory, c.name, &child, finalLink), joinedRc);
      if (joinedRc != NO_ERROR) continue;
      EXPECT_EQ(child.dosPath, joined.dosPath);
      EXPECT_EQ(child.hostPath, joined.hostPath);
      EXPECT_EQ(child.driveRoot, joined.driveRoot);
      EXPECT_EQ(child.exists, joined.exists);
      EXPECT_EQ(child.parentExists, joined.parentExists);
      EXPECT_EQ(child.isDirectory, joined.isDirectory);
    }
  }

  DosResolvedPath som;
  ASSERT_EQ(DosResolvePath("C:\\SOM", &som), NO_ERROR);
  DosResolvedPath child;
  // The name must be one plain component: with a separator or .. in it the child could lie
  // somewhere other than directly below its directory.
  EXPECT_EQ(DosResolveChild(som, "a\\b", &child), ERROR_INVALID_NAME);
  EXPECT_EQ(DosResolveChild(som, "..", &child), ERROR_INVALID_NAME);
  EXPECT_EQ(DosResolveChild(som, std::string(256, 'n').c_str(), &child),
            ERROR_FILENAME_EXCED_RANGE);
  DosResolvedPath file;
  ASSERT_EQ(DosResolvePath("C:\\SOM\\WPOBJECT.MTH", &file), NO_ERROR);
  // A file given as the directory is an error here, while DosResolvePath accepts the joined text
  // C:\SOM\WPOBJECT.MTH\below and merely reports a missing parent.
  EXPECT_EQ(DosResolveChild(file, "x", &child), ERROR_INVALID_PARAMETER);
}

TEST_F(PathTest, CurrentDirectoryPerDrive) {
  ULONG disk = 0, map = 0;
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &map), NO_ERROR);
  EXPECT_EQ(disk, 3u);
  // Drives count from 1 for A:, so C: is 3. The map starts at bit 0 for A:, so C: and D: are bits
  // 2 and 3, which gives 4 + 8 = 12.
  EXPECT_EQ(map, (1u << 2) | (1u << 3));

  EXPECT_EQ(DosSetCurrentDir("C:\\nowhere"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosSetCurrentDir("C:\\SOM\\WPOBJECT.MTH"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosSetCurrentDir("Q:\\"), ERROR_INVALID_DRIVE);
  ASSERT_EQ(DosSetCurrentDir("c:\\work"), NO_ERROR);

  BYTE text[CCHMAXPATH];
  ULONG length = sizeof text;
  // Drive 0 stands for the current drive, here C:. The text comes without drive letter and leading
  // backslash, and with the spelling on disk, although the directory was set as c:\work.
  ASSERT_EQ(DosQueryCurrentDir(0, text, &length), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "Work");
  length = sizeof text;
  ASSERT_EQ(DosQueryCurrentDir(4, text, &length), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "X");
  // When the buffer is too small, length returns the size needed: the four characters of Work and
  // the closing zero make 5. As length is both input and output, it is set again before the next
  // query.
  length = 2;
  EXPECT_EQ(DosQueryCurrentDir(0, text, &length), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(length, 5u);
  length = sizeof text;
  EXPECT_EQ(DosQueryCurrentDir(5, text, &length), ERROR_INVALID_DRIVE);

  // Changing the current drive leaves each drive's directory where it was.
  EXPECT_EQ(DosSetDefaultDisk(5), ERROR_INVALID_DRIVE);
  ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
  DosResolvedPath resolved;
  ASSERT_EQ(DosResolvePath("file", &resolved), NO_ERROR);
  EXPECT_EQ(resolved.dosPath, "D:\\X\\file");
  ASSERT_EQ(DosResolvePath("C:file", &resolved), NO_ERROR);
  EXPECT_EQ(resolved.dosPath, "C:\\Work\\file");

  // The current drive is D: by now, but Work is still the current directory of C:, and that keeps
  // it from being removed.
  EXPECT_EQ(DosDeleteDir("C:\\WORK"), ERROR_CURRENT_DIRECTORY);
}

// Every call that resolves a path says when it is too long, for DOS and for the host.
class TooLongPathTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    // Drive E: deep enough in the host that a DOS path of normal length is too long there.
    std::filesystem::path deep = base_ / "deep";
    while (deep.string().size() < 4096 - 250) deep /= std::string(200, 'd');
    // The loop adds 201 characters a round, separator included, until the path has at least 4096 -
    // 250 = 3846. A start below that ends at 4046 at most, so the directory itself can still be
    // created. A name of 250 characters then gives at least 3846 + 1 + 250 = 4097.
    std::filesystem::create_directories(deep);
    ASSERT_EQ(DosMapDrive('E', deep.string()), NO_ERROR);
    WriteHost(c_ / "SHORT.TXT", "x");
  }
};

TEST_F(TooLongPathTest, EveryCallReportsIt) {
  // This makes 2 + 70 * 4 = 282 characters, too long as DOS text. The second path has one overlong
  // name; the two on E: are within the DOS limits and fail only for the host.
  std::string longText = "C:";
  for (int i = 0; i < 70; ++i) longText += "\\dir";
  const std::string paths[] = {
      longText,
      "C:\\" + std::string(300, 'n'),
      "E:\\" + std::string(250, 'h'),  // 250 characters, but the host path exceeds PATH_MAX
      "E:\\" + std::string(200, 'h') + "\\file.txt",
  };
  // Each entry wraps one call so that only the path varies. Objects are made afresh inside the
  // lambda, and in the calls with two paths the other one is short and valid, so that the error
  // can only come from the path under test.
  struct Call {
    const char* name;
    std::function<APIRET(PCSZ)> call;
  } calls[] = {
      {"DosFile::open read",
       [](PCSZ p) { DosFile f; return f.open(p, DosAccess::Read, DosMode::Text); }},
      {"DosFile::open write",
       [](PCSZ p) { DosFile f; return f.open(p, DosAccess::Write, DosMode::Text); }},
      {"DosReplaceFile::open", [](PCSZ p) { DosReplaceFile r; return r.open(p, DosMode::Text); }},
      {"DosListDirectory",
       [](PCSZ p) { std::vector<DosDirEntry> e; return DosListDirectory(p, &e); }},
      {"DosQueryPathInfo",
       [](PCSZ p) {
         FILESTATUS3 s;
         return DosQueryPathInfo(p, FIL_STANDARD, &s, sizeof s);
       }},
      {"DosSetPathInfo",
       [](PCSZ p) {
         FILESTATUS3 s = {};
         return DosSetPathInfo(p, FIL_STANDARD, &s, sizeof s, 0);
       }},
      {"DosCreateDir", [](PCSZ p) { return DosCreateDir(p, nullptr); }},
      {"DosDeleteDir", [](PCSZ p) { return DosDeleteDir(p); }},
      {"DosDelete", [](PCSZ p) { return DosDelete(p); }},
      {"DosMove from", [](PCSZ p) { return DosMove(p, "C:\\MOVED.TXT"); }},
      {"DosMove to", [](PCSZ p) { return DosMove("C:\\SHORT.TXT", p); }},
      {"DosCopy from", [](PCSZ p) { return DosCopy(p, "C:\\COPY.TXT", 0); }},
      {"DosCopy to", [](PCSZ p) { return DosCopy("C:\\SHORT.TXT", p, 0); }},
      {"DosSetCurrentDir", [](PCSZ p) { return DosSetCurrentDir(p); }},
      {"DosPathToHost", [](PCSZ p) { std::string h; return DosPathToHost(p, &h); }},
      {"DosDirectoryLock::acquire", [](PCSZ p) { DosDirectoryLock l; return l.acquire(p, 0); }},
      {"DosRemoveStaleReplaceFiles", [](PCSZ p) { return DosRemoveStaleReplaceFiles(p); }},
  };
  for (const std::string& path : paths)
    for (const Call& c : calls)
      EXPECT_EQ(c.call(path.c_str()), static_cast<APIRET>(ERROR_FILENAME_EXCED_RANGE))
          << c.name << " " << path.substr(0, 12) << "... (" << path.size() << " characters)";
  EXPECT_FALSE(DosPathExists(paths[2].c_str()));
  // SHORT.TXT was the source in some of the move and copy calls. It is still there, and neither
  // MOVED.TXT nor COPY.TXT has appeared.
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"SHORT.TXT"}));
}

}  // namespace

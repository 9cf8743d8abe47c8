// Folder records kept in memory: changes reach the disk after the input, another program's
// changes are read and kept, and a record that cannot be written is said and kept for the
// next try.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/core.h"
#include "platform/wps/recordlog.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

class Records : public WpsTest {
 protected:
  // The records of a folder below C:\DESKTOP (or of the desktop) as the disk has them now.
  WpsRecordFile OnDisk(const std::string& folder) {
    WpsRecordFile records;
    std::string problem;
    std::string below = folder.empty() ? "DESKTOP" : "DESKTOP/" + folder;
    EXPECT_EQ(testsupport::ReadStoredRecords(Host(below), &records, &problem),
              WpsRecordStatus::Good)
        << problem;
    return records;
  }
  // Another program's write of a record file: a whole new file put in place.
  void WriteAsAnotherProgram(const std::string& folder, const WpsRecordFile& records) {
    std::filesystem::path path = Host("DESKTOP/" + folder + "/FOLDER.REC");
    std::filesystem::path temporary = path.string() + ".theirs";
    ASSERT_TRUE(testsupport::WriteHostFile(temporary, WpsRecordFileText(records)));
    std::filesystem::rename(temporary, path);
  }
  // A folder whose record file holds enough that the next change goes to its change file.
  WPFolder* FolderWithChanges(const char* title) {
    auto* folder = dynamic_cast<WPFolder*>(New("WPFolder", title, Desktop()));
    for (int i = 0; i < 20; ++i)
      New("WPDataFile", ("file" + std::to_string(i) + ".txt").c_str(), folder);
    EXPECT_TRUE(shell_->flushRecords());
    New("WPDataFile", "mine.txt", folder);
    EXPECT_TRUE(shell_->flushRecords());
    EXPECT_TRUE(std::filesystem::exists(ChangeFile(title)));
    return folder;
  }
  std::filesystem::path ChangeFile(const std::string& folder) const {
    return Host("DESKTOP/" + folder + "/" + kWpsChangeFileName);
  }
  void AppendToChangeFile(const std::string& folder, const std::string& bytes) {
    std::ofstream(ChangeFile(folder), std::ios::binary | std::ios::app) << bytes;
  }
  static WpsObjectRecord Saved(const char* cls, const std::string& text) {
    WpsObjectRecord record;
    record.className = cls;
    record.state["Theirs"][1].bytes = text;
    return record;
  }
};

TEST_F(Records, ChangesReachTheDiskAfterTheInput) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
  pm::Core::get().dispatchPosted();
  WPObject* file = New("WPDataFile", "made.txt", folder);
  New("WPDataFile", "other.txt", folder);
  EXPECT_EQ(OnDisk("Work").objects.count("made.txt"), 0u);
  pm::Core::get().dispatchPosted();
  EXPECT_EQ(OnDisk("Work").objects.count("made.txt"), 1u);
  EXPECT_EQ(OnDisk("Work").objects.count("other.txt"), 1u);

  // A delete and a rename, again after the input.
  ASSERT_EQ(file->wpDelete(0), ULONG(OK_DELETE));
  ASSERT_TRUE(At("C:\\DESKTOP\\Work\\other.txt")->wpSetTitle(const_cast<PSZ>("Other:Name")));
  pm::Core::get().dispatchPosted();
  WpsRecordFile records = OnDisk("Work");
  EXPECT_EQ(records.objects.count("made.txt"), 0u);
  EXPECT_EQ(records.objects.count("other.txt"), 0u);
  ASSERT_EQ(records.objects.count("Other!Name"), 1u);
  EXPECT_EQ(records.objects.at("Other!Name").title, "Other:Name");
}

TEST_F(Records, AnotherProgramsEntriesAreReadAndKeptBesideOurs) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Shared", Desktop()));
  New("WPDataFile", "ours.txt", folder);
  ASSERT_TRUE(shell_->flushRecords());

  // Another program adds an object with its record; the next look sees its state.
  WpsRecordFile theirs = OnDisk("Shared");
  theirs.objects["theirs.txt"] = Saved("WPDataFile", "their state");
  std::ofstream(Host("DESKTOP/Shared/theirs.txt")) << "x";
  WriteAsAnotherProgram("Shared", theirs);
  WPObject* their = At("C:\\DESKTOP\\Shared\\theirs.txt");
  ASSERT_NE(their, nullptr);
  char cls[] = "Theirs";
  char text[32];
  ULONG size = sizeof text;
  ASSERT_TRUE(their->wpRestoreString(cls, 1, text, &size));
  EXPECT_STREQ(text, "their state");

  // Our change made before their next write is applied to what they wrote.
  New("WPDataFile", "later.txt", folder);
  theirs.objects["second.txt"] = Saved("WPDataFile", "second");
  WriteAsAnotherProgram("Shared", theirs);
  ASSERT_TRUE(shell_->flushRecords());
  WpsRecordFile records = OnDisk("Shared");
  for (const char* name : {"ours.txt", "theirs.txt", "second.txt", "later.txt"})
    EXPECT_EQ(records.objects.count(name), 1u) << name;
}

TEST_F(Records, ARecordThatCannotBeWrittenIsSaidOnceAndWrittenLater) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Locked", Desktop()));
  FILESTATUS3 readOnly{};
  readOnly.attrFile = FILE_READONLY | FILE_HIDDEN;
  ASSERT_EQ(DosSetPathInfo("C:\\DESKTOP\\Locked\\FOLDER.REC", FIL_STANDARD, &readOnly,
                           sizeof readOnly, 0),
            NO_ERROR);
  New("WPDataFile", "first.txt", folder);
  EXPECT_FALSE(shell_->flushRecords());
  New("WPDataFile", "second.txt", folder);
  EXPECT_FALSE(shell_->flushRecords());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_THAT(ui_.boxes[0].text,
              HasSubstr("The record of the folder \"C:\\DESKTOP\\Locked\" could not be written"));

  FILESTATUS3 writable{};
  writable.attrFile = FILE_HIDDEN;
  ASSERT_EQ(DosSetPathInfo("C:\\DESKTOP\\Locked\\FOLDER.REC", FIL_STANDARD, &writable,
                           sizeof writable, 0),
            NO_ERROR);
  EXPECT_TRUE(shell_->flushRecords());
  WpsRecordFile records = OnDisk("Locked");
  EXPECT_EQ(records.objects.count("first.txt"), 1u);
  EXPECT_EQ(records.objects.count("second.txt"), 1u);
}

TEST_F(Records, ChangesOfAFolderAnotherProgramRemovedDoNotKeepFailing) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Gone", Desktop()));
  New("WPDataFile", "inside.txt", folder);
  std::filesystem::remove_all(Host("DESKTOP/Gone"));
  EXPECT_TRUE(shell_->flushRecords());
  EXPECT_THAT(ui_.boxes, ::testing::IsEmpty());
  // Later changes elsewhere are written and told as done.
  New("WPDataFile", "elsewhere.txt", Desktop());
  EXPECT_TRUE(shell_->flushRecords());
  EXPECT_EQ(OnDisk("").objects.count("elsewhere.txt"), 1u);
}

TEST_F(Records, ARecordFileThatIsALinkIsReadOnlyInsideItsDrive) {
  Start();
  WpsRecordFile theirs;
  theirs.folder = Saved("WPFolder", "inside");
  ASSERT_TRUE(testsupport::WriteHostFile(Host("kept.rec"), WpsRecordFileText(theirs)));
  std::filesystem::create_directories(Host("DESKTOP/Inside"));
  std::filesystem::create_symlink(Host("kept.rec"), Host("DESKTOP/Inside/FOLDER.REC"));
  // A record outside the drive is never read, whatever it says.
  theirs.folder = Saved("WPFolder", "outside");
  std::filesystem::path beside = c_.string() + "-outside";
  std::filesystem::create_directories(beside);
  std::filesystem::path outside = beside / "FOLDER.REC";
  ASSERT_TRUE(testsupport::WriteHostFile(outside, WpsRecordFileText(theirs)));
  std::filesystem::create_directories(Host("DESKTOP/Outside"));
  std::filesystem::create_symlink(outside, Host("DESKTOP/Outside/FOLDER.REC"));

  char cls[] = "Theirs";
  char text[32];
  ULONG size = sizeof text;
  WPObject* inside = At("C:\\DESKTOP\\Inside");
  ASSERT_NE(inside, nullptr);
  ASSERT_TRUE(inside->wpRestoreString(cls, 1, text, &size));
  EXPECT_STREQ(text, "inside");
  WPObject* leading = At("C:\\DESKTOP\\Outside");
  ASSERT_NE(leading, nullptr);
  size = sizeof text;
  EXPECT_FALSE(leading->wpRestoreString(cls, 1, text, &size));
  std::filesystem::remove_all(beside);
}

TEST_F(Records, ARecordAnotherProgramHoldsLockedIsNotWrittenAndSaidSo) {
  // A shell that waits for a lock a tenth of a second.
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{&ui_, {}, 100});
  ASSERT_TRUE(shell_->startup());
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Busy", Desktop()));
  // Another process takes the folder's lock and holds it until told to let go.
  int taken[2];
  int release[2];
  ASSERT_EQ(::pipe(taken), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    DosDirectoryLock lock;
    char byte = lock.acquire("C:\\DESKTOP\\Busy", 1000) == NO_ERROR ? 'y' : 'n';
    (void)!::write(taken[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(taken[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  New("WPDataFile", "waiting.txt", folder);
  EXPECT_FALSE(shell_->flushRecords());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_THAT(ui_.boxes[0].text, HasSubstr("another program holds the folder's record"));
  EXPECT_EQ(OnDisk("Busy").objects.count("waiting.txt"), 0u);

  (void)!::write(release[1], &byte, 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(shell_->flushRecords());
  EXPECT_EQ(OnDisk("Busy").objects.count("waiting.txt"), 1u);
}

// A writer killed within its append leaves a torn entry: it is left out, and the next append
// cuts it, so that what comes after it is read.
TEST_F(Records, ATornAppendIsLeftOutAndCutByTheNext) {
  Start();
  FolderWithChanges("Work");
  AppendToChangeFile("Work",
                     WpsEntryChangeText("torn.txt", Saved("WPDataFile", "torn")).substr(0, 40));
  Restart();
  EXPECT_EQ(OnDisk("Work").objects.count("mine.txt"), 1u);
  EXPECT_EQ(OnDisk("Work").objects.count("torn.txt"), 0u);
  New("WPDataFile", "after.txt", dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Work")));
  ASSERT_TRUE(shell_->flushRecords());
  WpsRecordFile records = OnDisk("Work");
  EXPECT_EQ(records.objects.count("after.txt"), 1u);
  EXPECT_EQ(records.objects.count("mine.txt"), 1u);
  EXPECT_EQ(records.objects.size(), 22u);
}

// Another program of this version appends its change between two of ours: ours goes after it,
// and its change is read.
TEST_F(Records, AnotherProgramsAppendBetweenTwoOfOursStays) {
  Start();
  WPFolder* folder = FolderWithChanges("Shared");
  std::ofstream(Host("DESKTOP/Shared/theirs.txt")) << "x";
  AppendToChangeFile("Shared", WpsEntryChangeText("theirs.txt", Saved("WPDataFile", "theirs")));
  New("WPDataFile", "later.txt", folder);
  ASSERT_TRUE(shell_->flushRecords());
  WpsRecordFile records = OnDisk("Shared");
  for (const char* name : {"mine.txt", "theirs.txt", "later.txt"})
    EXPECT_EQ(records.objects.count(name), 1u) << name;
  char cls[] = "Theirs";
  char text[32];
  ULONG size = sizeof text;
  ASSERT_TRUE(At("C:\\DESKTOP\\Shared\\theirs.txt")->wpRestoreString(cls, 1, text, &size));
  EXPECT_STREQ(text, "theirs");
}

// The change file never grows past the record file: the changes are folded into it, which an
// older version then reads with them.
TEST_F(Records, ChangesAreFoldedIntoTheRecordFileWhenTheyOutgrowIt) {
  Start();
  FolderWithChanges("Many");
  WPFolder* folder = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Many"));
  std::filesystem::path record = Host("DESKTOP/Many/FOLDER.REC");
  int folds = 0;
  for (int i = 0; i < 40; ++i) {
    struct stat info {};
    ASSERT_EQ(::stat(record.c_str(), &info), 0);
    ino_t inode = info.st_ino;
    New("WPDataFile", ("more" + std::to_string(i) + ".txt").c_str(), folder);
    ASSERT_TRUE(shell_->flushRecords());
    ASSERT_EQ(::stat(record.c_str(), &info), 0);
    folds += info.st_ino != inode;
    std::error_code missing;
    std::uintmax_t changes = std::filesystem::file_size(ChangeFile("Many"), missing);
    EXPECT_LE(missing ? 0 : changes, std::filesystem::file_size(record)) << i;
  }
  EXPECT_GE(folds, 1);
  EXPECT_EQ(OnDisk("Many").objects.size(), 61u);
  // What the record file alone holds is what was folded into it; the rest is in the changes.
  WpsRecordFile folded;
  ASSERT_EQ(WpsParseRecordFile(ReadHost(record), &folded, nullptr), WpsRecordStatus::Good);
  EXPECT_EQ(folded.objects.count("mine.txt"), 1u);
}

// An older version reads the record file alone and writes it whole: the change file beside it
// extended other bytes and is not applied, and the next change starts a new one.
TEST_F(Records, ARecordFileAnOlderVersionWroteIsReadWithoutTheChangesBesideIt) {
  Start();
  WPFolder* folder = FolderWithChanges("Old");
  WpsRecordFile old;
  ASSERT_EQ(WpsParseRecordFile(ReadHost(Host("DESKTOP/Old/FOLDER.REC")), &old, nullptr),
            WpsRecordStatus::Good);
  ASSERT_EQ(old.objects.count("mine.txt"), 0u);
  old.objects["old.txt"] = Saved("WPDataFile", "old");
  WriteAsAnotherProgram("Old", old);
  New("WPDataFile", "new.txt", folder);
  ASSERT_TRUE(shell_->flushRecords());
  Restart();
  WpsRecordFile records = OnDisk("Old");
  EXPECT_EQ(records.objects.count("old.txt"), 1u);
  EXPECT_EQ(records.objects.count("new.txt"), 1u);
  EXPECT_EQ(records.objects.count("mine.txt"), 0u);
  EXPECT_EQ(records.objects.size(), 22u);
}

}  // namespace

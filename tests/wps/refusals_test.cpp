// What the shell cannot do is said, and leaves nothing half done: a delete that cannot delete
// everything tells which object stayed and why, in one message box, and the shell's view of
// the folder is what the disk holds afterwards; a new folder whose record cannot be written
// is taken back.
#include "tests/wps/wps_fixture.h"

#include "platform/dos/file.h"
#include "platform/wps/record.h"

#include <algorithm>
#include <functional>

using ::testing::IsEmpty;

namespace {

class Refusals : public WpsTest {
 public:
  using WpsTest::Host;
  using WpsTest::New;
  WPFolder* NewFolder(const char* title, WPFolder* in) {
    return dynamic_cast<WPFolder*>(New("WPFolder", title, in));
  }
  static void MakeReadOnly(const std::string& path) {
    FILESTATUS3 info{};
    ASSERT_EQ(DosQueryPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info), NO_ERROR);
    info.attrFile |= FILE_READONLY;
    ASSERT_EQ(DosSetPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info, 0), NO_ERROR);
  }
  // The names in a directory of drive C:, record files left out, sorted.
  std::vector<std::string> OnDisk(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(c_ / relative)) {
      std::string name = entry.path().filename().string();
      if (!WpsIsRecordFileName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The titles of a folder's objects as the shell has them, sorted.
  std::vector<std::string> Shown(const std::string& path) {
    auto* folder = dynamic_cast<WPFolder*>(At(path));
    if (folder == nullptr) return {"<no folder>"};
    std::vector<std::string> titles;
    for (WPObject* object : shell_->contents(folder, true))
      titles.push_back(object->wpQueryTitle());
    std::sort(titles.begin(), titles.end());
    return titles;
  }
  RecordingUi& Ui() { return ui_; }
};

struct RefusedCase {
  const char* what;
  // Fills C:\DESKTOP\Doomed, made empty before.
  std::function<void(Refusals&, WPFolder* doomed)> arrange;
  const char* deleted;  // the object deleted, with the shell's confirmation flags
  const char* message;  // the one message box after the confirmation
  std::vector<std::string> left;  // what Doomed holds afterwards
};

TEST_F(Refusals, ADeleteThatCannotDeleteEverythingSaysWhatStayedAndWhy) {
  const std::vector<RefusedCase> cases = {
      {"a read-only file in the folder",
       [](Refusals& t, WPFolder* doomed) {
         t.New("WPDataFile", "a.txt", doomed);
         t.New("WPDataFile", "ro.txt", doomed);
         t.New("WPDataFile", "b.txt", t.NewFolder("Sub", doomed));
         t.MakeReadOnly("C:\\DESKTOP\\Doomed\\ro.txt");
       },
       "C:\\DESKTOP\\Doomed",
       "\"C:\\DESKTOP\\Doomed\\ro.txt\" could not be deleted: it is read-only.\n\n"
       "The folder \"C:\\DESKTOP\\Doomed\" is kept, holding what could not be deleted.",
       {"ro.txt"}},
      {"several read-only files",
       [](Refusals& t, WPFolder* doomed) {
         for (const char* title : {"r1.txt", "w.txt", "r2.txt"}) t.New("WPDataFile", title, doomed);
         t.MakeReadOnly("C:\\DESKTOP\\Doomed\\r1.txt");
         t.MakeReadOnly("C:\\DESKTOP\\Doomed\\r2.txt");
       },
       "C:\\DESKTOP\\Doomed",
       "These objects could not be deleted:\n"
       "\"C:\\DESKTOP\\Doomed\\r1.txt\": it is read-only.\n"
       "\"C:\\DESKTOP\\Doomed\\r2.txt\": it is read-only.\n\n"
       "The folder \"C:\\DESKTOP\\Doomed\" is kept, holding what could not be deleted.",
       {"r1.txt", "r2.txt"}},
      {"a read-only file deleted by itself",
       [](Refusals& t, WPFolder* doomed) {
         t.New("WPDataFile", "ro.txt", doomed);
         t.MakeReadOnly("C:\\DESKTOP\\Doomed\\ro.txt");
       },
       "C:\\DESKTOP\\Doomed\\ro.txt",
       "\"C:\\DESKTOP\\Doomed\\ro.txt\" could not be deleted: it is read-only.",
       {"ro.txt"}},
      {"a folder in use as the current directory",
       [](Refusals& t, WPFolder* doomed) {
         t.New("WPDataFile", "a.txt", t.NewFolder("Sub", doomed));
         ASSERT_EQ(DosSetCurrentDir("C:\\DESKTOP\\Doomed\\Sub"), NO_ERROR);
       },
       "C:\\DESKTOP\\Doomed",
       "\"C:\\DESKTOP\\Doomed\\Sub\" could not be deleted: it is in use as the current "
       "directory of its drive.\n\n"
       "The folder \"C:\\DESKTOP\\Doomed\" is kept, holding what could not be deleted.",
       {"Sub"}},
      {"an object that another program made in the folder meanwhile",
       [](Refusals& t, WPFolder* doomed) {
         t.New("WPDataFile", "a.txt", doomed);
         t.New("TestFolder", "Asks", doomed);
         TestFolder::askOnDelete() = true;
         // While the test folder asks, another program makes a file beside it.
         t.Ui().whileShown = [&t] {
           if (t.Ui().boxes.back().title == "CONFIRM TEST DELETE")
             testsupport::WriteHostFile(t.Host("DESKTOP/Doomed/new.txt"), "made meanwhile");
         };
         t.Ui().answers = {MBID_YES, MBID_YES};
       },
       "C:\\DESKTOP\\Doomed",
       "\"C:\\DESKTOP\\Doomed\" could not be deleted: another program changed it meanwhile "
       "(\"new.txt\" is new in it).",
       {"new.txt"}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    WPFolder* doomed = NewFolder("Doomed", Desktop());
    ASSERT_NE(doomed, nullptr);
    c.arrange(*this, doomed);
    if (ui_.answers.empty()) ui_.answers = {MBID_YES};
    ui_.boxes.clear();
    EXPECT_EQ(At(c.deleted)->wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER), ULONG(NO_DELETE));
    EXPECT_TRUE(shell_->flushRecords());
    // The confirmation, the test folder's own question, then one box that says it all.
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_EQ(ui_.boxes.back().title, "Delete");
    EXPECT_EQ(ui_.boxes.back().text, c.message);
    EXPECT_EQ(ui_.boxes.back().style, ULONG(MB_OK | MB_ERROR | MB_MOVEABLE));
    EXPECT_EQ(std::count_if(ui_.boxes.begin(), ui_.boxes.end(),
                            [](const RecordingUi::Box& box) { return box.title == "Delete"; }),
              1);
    // The shell shows what the disk holds, now and after a restart.
    EXPECT_EQ(OnDisk("DESKTOP/Doomed"), c.left);
    EXPECT_EQ(Shown("C:\\DESKTOP\\Doomed"), c.left);
    Restart();
    EXPECT_EQ(Shown("C:\\DESKTOP\\Doomed"), c.left);
    EXPECT_STREQ(At("C:\\DESKTOP\\Doomed")->somGetClassName(), "WPFolder");

    shell_.reset();
    ui_ = RecordingUi{};
    TestFolder::askOnDelete() = false;
    DosResetState();
    ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
    std::filesystem::permissions(c_ / "DESKTOP" / "Doomed", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(c_ / "DESKTOP/Doomed"))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    std::filesystem::remove_all(c_ / "DESKTOP" / "Doomed");
  }
}

TEST_F(Refusals, ADeleteThatGoesWholeSaysNothingMore) {
  Start();
  WPFolder* doomed = NewFolder("Doomed", Desktop());
  New("WPDataFile", "a.txt", NewFolder("Sub", doomed));
  // What another program removes meanwhile is gone as asked.
  New("TestFolder", "Asks", doomed);
  New("WPDataFile", "z.txt", doomed);
  TestFolder::askOnDelete() = true;
  ui_.whileShown = [this] {
    if (ui_.boxes.back().title == "CONFIRM TEST DELETE")
      std::filesystem::remove(Host("DESKTOP/Doomed/z.txt"));
  };
  ui_.answers = {MBID_YES, MBID_YES};
  EXPECT_EQ(doomed->wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER), ULONG(OK_DELETE));
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[0].title, "Confirm Delete");
  EXPECT_EQ(ui_.boxes[1].title, "CONFIRM TEST DELETE");
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Doomed")));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Doomed\\z.txt"), nullptr);
}

TEST_F(Refusals, ANewFolderWhoseRecordCannotBeWrittenLeavesNothing) {
  Start();
  M_WPObject* folderClass = Class("WPFolder");
  const std::vector<std::pair<const char*, std::function<WPObject*()>>> creates = {
      {"a create", [&] { return New("WPFolder", "Full", Desktop()); }},
      {"a staged create", [&] { return shell_->createStaged(folderClass, "Full", Desktop()); }},
  };
  const std::vector<std::string> before = OnDisk("DESKTOP");
  ASSERT_EQ(Shown("C:\\DESKTOP"), before);
  for (const auto& [what, create] : creates) {
    SCOPED_TRACE(what);
    ui_.boxes.clear();
    DosSimulateDiskFull(0);
    EXPECT_EQ(create(), nullptr);
    DosSimulateDiskFull(-1);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].title, "Workplace Shell error.");
    EXPECT_EQ(ui_.boxes[0].text,
              "The folder \"Full\" could not be made in \"C:\\DESKTOP\": its record could not "
              "be written (error 112).");
    // No directory without a record, visible or staged, and nothing the shell shows.
    EXPECT_EQ(OnDisk("DESKTOP"), before);
    EXPECT_EQ(Shown("C:\\DESKTOP"), before);
    EXPECT_TRUE(shell_->flushRecords());
  }
  // With room again the title is free for the folder.
  ui_.boxes.clear();
  WPObject* made = New("WPFolder", "Full", Desktop());
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->wpQueryTitle(), "Full");
  Restart();
  EXPECT_STREQ(At("C:\\DESKTOP\\Full")->somGetClassName(), "WPFolder");
  EXPECT_THAT(ui_.boxes, IsEmpty());
}

}  // namespace

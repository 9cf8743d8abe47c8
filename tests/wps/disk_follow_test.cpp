// Open folder views follow what another program does in their directories: names that come,
// go and are renamed show record by record, the shell's own changes once, a burst as a few
// batches.
#include "tests/wps/wps_fixture.h"
#include "tests/dos/child_process.h"

#include "platform/dos/temporary.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/titleorder.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Counts the records that containers are told inserted and removed, and the messages that
// told them.
class CountingDriver : public pm::NullDriver {
 public:
  void recordsChanged(const pm::Window&, const pm::RecordChange& change) override {
    if (change.kind == pm::RecordChange::Inserted) {
      ++insertMessages;
      inserted += change.records.size();
    } else if (change.kind == pm::RecordChange::Removed) {
      ++removeMessages;
    }
  }
  std::size_t insertMessages = 0;
  std::size_t removeMessages = 0;
  std::size_t inserted = 0;
};

// Plain POSIX calls, as another program makes them.
void MakeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) ::close(fd);
}

class DiskFollow : public WpsTest {
 protected:
  DiskFollow() { windowSystem_ = true; }

  // Takes what the watch reports, as the null driver's loops do, until the condition holds
  // or a generous deadline has passed.
  static bool Follow(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      pm::Core::get().pollDescriptors();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Runs the body in another process, then follows until a marker file it makes last shows
  // in the view: everything the body did before has been taken by then.
  bool Outside(const std::string& hostDirectory, HWND frame, const std::function<void()>& body) {
    std::string marker = "zz-marker-" + std::to_string(markers_++);
    int status = dostest::RunInChild([&] {
      body();
      MakeFile(hostDirectory + "/" + marker);
      return 0;
    });
    EXPECT_EQ(status, 0);
    bool seen = Follow([&] {
      std::vector<std::string> titles = ViewTitles(frame);
      return std::find(titles.begin(), titles.end(), marker) != titles.end();
    });
    ::unlink((hostDirectory + "/" + marker).c_str());
    return seen && Follow([&] {
      std::vector<std::string> titles = ViewTitles(frame);
      return std::find(titles.begin(), titles.end(), marker) == titles.end();
    });
  }
  WPFolder* NewFolder(const char* title, WPFolder* in) {
    return dynamic_cast<WPFolder*>(New("WPFolder", title, in));
  }

  int markers_ = 0;
};

TEST_F(DiskFollow, IconAndDetailsViewsFollowNamesAnotherProgramAddsRemovesAndRenames) {
  Start();
  WPFolder* work = NewFolder("Work", Desktop());
  WPObject* old = New("WPDataFile", "old.txt", work);
  New("WPDataFile", "gone.txt", work);
  HWND icons = work->wpOpen(0, OPEN_CONTENTS, 0);
  HWND details = work->wpOpen(0, OPEN_DETAILS, 0);
  ASSERT_THAT(ViewTitles(icons), ElementsAre("gone.txt", "old.txt"));
  shell_->flushRecords();

  std::string host = Host("DESKTOP/Work").string();
  ASSERT_TRUE(Outside(host, icons, [&] {
    MakeFile(host + "/new.txt");
    MakeFile(host + "/shy.txt");
    ::mkdir((host + "/Sub").c_str(), 0755);
    ::unlink((host + "/gone.txt").c_str());
    ::rename((host + "/old.txt").c_str(), (host + "/renamed.txt").c_str());
    // The work of replaces and the shell's record file never show.
    MakeFile(host + "/.cw-0123456789abcdef.tmp");
  }));
  for (HWND view : {icons, details})
    EXPECT_THAT(ViewTitles(view), ElementsAre("new.txt", "renamed.txt", "shy.txt", "Sub"));
  // The renamed file is the same object under its new name, its record with it; the removed
  // one was released, and nothing was deleted on the disk.
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Work\\renamed.txt"), old);
  EXPECT_STREQ(old->wpQueryTitle(), "renamed.txt");
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Work\\gone.txt"), nullptr);
  ASSERT_TRUE(shell_->flushRecords());
  std::string records = testsupport::StoredRecordText(Host("DESKTOP/Work"));
  EXPECT_NE(records.find("renamed.txt"), std::string::npos);
  EXPECT_EQ(records.find("old.txt"), std::string::npos);
  EXPECT_EQ(records.find("gone.txt"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Work/.cw-0123456789abcdef.tmp")));

  // A name changed in its letter case only, a file replaced by a folder of its name, and one
  // made hidden as a Samba client does it.
  ASSERT_TRUE(Outside(host, icons, [&] {
    ::setxattr((host + "/shy.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
    ::rename((host + "/new.txt").c_str(), (host + "/NEW.TXT").c_str());
    ::rename((host + "/Sub").c_str(), (host + "/SUB").c_str());
    ::unlink((host + "/renamed.txt").c_str());
    ::mkdir((host + "/renamed.txt").c_str(), 0755);
  }));
  EXPECT_THAT(ViewTitles(icons), ElementsAre("NEW.TXT", "renamed.txt", "SUB"));
  EXPECT_NE(dynamic_cast<WPFolder*>(shell_->awakeObject("C:\\DESKTOP\\Work\\renamed.txt")),
            nullptr);
  EXPECT_THAT(ui_.boxes, IsEmpty());
}

TEST_F(DiskFollow, AMoveBetweenTwoOpenFoldersMovesTheObjectWithItsRecord) {
  Start();
  WPFolder* from = NewFolder("From", Desktop());
  WPFolder* to = NewFolder("To", Desktop());
  WPObject* doc = New("WPDataFile", "doc.txt", from);
  HWND fromIcons = from->wpOpen(0, OPEN_CONTENTS, 0);
  HWND toIcons = to->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_TRUE(shell_->flushRecords());
  ASSERT_EQ(dostest::RunInChild([&] {
    return ::rename(Host("DESKTOP/From/doc.txt").c_str(), Host("DESKTOP/To/moved.txt").c_str());
  }), 0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(toIcons) == std::vector<std::string>{"moved.txt"}; }));
  EXPECT_THAT(ViewTitles(fromIcons), IsEmpty());
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\To\\moved.txt"), doc);
  EXPECT_EQ(doc->wpQueryFolder(), to);
  ASSERT_TRUE(shell_->flushRecords());
  EXPECT_NE(testsupport::StoredRecordText(Host("DESKTOP/To")).find("moved.txt"), std::string::npos);
  EXPECT_EQ(testsupport::StoredRecordText(Host("DESKTOP/From")).find("doc.txt"), std::string::npos);

  // A change of letter case keeps the record too.
  ASSERT_EQ(dostest::RunInChild([&] {
    return ::rename(Host("DESKTOP/To/moved.txt").c_str(), Host("DESKTOP/To/MOVED.TXT").c_str());
  }), 0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(toIcons) == std::vector<std::string>{"MOVED.TXT"}; }));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\To\\MOVED.TXT"), doc);
  ASSERT_TRUE(shell_->flushRecords());
  EXPECT_NE(testsupport::StoredRecordText(Host("DESKTOP/To")).find("MOVED.TXT"), std::string::npos);
}

TEST_F(DiskFollow, GatheredChangesComeDueByTheWindowSystemsClock) {
  // On a held clock the gathering lasts as long as the clock says, however long the host
  // takes: another program's file waits until the clock has moved on by the gathering's time.
  driver_.holdClock();
  Start();
  WPFolder* work = NewFolder("Work", Desktop());
  HWND icons = work->wpOpen(0, OPEN_CONTENTS, 0);
  std::string host = Host("DESKTOP/Work").string();
  ASSERT_EQ(dostest::RunInChild([&] {
    MakeFile(host + "/new.txt");
    return 0;
  }), 0);
  pm::Core::get().pollDescriptors();
  driver_.advanceClock(WpsFolderWatcher::kGather - std::chrono::milliseconds(1));
  pm::Core::get().pollDescriptors();
  EXPECT_THAT(ViewTitles(icons), IsEmpty());
  driver_.advanceClock(std::chrono::milliseconds(1));
  pm::Core::get().pollDescriptors();
  EXPECT_THAT(ViewTitles(icons), ElementsAre("new.txt"));
}

TEST_F(DiskFollow, TheShellsOwnChangesShowOnce) {
  Start();
  WPFolder* work = NewFolder("Work", Desktop());
  WPObject* kept = New("WPDataFile", "kept.txt", work);
  WPObject* doomed = New("WPDataFile", "doomed.txt", work);
  WPFolder* moving = NewFolder("Moving", work);
  WPFolder* elsewhere = NewFolder("Elsewhere", Desktop());
  HWND icons = work->wpOpen(0, OPEN_CONTENTS, 0);
  HWND other = elsewhere->wpOpen(0, OPEN_CONTENTS, 0);

  New("WPDataFile", "made.txt", work);
  ASSERT_TRUE(shell_->renameObject(kept, "Kept Renamed"));
  ASSERT_EQ(doomed->wpDelete(0), static_cast<ULONG>(OK_DELETE));
  ASSERT_TRUE(shell_->moveObject(moving, elsewhere));
  shell_->flushRecords();
  std::string host = Host("DESKTOP/Work").string();
  ASSERT_TRUE(Outside(host, icons, [] {}));
  EXPECT_THAT(ViewTitles(icons), ElementsAre("Kept Renamed", "made.txt"));
  EXPECT_THAT(ViewTitles(other), ElementsAre("Moving"));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Work\\Kept Renamed"), kept);
}

TEST_F(DiskFollow, ATreeViewFollowsEveryFolderItShowsAndAFolderThatGoesClosesItsViews) {
  Start();
  WPFolder* top = NewFolder("Top", Desktop());
  WPFolder* inner = NewFolder("Inner", top);
  HWND tree = top->wpOpen(0, OPEN_TREE, 0);
  HWND innerIcons = inner->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_THAT(ViewTitles(tree), ElementsAre("Top", "  Inner"));

  std::string host = Host("DESKTOP/Top").string();
  ASSERT_TRUE(dostest::RunInChild([&] {
    ::mkdir((host + "/Inner/Deeper").c_str(), 0755);
    ::mkdir((host + "/Next").c_str(), 0755);
    MakeFile(host + "/file.txt");  // a tree shows folders only
    return 0;
  }) == 0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(tree).size() == 4; }));
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Top", "  Inner", "    Deeper", "  Next"));
  // A folder new to the tree is followed too.
  ASSERT_TRUE(dostest::RunInChild([&] { return ::mkdir((host + "/Next/Last").c_str(), 0755); }) ==
              0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(tree).size() == 5; }));
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Top", "  Inner", "    Deeper", "  Next", "    Last"));

  // Removed from outside, a folder leaves the tree, its own views close and it is released.
  ASSERT_EQ(dostest::RunInChild([&] {
    std::error_code error;
    std::filesystem::remove_all(host + "/Inner", error);
    return error ? 1 : 0;
  }), 0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(tree).size() == 3; }));
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Top", "  Next", "    Last"));
  EXPECT_FALSE(WinIsWindow(0, innerIcons));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Top\\Inner"), nullptr);
  EXPECT_THAT(ui_.boxes, IsEmpty());
}

TEST_F(DiskFollow, AFolderWhoseOwnDirectoryGoesClosesItsViewsWhenNoViewShowsItsParent) {
  Start();
  WPFolder* lone = NewFolder("Lone", Desktop());
  HWND icons = lone->wpOpen(0, OPEN_CONTENTS, 0);
  std::string host = Host("DESKTOP/Lone").string();
  ASSERT_EQ(dostest::RunInChild([&] {
    std::error_code error;
    std::filesystem::remove_all(host, error);
    return error ? 1 : 0;
  }), 0);
  ASSERT_TRUE(Follow([&] { return !WinIsWindow(0, icons); }));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Lone"), nullptr);
}

TEST_F(DiskFollow, ARecordFileAnotherShellReplacesIsReadAgain) {
  Start();
  WPFolder* work = NewFolder("Work", Desktop());
  WPObject* doc = New("WPDataFile", "doc.txt", work);
  HWND icons = work->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_TRUE(shell_->flushRecords());
  std::filesystem::path records = Host("DESKTOP/Work/FOLDER.REC");
  ASSERT_EQ(dostest::RunInChild([&] {
    // As a shell replaces it: written beside it under a replace temporary's name, renamed.
    nlohmann::json j =
        nlohmann::json::parse(testsupport::StoredRecordText(Host("DESKTOP/Work")));
    j["objects"]["doc.txt"]["title"] = "DOC.TXT";
    std::filesystem::path temporary = Host("DESKTOP/Work/.cw-00000000000000aa.tmp");
    if (!testsupport::WriteHostFile(temporary, j.dump())) return 1;
    return ::rename(temporary.c_str(), records.c_str()) == 0 ? 0 : 1;
  }), 0);
  ASSERT_TRUE(Follow([&] { return ViewTitles(icons) == std::vector<std::string>{"DOC.TXT"}; }));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Work\\doc.txt"), doc);
}

TEST_F(DiskFollow, ABurstOfThousandsComesInAFewBatchesAndTheViewEndsEqualToTheDisk) {
  CountingDriver counting;
  pm::Core::get().setDriver(&counting);
  Start();
  WPFolder* many = NewFolder("Many", Desktop());
  HWND icons = many->wpOpen(0, OPEN_CONTENTS, 0);
  HWND container = WinWindowFromID(icons, FID_CLIENT);
  auto count = [&] { return WpsLevelRecords(container, nullptr).size(); };
  std::size_t messagesBefore = counting.insertMessages;
  constexpr int kFiles = 10000;
  std::string host = Host("DESKTOP/Many").string();
  auto name = [](int i) {
    char text[32];
    std::snprintf(text, sizeof text, "file%05d.txt", i);
    return std::string(text);
  };
  {
    // Followed while the other program still writes.
    dostest::ChildProcess child([&](const dostest::ChildProcess::Pause&) {
      for (int i = 0; i < kFiles; ++i) MakeFile(host + "/" + name(i));
      return 0;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(Follow([&] { return count() == kFiles; }));
    EXPECT_EQ(child.wait(), 0);
  }
  EXPECT_LT(counting.insertMessages - messagesBefore, 100u);
  std::size_t removesBefore = counting.removeMessages;
  ASSERT_EQ(dostest::RunInChild([&] {
    for (int i = 0; i < kFiles; i += 2) ::unlink((host + "/" + name(i)).c_str());
    return 0;
  }), 0);
  ASSERT_TRUE(Follow([&] { return count() == kFiles / 2; }));
  EXPECT_LT(counting.removeMessages - removesBefore, 100u);
  std::vector<std::string> disk;
  for (const auto& entry : std::filesystem::directory_iterator(host))
    if (!WpsIsRecordFileName(entry.path().filename().string()))
      disk.push_back(entry.path().filename().string());
  std::sort(disk.begin(), disk.end());
  EXPECT_EQ(ViewTitles(icons), disk);
  shell_.reset();
  pm::Core::get().setDriver(&driver_);
}

// Steps of another program and of the shell, mixed in a seeded order: after each one is
// followed, the view shows exactly the names on the disk, each once.
TEST_F(DiskFollow, MixedOutsideAndShellChangesKeepTheViewEqualToTheDisk) {
  Start();
  WPFolder* mixed = NewFolder("Mixed", Desktop());
  HWND icons = mixed->wpOpen(0, OPEN_CONTENTS, 0);
  std::string host = Host("DESKTOP/Mixed").string();
  auto disk = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
      std::string name = entry.path().filename().string();
      if (!WpsIsRecordFileName(name) && !DosIsReplaceTemporary(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return WpsCompareTitlesNaturally(a, b) < 0;
    });
    return names;
  };
  std::mt19937 random(20270104);
  auto pick = [&](const std::vector<std::string>& names) {
    return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
  };
  for (int step = 0; step < 30; ++step) {
    std::vector<std::string> names = disk();
    std::string fresh = "n" + std::to_string(step);
    int what = std::uniform_int_distribution<int>(0, 5)(random);
    if (names.empty()) what = what % 2 == 0 ? 0 : 3;
    SCOPED_TRACE("step " + std::to_string(step) + " kind " + std::to_string(what));
    switch (what) {
      case 0:  // another program makes a file and a folder
        ASSERT_TRUE(Outside(host, icons, [&] {
          MakeFile(host + "/" + fresh + ".txt");
          ::mkdir((host + "/" + fresh + " dir").c_str(), 0755);
        }));
        break;
      case 1: {  // another program removes one, renames another
        std::string gone = pick(names);
        std::string renamed = pick(names);
        ASSERT_TRUE(Outside(host, icons, [&] {
          std::error_code error;
          std::filesystem::remove_all(host + "/" + gone, error);
          ::rename((host + "/" + renamed).c_str(), (host + "/" + fresh + " renamed").c_str());
        }));
        break;
      }
      case 2: {  // the shell renames one, another program renames it back at once
        std::string name = pick(names);
        WPObject* object = shell_->objectFromPath("C:\\DESKTOP\\Mixed\\" + name);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(shell_->renameObject(object, fresh + " by shell"));
        ASSERT_TRUE(Outside(host, icons, [&] {
          ::rename((host + "/" + fresh + " by shell").c_str(), (host + "/" + name).c_str());
        }));
        break;
      }
      case 3:  // the shell makes one
        ASSERT_NE(New(step % 2 == 0 ? "WPDataFile" : "WPFolder", fresh.c_str(), mixed), nullptr);
        break;
      case 4: {  // the shell deletes one
        WPObject* object = shell_->objectFromPath("C:\\DESKTOP\\Mixed\\" + pick(names));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->wpDelete(0), static_cast<ULONG>(OK_DELETE));
        break;
      }
      default:  // the shell renames one
        ASSERT_TRUE(shell_->renameObject(
            shell_->objectFromPath("C:\\DESKTOP\\Mixed\\" + pick(names)), fresh + " named"));
        break;
    }
    shell_->runDeferredSaves();
    ASSERT_TRUE(Outside(host, icons, [] {}));
    ASSERT_EQ(ViewTitles(icons), disk());
  }
  EXPECT_THAT(ui_.boxes, IsEmpty());
}

}  // namespace

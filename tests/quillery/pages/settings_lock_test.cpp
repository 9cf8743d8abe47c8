// A notebook's settings open in one program at a time: another program that has them open
// keeps them closed here with a message; a program that ended without closing them, however
// it ended, keeps nothing closed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/wps/settingslock.h"
#include "quillery/records/pagestore.h"
#include "platform/wps/wpfolder.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

const char kOpenElsewhere[] =
    "message \"Open error.\" \"The settings of Class Notebook are open in another program.\" "
    "-> OK";

class SettingsLockTest : public PageTest {
 protected:
  void TearDown() override {
    if (other_ > 0) EndOther();
    PageTest::TearDown();
  }
  // Another program that holds the notebook's settings: a child that takes over this
  // process's claim (the lock belongs to the open file description, which it shares) and
  // holds it until it is killed.
  void OtherProgramHolds(WPObject* notebook) {
    WpsSettingsLock lock;
    ASSERT_EQ(lock.claim(notebook), WpsSettingsLock::Claim::Held);
    other_ = ::fork();
    ASSERT_GE(other_, 0);
    if (other_ == 0) {
      for (;;) ::pause();
    }
  }
  // The other program ends without closing anything.
  void EndOther() {
    ::kill(other_, SIGKILL);
    ::waitpid(other_, nullptr, 0);
    other_ = -1;
  }

  pid_t other_ = -1;
};

TEST_F(SettingsLockTest, SettingsOpenInAnotherProgramStayClosedWithAMessageUntilItEnds) {
  WPObject* notebook = NewNotebook();
  OtherProgramHolds(notebook);
  Journal();
  EXPECT_EQ(notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0), NULLHANDLE);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kOpenElsewhere});
  EXPECT_EQ(Shell().views().find(notebook, OPEN_SETTINGS), nullptr);
  for (int page = kFirstPage; page <= kLastPage; ++page)
    EXPECT_FALSE(PageFileExists(notebook, page)) << "page " << page;
  // Killed, it leaves no lock behind.
  EndOther();
  Open(notebook, 1);
  EXPECT_TRUE(Journal("message").empty());
  Close();
}

TEST_F(SettingsLockTest, OpenSettingsAreHeldUntilTheirPagesAreWrittenAndThenLetGo) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  ASSERT_EQ(TypeAndLeave(17, "counter"), Result::Done);
  WpsSettingsLock other;
  EXPECT_EQ(other.claim(notebook), WpsSettingsLock::Claim::Elsewhere);
  // A second open in this program brings the open notebook to the front.
  EXPECT_EQ(notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0), settings_);
  EXPECT_TRUE(Journal("message").empty());
  Close();
  EXPECT_NE(PageFileText(notebook, 1).find("counter"), std::string::npos);
  EXPECT_EQ(other.claim(notebook), WpsSettingsLock::Claim::Held);
  other.release();
  // The lock's file is the folder's own, never one of its objects, and goes with it.
  auto* folder = dynamic_cast<WPFolder*>(notebook);
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(Shell().contents(folder, true).empty());
  std::filesystem::path directory = Host(notebook->realPath());
  EXPECT_TRUE(std::filesystem::exists(directory / "FOLDER.LCK"));
  EXPECT_EQ(notebook->wpDelete(0), static_cast<ULONG>(OK_DELETE));
  EXPECT_FALSE(std::filesystem::exists(directory));
}

}  // namespace

// A folder window on the Qt driver follows what another program does in its directory: the
// driver waits on the shell's watch in Qt's event loop, and the items come and go in place.
#include "tests/qt/qt_shell_fixture.h"
#include "tests/dos/child_process.h"

#include "platform/qt/container_view.h"
#include "platform/wps/shell.h"

#include <QListWidget>
#include <QMessageBox>

#include <fcntl.h>
#include <unistd.h>

namespace qttest {
namespace {

class DiskFollowTest : public QtShellTest {
protected:
  DiskFollowTest() : QtShellTest("Work") {}

  static QStringList texts(QListWidget* list) {
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    return shown;
  }
};

TEST_F(DiskFollowTest, TheIconViewsItemsFollowAnotherProgramsCreatesRemovesAndRenames) {
  WPObject* work = at("C:\\DESKTOP\\Work");
  ASSERT_NE(work, nullptr);
  HWND frame = work->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0);
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
  auto* view = qobject_cast<qtdriver::ContainerView*>(widget(WinWindowFromID(frame, FID_CLIENT)));
  ASSERT_NE(view, nullptr);
  auto* list = qobject_cast<QListWidget*>(view->currentView());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(texts(list).isEmpty());

  std::string host = (c_ / "DESKTOP" / "Work").string();
  ASSERT_EQ(dostest::RunInChild([&] {
    for (const char* name : {"/alpha.txt", "/beta.txt", "/gamma.txt"}) {
      int fd = ::open((host + name).c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd < 0) return 1;
      ::close(fd);
    }
    return 0;
  }), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return texts(list).size() == 3; }, 30000));
  EXPECT_EQ(texts(list), (QStringList{"alpha.txt", "beta.txt", "gamma.txt"}));

  ASSERT_EQ(dostest::RunInChild([&] {
    return ::unlink((host + "/beta.txt").c_str()) |
           ::rename((host + "/gamma.txt").c_str(), (host + "/delta.txt").c_str());
  }), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return texts(list).size() == 2 && texts(list)[1] == "delta.txt"; },
                              30000));
  EXPECT_EQ(texts(list), (QStringList{"alpha.txt", "delta.txt"}));
  EXPECT_EQ(view->shownRecords().size(), 2);
}

// While the shell's confirmation is up, the object it asks about stays, even when another
// program removes its file meanwhile: the change waits until the box is answered.
TEST_F(DiskFollowTest, AChangeWaitsWhileAMessageBoxIsUp) {
  WPObject* work = at("C:\\DESKTOP\\Work");
  std::string host = (c_ / "DESKTOP" / "Work").string();
  int fd = ::open((host + "/doomed.txt").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  HWND frame = work->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
  auto* view = qobject_cast<qtdriver::ContainerView*>(widget(WinWindowFromID(frame, FID_CLIENT)));
  WPObject* doomed = at("C:\\DESKTOP\\Work\\doomed.txt");
  ASSERT_NE(doomed, nullptr);
  bool answered = false;
  later([&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
    EXPECT_EQ(dostest::RunInChild([&] { return ::unlink((host + "/doomed.txt").c_str()); }), 0);
    // Long enough for the watch to report and its gathering to end.
    QTest::qWait(static_cast<int>(4 * WpsFolderWatcher::kGather.count()));
    EXPECT_EQ(view->shownRecords().size(), 1);
    QTest::keyClick(box, Qt::Key_Y);
    answered = true;
  });
  doomed->wpDelete(CONFIRM_DELETE);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->shownRecords().isEmpty(); }, 30000));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Work\\doomed.txt"), nullptr);
}

}  // namespace
}  // namespace qttest

// The end of a session on the Qt driver: a signal with a class notebook's settings on the
// screen writes what a person typed there, as closing the notebook does, also while a message
// box is up.
#include "tests/qt/qt_shell_fixture.h"
#include "tests/support/host_files.h"

#include "platform/wps/sessionend.h"
#include "platform/wps/wpfolder.h"

#include <QLineEdit>
#include <QMessageBox>

#include <signal.h>

namespace qttest {
namespace {

namespace fs = std::filesystem;

class QtSessionEndTest : public QtShellTest {
protected:
  QtSessionEndTest() : QtShellTest("WPObject") {}

  void SetUp() override {
    QtShellTest::SetUp();
    ending_ = std::make_unique<WpsSessionEnd>(*shell_);
    shell_->setEndHandler([this] { ++ended_; });
  }
  void TearDown() override {
    ending_.reset();
    QtShellTest::TearDown();
  }

  // A class notebook in C:\DESKTOP\WPObject with its settings on the screen; "counter" typed
  // into page 1's OIDL file name, as a person types it.
  WPObject* typedOnPageOne() {
    auto* cls = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
    auto* folder = dynamic_cast<WPFolder*>(at("C:\\DESKTOP\\WPObject"));
    if (cls == nullptr || folder == nullptr) return nullptr;
    char title[] = "Class Notebook";
    WPObject* notebook = cls->wpclsNew(title, nullptr, folder, FALSE);
    if (notebook == nullptr) return nullptr;
    HWND frame = notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    if (frame == 0 || !QTest::qWaitForWindowExposed(widget(frame))) return nullptr;
    auto* field = widgetAs<QLineEdit>(pm::input::findShowing(frame, 17));
    if (field == nullptr) return nullptr;
    field->setFocus();
    QTest::keyClicks(field, "counter");
    return notebook;
  }
  // Page 1's file of the notebook (its ID's, in C:\).
  std::string pageOne() const {
    for (const auto& entry : fs::directory_iterator(c_)) {
      std::string name = entry.path().filename().string();
      if (name.size() == 12 && name.substr(5) == "P01.NBK")
        return testsupport::ReadHostFile(entry.path());
    }
    return {};
  }

  std::unique_ptr<WpsSessionEnd> ending_;
  int ended_ = 0;
};

TEST_F(QtSessionEndTest, ASignalWritesWhatWasTypedOnTheScreen) {
  WPObject* notebook = typedOnPageOne();
  ASSERT_NE(notebook, nullptr);
  ::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended_ == 1; }));
  EXPECT_EQ(shell_->views().find(notebook, OPEN_SETTINGS), nullptr);
  EXPECT_NE(pageOne().find("counter"), std::string::npos);
  EXPECT_EQ(ending_->exitStatus(), 128 + SIGTERM);
}

TEST_F(QtSessionEndTest, ASignalWhileAMessageBoxIsUpPutsTheBoxAwayAndEnds) {
  WPObject* notebook = typedOnPageOne();
  ASSERT_NE(notebook, nullptr);
  bool shown = false;
  later([&] {
    shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    ::raise(SIGTERM);
  });
  ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Delete it?", "Question", 0,
                               MB_YESNO | MB_DEFBUTTON2);
  EXPECT_TRUE(shown);
  EXPECT_EQ(answer, static_cast<ULONG>(MBID_NO));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended_ == 1; }));
  EXPECT_EQ(shell_->views().find(notebook, OPEN_SETTINGS), nullptr);
  EXPECT_NE(pageOne().find("counter"), std::string::npos);
}

}  // namespace
}  // namespace qttest

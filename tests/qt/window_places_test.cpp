// Windows moved and sized by a person: the place goes to the core once the window rests (and
// before a close that follows at once), the shell keeps it, the window opens there again, and
// a settings notebook lays out its page again at its window's new size; its General page
// shows the object's icon.
#include "tests/qt/qt_shell_fixture.h"

#include "platform/dos/dos.h"
#include "platform/pm/notebook.h"
#include "platform/qt/frame_widget.h"
#include "platform/qt/notebook_widget.h"
#include "platform/som/som.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <filesystem>
#include <fstream>

namespace qttest {
namespace {

namespace fs = std::filesystem;

class WindowPlacesTest : public QtShellTest {
protected:
  WindowPlacesTest() : QtShellTest("Work") {}

  // The frame of an object's view once it is on the screen.
  HWND opened(WPObject* object, ULONG view) {
    if (object->wpOpen(NULLHANDLE, view, 0) == NULLHANDLE) return 0;
    HWND frame = shell_->views().find(object, view)->frame;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
    return frame;
  }
  // Moves or sizes the window as a person does, through several steps, and waits until the
  // window has rested and the place has gone to the core.
  void drag(HWND frame, const std::vector<QRect>& steps) {
    auto* w = qobject_cast<qtdriver::FrameWidget*>(widget(frame));
    ASSERT_NE(w, nullptr);
    for (const QRect& step : steps) {
      w->setGeometry(step);
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->placePending(); }));
  }
  // Where the core has a window, shown on the screen.
  QRect shownPlace(HWND hwnd) const {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    QScreen* screen = QGuiApplication::primaryScreen();
    return driver->geometry().topLevel(swp.x, swp.y, swp.cx, swp.cy, screen->availableGeometry());
  }

};

TEST_F(WindowPlacesTest, AMoveGoesToTheCoreOnceTheWindowRestsAndTheWindowOpensThereAgain) {
  WPObject* work = shell_->objectFromPath("C:\\DESKTOP\\Work");
  ASSERT_NE(work, nullptr);
  HWND frame = opened(work, OPEN_CONTENTS);
  ASSERT_NE(frame, 0u);
  QWidget* w = widget(frame);
  QRect start = w->geometry();
  QRect end(start.topLeft() + QPoint(60, 30), start.size() + QSize(50, 40));
  std::uint64_t inputs = driver->inputCount();
  drag(frame, {start.translated(10, 5), start.translated(40, 20), end});
  // One input for the whole move, and the window stays where the person left it.
  EXPECT_EQ(driver->inputCount(), inputs + 1);
  EXPECT_EQ(w->geometry(), end);
  EXPECT_EQ(shownPlace(frame), end);
  // The client fills the window.
  EXPECT_EQ(widget(WinWindowFromID(frame, FID_CLIENT))->geometry(),
            QRect(QPoint(0, 0), end.size()));

  // Moved and closed at once: the close takes the move with it.
  QRect last = end.translated(-30, 45);
  w->setGeometry(last);
  QCoreApplication::processEvents();
  w->close();
  ASSERT_EQ(shell_->views().find(work, OPEN_CONTENTS), nullptr);
  frame = opened(work, OPEN_CONTENTS);
  ASSERT_NE(frame, 0u);
  EXPECT_EQ(widget(frame)->geometry(), last);

  // Open when the shell ends: at the next start it opens again, in the same place.
  shell_.reset();
  startShell();
  work = shell_->objectFromPath("C:\\DESKTOP\\Work");
  WpsView* again = shell_->views().find(work, OPEN_CONTENTS);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(again->frame)));
  EXPECT_EQ(widget(again->frame)->geometry(), last);
}

TEST_F(WindowPlacesTest, ASettingsNotebookLaysOutAgainWhenItsWindowIsSized) {
  WPObject* notes = shell_->objectFromPath("C:\\DESKTOP\\notes.txt");
  HWND frame = opened(notes, OPEN_SETTINGS);
  ASSERT_NE(frame, 0u);
  HWND book = WinWindowFromID(frame, FID_CLIENT);
  auto* notebook = widgetAs<qtdriver::NotebookWidget>(book);
  ASSERT_NE(notebook, nullptr);
  QWidget* area = notebook->pageArea();
  QWidget* page = widget(LONGFROMMR(WinSendMsg(
      book, BKM_QUERYPAGEWINDOWHWND,
      WinSendMsg(book, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_TOP, 0)), MPVOID)));
  ASSERT_NE(page, nullptr);
  QRect areaBefore = area->geometry();
  QRect tabBefore = notebook->tabRect(0);
  QPoint pageBefore = page->mapTo(area, QPoint(0, 0));
  QWidget* w = widget(frame);

  const QSize grow(120, 90);
  drag(frame, {QRect(w->geometry().topLeft(), w->size() + grow)});
  // The page area and the tabs follow the window; the page stays at the top left.
  EXPECT_EQ(notebook->size(), w->size());
  EXPECT_EQ(area->size(), areaBefore.size() + grow);
  EXPECT_EQ(notebook->tabRect(0), tabBefore.translated(grow.width(), 0));
  EXPECT_EQ(page->mapTo(area, QPoint(0, 0)), pageBefore);
  EXPECT_TRUE(page->isVisible());
  // The core's notebook takes the frame's size too.
  SWP frameSwp{}, bookSwp{};
  WinQueryWindowPos(frame, &frameSwp);
  WinQueryWindowPos(book, &bookSwp);
  EXPECT_EQ(bookSwp.cx, frameSwp.cx);
  EXPECT_EQ(bookSwp.cy, frameSwp.cy);
  saveShot(w, "settings-notebook-sized");

  // Never smaller than its pages need.
  drag(frame, {QRect(w->geometry().topLeft(), QSize(200, 150))});
  EXPECT_EQ(area->size(), notebook->pageSize());
}

TEST_F(WindowPlacesTest, ASizedWindowKeepsWhatItsClientNeedsWithinReach) {
  struct Case {
    const char* path;
    ULONG view;
    QSize size;  // what the person asks for
  };
  const Case cases[] = {{"C:\\DESKTOP\\notes.txt", OPEN_SETTINGS, QSize(450, 280)},
                        {"C:\\DESKTOP\\Work", OPEN_CONTENTS, QSize(40, 30)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HWND frame = opened(at(c.path), c.view);
    ASSERT_NE(frame, 0u);
    QWidget* w = widget(frame);
    QWidget* client = widget(WinWindowFromID(frame, FID_CLIENT));
    drag(frame, {QRect(w->geometry().topLeft(), c.size)});
    QSize least = client->minimumSizeHint();
    EXPECT_FALSE(least.isEmpty());
    EXPECT_GE(w->width(), least.width());
    EXPECT_GE(w->height(), least.height());
    EXPECT_EQ(client->size(), w->size());
  }
  // The notebook's tabs, its page arrows and the page's buttons are all within the window.
  HWND settings = shell_->views().find(at(cases[0].path), OPEN_SETTINGS)->frame;
  QWidget* w = widget(settings);
  auto* notebook = widgetAs<qtdriver::NotebookWidget>(WinWindowFromID(settings, FID_CLIENT));
  ASSERT_NE(notebook, nullptr);
  auto within = [w](QWidget* from, QRect r) {
    return w->rect().contains(QRect(from->mapTo(w, r.topLeft()), r.size()));
  };
  EXPECT_TRUE(within(notebook, notebook->tabRect(0)));
  EXPECT_TRUE(within(notebook, notebook->nextArrow()->geometry()));
  for (QPushButton* button : notebook->pageArea()->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    EXPECT_TRUE(within(button, button->rect())) << button->text().toStdString();
  }
}

TEST_F(WindowPlacesTest, TheGeneralPageShowsTheObjectsIcon) {
  WPObject* work = shell_->objectFromPath("C:\\DESKTOP\\Work");
  HWND frame = opened(work, OPEN_SETTINGS);
  ASSERT_NE(frame, 0u);
  HWND book = WinWindowFromID(frame, FID_CLIENT);
  const auto& pages = pm::Core::get().window(book)->stateAs<pm::NotebookState>()->pages;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].tab == "~General") pm::input::turnPage(book, static_cast<ULONG>(i));
  auto* icon = widgetAs<QLabel>(pm::input::findShowing(frame, WPS_ID_ICON));
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_FALSE(icon->pixmap().isNull());
  EXPECT_EQ(icon->pixmap().size() / icon->pixmap().devicePixelRatio(), QSize(32, 32));
  saveShot(widget(frame), "settings-general-page");
}

}  // namespace
}  // namespace qttest

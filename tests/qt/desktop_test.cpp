// The desktop in real windows, used as a person uses it: pop-up menus on a right click, a
// folder opened in its tree view, a settings notebook turned to its General page, a file
// dragged into a folder and deleted with the shell's confirmation.
#include "tests/qt/qt_shell_fixture.h"

#include "platform/dos/dos.h"
#include "platform/pm/notebook.h"
#include "platform/qt/container_view.h"
#include "platform/qt/notebook_widget.h"
#include "platform/som/som.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdef.h"
#include "platform/wps/wpfolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace qttest {
namespace {

namespace fs = std::filesystem;

class DesktopTest : public QtShellTest {
protected:
  DesktopTest() : QtShellTest("Target") {}

  // The folder window of a view, once it is on the screen.
  HWND shown(WPObject* object, ULONG view) {
    WpsView* v = shell_->views().find(object, view);
    if (v == nullptr) return 0;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget(v->frame)));
    return v->frame;
  }
  // The desktop's icon view, as the program opens it.
  qtdriver::ContainerView* openDesktop() {
    if (shell_->desktop()->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0) == NULLHANDLE) return nullptr;
    HWND frame = shown(shell_->desktop(), OPEN_CONTENTS);
    return frame != 0 ? records(frame) : nullptr;
  }
  qtdriver::ContainerView* records(HWND frame) {
    return qobject_cast<qtdriver::ContainerView*>(widget(WinWindowFromID(frame, FID_CLIENT)));
  }
  static PRECORDCORE recordOf(qtdriver::ContainerView* view, WPObject* object) {
    for (PRECORDCORE r : view->shownRecords())
      if (OBJECT_FROM_PREC(r) == object) return r;
    return nullptr;
  }
  static QPoint place(qtdriver::ContainerView* view, WPObject* object) {
    return view->recordRect(recordOf(view, object)).center();
  }

  // A right click on the object's record, then the items of the path in the pop-up menu
  // (submenus first), the last one chosen with Enter.
  void choose(qtdriver::ContainerView* view, WPObject* object, QStringList path) {
    chooseAt(view, place(view, object), std::move(path));
  }
  // The same at a point of the view: on its background, the menu of its folder.
  void chooseAt(qtdriver::ContainerView* view, QPoint point, QStringList path) {
    QWidget* viewport = view->currentView()->viewport();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible()) return;
      QAction* item = nullptr;
      for (QAction* a : menu->actions())
        if (a->text().remove('&') == path.front()) item = a;
      if (item == nullptr) return;  // a submenu still on its way
      path.pop_front();
      menu->setActiveAction(item);
      if (path.isEmpty()) {
        poll.stop();
        QTest::keyClick(menu, Qt::Key_Return);
      }
    });
    poll.start();
    // A right click: the button, then the context menu event the platform sends for it.
    QTest::mouseClick(viewport, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); })) << path.join("/").toStdString();
    QTest::qWait(20);
  }

};

TEST_F(DesktopTest, APersonOpensViewsAndSettingsDragsAFileIntoAFolderAndDeletesIt) {
  auto* target = dynamic_cast<WPFolder*>(at("C:\\DESKTOP\\Target"));
  WPObject* file = at("C:\\DESKTOP\\notes.txt");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(file, nullptr);
  qtdriver::ContainerView* icons = openDesktop();
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(recordOf(icons, target), nullptr);
  ASSERT_NE(recordOf(icons, file), nullptr);

  // The folder in its tree view.
  choose(icons, target, {"Open", "Tree view"});
  HWND tree = shown(target, OPEN_TREE);
  ASSERT_NE(tree, 0u);
  EXPECT_NE(qobject_cast<QTreeWidget*>(records(tree)->currentView()), nullptr);

  // The file's settings notebook, turned to its General page by its tab.
  choose(icons, file, {"Open", "Settings"});
  HWND settings = shown(file, OPEN_SETTINGS);
  ASSERT_NE(settings, 0u);
  HWND book = WinWindowFromID(settings, FID_CLIENT);
  auto* notebook = widgetAs<qtdriver::NotebookWidget>(book);
  ASSERT_NE(notebook, nullptr);
  const auto& pages = pm::Core::get().window(book)->stateAs<pm::NotebookState>()->pages;
  int general = -1;
  for (size_t i = 0; i < pages.size(); ++i)
    if (QString::fromStdString(pages[i].tab).remove('~') == "General")
      general = static_cast<int>(i);
  ASSERT_GE(general, 0);
  QTest::mouseClick(notebook, Qt::LeftButton, {}, notebook->tabRect(general).center());
  auto* title = widgetAs<QLineEdit>(pm::input::findShowing(settings, WPS_ID_TITLE));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->text(), QStringLiteral("notes.txt"));
  widget(settings)->close();  // the window's close button
  EXPECT_EQ(shell_->views().find(file, OPEN_SETTINGS), nullptr);

  // The file clicked, then dragged onto the folder: the drop moves it. The offscreen
  // platform runs no drag of its own, so the drag's events come as the platform sends them
  // to the window under the pointer.
  HWND desktopCnr = WinWindowFromID(shell_->views().find(shell_->desktop(), OPEN_CONTENTS)->frame,
                                    FID_CLIENT);
  QWidget* viewport = icons->currentView()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, place(icons, file));
  QList<PRECORDCORE> selected;  // what the view drags: the records the core has selected
  for (PRECORDCORE r : icons->shownRecords())
    if (r->flRecordAttr & CRA_SELECTED) selected.push_back(r);
  ASSERT_EQ(selected, QList<PRECORDCORE>({recordOf(icons, file)}));
  {
    QPoint over = place(icons, target);
    qtdriver::RecordDrag drag(desktopCnr, selected, DO_DEFAULT);
    std::unique_ptr<QMimeData> mime(drag.mimeData());
    QDragEnterEvent enter(over, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(over, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());  // DOR_DROP
    QDropEvent dropped(over, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(drag.finish(*driver), pm::input::Result::Done);
  }
  QTest::qWait(20);
  EXPECT_TRUE(fs::exists(c_ / "DESKTOP" / "Target" / "notes.txt"));
  EXPECT_FALSE(fs::exists(c_ / "DESKTOP" / "notes.txt"));
  EXPECT_EQ(recordOf(icons, file), nullptr);

  // Deleted from the folder's icon view, answering Yes to the shell's confirmation.
  choose(icons, target, {"Open", "Icon view"});
  HWND inside = shown(target, OPEN_CONTENTS);
  ASSERT_NE(inside, 0u);
  qtdriver::ContainerView* content = records(inside);
  ASSERT_NE(recordOf(content, file), nullptr);
  QString asked;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    answer.stop();
    asked = box->windowTitle();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("Yes")) QTest::mouseClick(b, Qt::LeftButton);
  });
  answer.start();
  choose(content, file, {"Delete..."});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.isActive(); }));
  QTest::qWait(20);
  EXPECT_EQ(asked, QStringLiteral("Confirm Delete"));
  EXPECT_FALSE(fs::exists(c_ / "DESKTOP" / "Target" / "notes.txt"));
  EXPECT_TRUE(content->shownRecords().isEmpty());
}

// Two files selected in one folder window and dragged into another folder window: the drop
// moves both, and each window shows what its folder holds.
TEST_F(DesktopTest, TwoSelectedFilesDraggedIntoAnotherFolderWindowMoveTogether) {
  fs::create_directories(c_ / "DESKTOP" / "Source");
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    std::ofstream(c_ / "DESKTOP" / "Source" / name) << name << "\n";
  auto* source = dynamic_cast<WPFolder*>(at("C:\\DESKTOP\\Source"));
  auto* target = dynamic_cast<WPFolder*>(at("C:\\DESKTOP\\Target"));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(source->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0), NULLHANDLE);
  ASSERT_NE(target->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0), NULLHANDLE);
  HWND sourceFrame = shown(source, OPEN_CONTENTS);
  HWND targetFrame = shown(target, OPEN_CONTENTS);
  ASSERT_NE(sourceFrame, 0u);
  ASSERT_NE(targetFrame, 0u);
  qtdriver::ContainerView* from = records(sourceFrame);
  qtdriver::ContainerView* into = records(targetFrame);
  WPObject* a = at("C:\\DESKTOP\\Source\\a.txt");
  WPObject* c = at("C:\\DESKTOP\\Source\\c.txt");
  ASSERT_NE(recordOf(from, a), nullptr);
  ASSERT_NE(recordOf(from, c), nullptr);

  QWidget* viewport = from->currentView()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, place(from, a));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, place(from, c));
  // Ctrl is let go before the drag; held, it would make the drag a copy.
  QTest::keyRelease(viewport->window()->windowHandle(), Qt::Key_Control);
  HWND sourceCnr = WinWindowFromID(sourceFrame, FID_CLIENT);
  QList<PRECORDCORE> selected = qtdriver::RecordDrag::selectedRecords(sourceCnr);
  ASSERT_EQ(selected.size(), 2);
  {
    qtdriver::RecordDrag drag(sourceCnr, selected, DO_DEFAULT);
    QWidget* to = into->currentView()->viewport();
    QPoint empty = to->rect().bottomRight() - QPoint(10, 10);
    std::unique_ptr<QMimeData> mime(drag.mimeData());
    QDragEnterEvent enter(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &enter);
    QDragMoveEvent move(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &move);
    EXPECT_TRUE(move.isAccepted());  // DOR_DROP
    QDropEvent dropped(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(drag.finish(*driver), pm::input::Result::Done);
  }
  QTest::qWait(20);
  for (const char* name : {"a.txt", "c.txt"}) {
    EXPECT_TRUE(fs::exists(c_ / "DESKTOP" / "Target" / name)) << name;
    EXPECT_FALSE(fs::exists(c_ / "DESKTOP" / "Source" / name)) << name;
  }
  EXPECT_TRUE(fs::exists(c_ / "DESKTOP" / "Source" / "b.txt"));
  std::vector<std::string> left, arrived;
  for (PRECORDCORE r : from->shownRecords()) left.push_back(r->pszIcon);
  for (PRECORDCORE r : into->shownRecords()) arrived.push_back(r->pszIcon);
  EXPECT_EQ(left, std::vector<std::string>({"b.txt"}));
  EXPECT_EQ(arrived, std::vector<std::string>({"a.txt", "c.txt"}));
}

// A pop-up menu put away with Escape is put away in the core too, and a click on another
// record selects that one alone.
TEST_F(DesktopTest, EscapeDismissesTheMenuAndAClickMovesTheSelection) {
  WPObject* target = at("C:\\DESKTOP\\Target");
  WPObject* file = at("C:\\DESKTOP\\notes.txt");
  qtdriver::ContainerView* icons = openDesktop();
  ASSERT_NE(icons, nullptr);
  QWidget* viewport = icons->currentView()->viewport();

  auto showingMenus = [] {
    int n = 0;
    for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w != 0; w = WinQueryWindow(w, QW_NEXT))
      if (pm::Core::get().window(w)->kind == pm::WindowKind::Menu && WinIsWindowVisible(w)) ++n;
    return n;
  };
  int shownWhileUp = -1;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr) return;
    poll.stop();
    shownWhileUp = showingMenus();
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  poll.start();
  QPoint point = place(icons, file);
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
  QApplication::sendEvent(viewport, &event);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }));
  QTest::qWait(20);
  EXPECT_EQ(shownWhileUp, 1);
  EXPECT_EQ(showingMenus(), 0);

  QTest::mouseClick(viewport, Qt::LeftButton, {}, place(icons, file));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, place(icons, target));
  EXPECT_TRUE(recordOf(icons, file)->flRecordAttr & CRA_SELECTED);
  EXPECT_TRUE(recordOf(icons, target)->flRecordAttr & CRA_SELECTED);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, place(icons, target));
  EXPECT_FALSE(recordOf(icons, file)->flRecordAttr & CRA_SELECTED);
  EXPECT_TRUE(recordOf(icons, target)->flRecordAttr & CRA_SELECTED);
  EXPECT_EQ(icons->currentView()->selectionModel()->selectedIndexes().size(), 1);
}

// A minimised desktop comes back restored and in front: from Show desktop in another folder
// window's menu, from Open on the desktop object's menu in C:\, and when a later start of
// the program asks for it while the desktop is still the active window.
TEST_F(DesktopTest, AMinimisedDesktopComesBackRestoredWhereverItIsAskedFor) {
  ASSERT_NE(openDesktop(), nullptr);
  HWND desktop = shell_->views().find(shell_->desktop(), OPEN_CONTENTS)->frame;
  QWidget* window = widget(desktop);
  auto minimise = [&] {
    window->showMinimized();
    return QTest::qWaitFor([&] { return window->isMinimized(); });
  };
  auto restored = [&] { return QTest::qWaitFor([&] { return !window->isMinimized(); }); };

  auto* target = dynamic_cast<WPFolder*>(at("C:\\DESKTOP\\Target"));
  ASSERT_NE(target->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0), NULLHANDLE);
  qtdriver::ContainerView* folder = records(shown(target, OPEN_CONTENTS));
  ASSERT_NE(folder, nullptr);
  ASSERT_TRUE(minimise());
  QWidget* background = folder->currentView()->viewport();
  chooseAt(folder, background->rect().bottomRight() - QPoint(4, 4), {"Show desktop"});
  EXPECT_TRUE(restored());
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), desktop);

  ASSERT_TRUE(minimise());
  shell_->showDesktop();
  EXPECT_TRUE(restored());

  auto* root = dynamic_cast<WPFolder*>(at("C:\\"));
  ASSERT_NE(root->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0), NULLHANDLE);
  qtdriver::ContainerView* drive = records(shown(root, OPEN_CONTENTS));
  ASSERT_NE(drive, nullptr);
  ASSERT_TRUE(minimise());
  choose(drive, shell_->desktop(), {"Open", "Icon view"});
  EXPECT_TRUE(restored());
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), desktop);
}

}  // namespace
}  // namespace qttest

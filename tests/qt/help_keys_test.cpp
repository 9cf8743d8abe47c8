// The desktop's help and keys in real windows: F1 opens the help window on the selected
// object's panel with its library's contents beside it (every heading whole; Escape closes
// the window), F2 puts an editor over the title, Delete asks and deletes, Shift+F10 and the
// menu key open the menu at the selection, the details view shows its columns, a long title
// shows whole as a tool tip, and a modal dialog starts in its first field.
#include "tests/qt/qt_shell_fixture.h"

#include "platform/dos/dos.h"
#include "platform/pm/container.h"
#include "platform/qt/container_view.h"
#include "platform/qt/help_window.h"
#include "platform/som/som.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpfolder.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace qttest {
namespace {

namespace fs = std::filesystem;

// The tests share one pattern: open() shows a folder and remembers its container, click() selects
// a record and gives the view the keyboard, and then a key goes to currentView(). Keys are sent
// only after a click, because what they act on is the selection.
class HelpKeysTest : public QtShellTest {
protected:
  HelpKeysTest() : QtShellTest("Work") {}

  // A view of the folder on the screen, and its records.
  qtdriver::ContainerView* open(WPFolder* folder, ULONG view) {
    // Gives nullptr when no frame came or it was not exposed in time, leaving container_ as it
    // was; callers therefore assert on the result before using either.
    HWND frame = folder->wpOpen(NULLHANDLE, view, 0);
    if (frame == NULLHANDLE || !QTest::qWaitForWindowExposed(widget(frame))) return nullptr;
    container_ = WinWindowFromID(frame, FID_CLIENT);
    return qobject_cast<qtdriver::ContainerView*>(widget(container_));
  }
  // Matches by object identity, not by title, so it still finds a record after a rename. It gives
  // nullptr for an object the view does not show, and click() passes that on unchecked, so click
  // only what is on display.
  static PRECORDCORE recordOf(qtdriver::ContainerView* view, WPObject* object) {
    for (PRECORDCORE r : view->shownRecords())
      if (OBJECT_FROM_PREC(r) == object) return r;
    return nullptr;
  }
  // A click on the object's record, which gives the view the keyboard.
  void click(qtdriver::ContainerView* view, WPObject* object) {
    // The click goes to the viewport, not to the view around it, because recordRect() is in
    // viewport coordinates.
    QTest::mouseClick(view->currentView()->viewport(), Qt::LeftButton, {},
                      view->recordRect(recordOf(view, object)).center());
  }
  // Presses the key in the view, answering the message box it brings with the button.
  QString pressAnswering(qtdriver::ContainerView* view, Qt::Key key, const QString& button) {
    QString asked;
    // Declared after the string its handler writes to, so the timer is destroyed first and cannot
    // fire into a dead variable.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // Stopping comes before the click: it keeps a further tick from answering twice, and the
      // stopped timer is also the sign, awaited below, that a box was met.
      answer.stop();
      // The text is copied while the box is still up, since the click that follows dismisses it.
      asked = box->text();
      // Labels are compared exactly, so the caller must pass the button's text just as the box
      // holds it.
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) QTest::mouseClick(b, Qt::LeftButton);
    });
    // Started before the key is pressed, because a modal box may run its own event loop inside
    // keyClick(); the timer still ticks there and can answer it.
    answer.start();
    QTest::keyClick(view->currentView(), key);
    // Also covers a box that comes up after keyClick() returned. If none comes, this expectation
    // fails and the returned text stays empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.isActive(); }));
    return asked;
  }
  // Presses the key in the view and, once the menu it opens is up, notes where it stands and
  // what it offers, then puts it away with Escape.
  struct ShownMenu {
    QPoint at;
    QStringList items;
  };
  // Works like pressAnswering(), with a polling timer that runs while the menu holds the event
  // loop, but watches for a popup rather than a modal widget.
  ShownMenu menuOfKey(qtdriver::ContainerView* view, Qt::Key key, Qt::KeyboardModifiers shifts) {
    ShownMenu shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible()) return;
      poll.stop();
      // A popup is a top-level window, so its geometry is in screen coordinates and can be
      // compared with a mapToGlobal() point.
      shown.at = menu->geometry().topLeft();
      // Mnemonic marks are removed from a copy of the text, so "&Help" would be noted as "Help"
      // and the action itself stays unchanged.
      for (QAction* a : menu->actions()) shown.items.push_back(a->text().remove('&'));
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll.start();
    QTest::keyClick(view->currentView(), key, shifts);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }));
    // Lets the event loop run what closing the menu left queued before the caller presses another
    // key.
    QTest::qWait(20);
    return shown;
  }

  // The container of the view opened last. Tests reach the rename editor through it as a child
  // window, and the frame as its parent.
  HWND container_ = 0;
};

TEST_F(HelpKeysTest, F1ShowsTheSelectedObjectsPanelWithTheContentsOfItsLibrary) {
  qtdriver::ContainerView* icons = open(shell_->desktop(), OPEN_CONTENTS);
  ASSERT_NE(icons, nullptr);
  click(icons, at("C:\\DESKTOP\\notes.txt"));
  QTest::keyClick(icons->currentView(), Qt::Key_F1);
  // Nothing waits between the key and this line, so the help window has to be up by the time the
  // key press has been handled.
  auto* help = qobject_cast<qtdriver::HelpWindow*>(driver->helpWindow());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->title(), QStringLiteral("Data file - PMWP.HLP"));
  EXPECT_TRUE(help->text().contains(QStringLiteral("A data file is a plain file")));

  // The contents: every panel of the library, the one shown current; a click shows another.
  QListWidget* contents = help->contents();
  ASSERT_TRUE(contents->isVisible());
  QStringList headings;
  for (int i = 0; i < contents->count(); ++i) headings.push_back(contents->item(i)->text());
  EXPECT_EQ(headings, QStringList({"Object", "Abstract object", "Shadow", "File system object",
                                   "Data file", "Folder", "Keys", "Using help"}));
  EXPECT_EQ(contents->currentItem()->text(), QStringLiteral("Data file"));
  QListWidgetItem* keys = contents->item(headings.indexOf("Keys"));
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                    contents->visualItemRect(keys).center());
  EXPECT_EQ(help->title(), QStringLiteral("Keys - PMWP.HLP"));
  EXPECT_TRUE(help->text().contains(QStringLiteral("F2 renames the selected object")));
  saveShot(help, "help_window");
}

TEST_F(HelpKeysTest, TheHelpWindowShowsEveryHeadingWholeAndEscapeClosesIt) {
  // A panel built by hand and given straight to the driver, so that one heading can be far longer
  // than the other whatever the real libraries contain.
  pm::HelpPanel panel{1, "GUIDE.HLP", "Start", "", {}};
  panel.contents = {{1, "Start", ""},
                    {2, "Putting the methods of a class in the order of its release", ""}};
  driver->helpPanel(panel);
  auto* help = qobject_cast<qtdriver::HelpWindow*>(driver->helpWindow());
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QListWidget* contents = help->contents();
  // A heading shows whole when the width its item asks for fits the viewport, which leaves out the
  // list's frame and any scroll bar.
  for (int i = 0; i < contents->count(); ++i)
    EXPECT_LE(contents->sizeHintForIndex(contents->model()->index(i, 0)).width(),
              contents->viewport()->width())
        << contents->item(i)->text().toStdString();
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpKeysTest, F2PutsAnEditorOverTheTitleThatEnterTakesAndEscapeKeeps) {
  qtdriver::ContainerView* icons = open(shell_->desktop(), OPEN_CONTENTS);
  ASSERT_NE(icons, nullptr);
  WPObject* notes = at("C:\\DESKTOP\\notes.txt");
  click(icons, notes);
  QTest::keyClick(icons->currentView(), Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(widget(WinWindowFromID(container_, CID_CNREDIT)));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->hasFocus());
  // The whole title starts selected, so typing "memo.txt" below replaces "notes.txt" instead of
  // being added to it.
  EXPECT_EQ(editor->selectedText(), QStringLiteral("notes.txt"));
  EXPECT_TRUE(icons->recordRect(recordOf(icons, notes)).intersects(editor->geometry()));
  saveShot(widget(WinQueryWindow(container_, QW_PARENT)), "rename_in_place");

  QTest::keyClicks(editor, "memo.txt");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::qWait(20);
  EXPECT_STREQ(notes->wpQueryTitle(), "memo.txt");
  EXPECT_TRUE(fs::exists(c_ / "DESKTOP" / "memo.txt"));
  // The editor window is gone once the edit ends, so the second round must look it up again rather
  // than reuse the pointer.
  EXPECT_EQ(WinWindowFromID(container_, CID_CNREDIT), NULLHANDLE);
  EXPECT_TRUE(icons->currentView()->hasFocus());

  click(icons, notes);
  QTest::keyClick(icons->currentView(), Qt::Key_F2);
  editor = qobject_cast<QLineEdit*>(widget(WinWindowFromID(container_, CID_CNREDIT)));
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "other.txt");
  QTest::keyClick(editor, Qt::Key_Escape);
  QTest::qWait(20);
  // Escape drops "other.txt", so the title is still the one that Enter took in the first round.
  EXPECT_STREQ(notes->wpQueryTitle(), "memo.txt");
  EXPECT_EQ(WinWindowFromID(container_, CID_CNREDIT), NULLHANDLE);
}

TEST_F(HelpKeysTest, DeleteAsksAndDeletesTheSelectedObject) {
  qtdriver::ContainerView* icons = open(shell_->desktop(), OPEN_CONTENTS);
  ASSERT_NE(icons, nullptr);
  WPObject* work = at("C:\\DESKTOP\\Work");
  click(icons, work);
  // "No" is tried first because the folder must survive it for the "Yes" round to have something
  // to delete.
  EXPECT_TRUE(pressAnswering(icons, Qt::Key_Delete, QStringLiteral("No")).contains("\"Work\""));
  EXPECT_TRUE(fs::exists(c_ / "DESKTOP" / "Work"));
  click(icons, work);
  pressAnswering(icons, Qt::Key_Delete, QStringLiteral("Yes"));
  QTest::qWait(20);
  EXPECT_FALSE(fs::exists(c_ / "DESKTOP" / "Work"));
}

TEST_F(HelpKeysTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheSelectedObject) {
  qtdriver::ContainerView* icons = open(shell_->desktop(), OPEN_CONTENTS);
  ASSERT_NE(icons, nullptr);
  WPObject* notes = at("C:\\DESKTOP\\notes.txt");
  click(icons, notes);
  QPoint record = icons->currentView()->viewport()->mapToGlobal(
      icons->recordRect(recordOf(icons, notes)).center());
  for (bool menuKey : {false, true}) {
    SCOPED_TRACE(menuKey ? "menu key" : "Shift+F10");
    // Moves the pointer away from the record, so a menu placed at the pointer instead of at the
    // selection would fail the distance check.
    QCursor::setPos(0, 0);
    ShownMenu menu = menuKey ? menuOfKey(icons, Qt::Key_Menu, Qt::NoModifier)
                             : menuOfKey(icons, Qt::Key_F10, Qt::ShiftModifier);
    // Manhattan length adds both offsets: a menu 3 right and 1 down of the record's centre gives 4
    // and passes, 3 and 2 gives 5 and fails.
    EXPECT_LE((menu.at - record).manhattanLength(), 4);
    EXPECT_TRUE(menu.items.contains("Help"));
    EXPECT_FALSE(menu.items.contains("Find..."));  // the data file's menu, not the desktop's
  }
}

TEST_F(HelpKeysTest, TheDetailsViewShowsItsColumnsAtTheirWidths) {
  qtdriver::ContainerView* details = open(shell_->desktop(), OPEN_DETAILS);
  ASSERT_NE(details, nullptr);
  auto* tree = qobject_cast<QTreeWidget*>(details->currentView());
  ASSERT_NE(tree, nullptr);
  QStringList headings;
  for (int i = 0; i < tree->columnCount(); ++i) headings.push_back(tree->headerItem()->text(i));
  EXPECT_EQ(headings, QStringList({"Icon", "Title", "Class", "Size", "Date", "Time",
                                   "Attributes"}));
  // Stops before the last column, so with the seven headings above, columns 0 to 5 are measured
  // and "Attributes" is not.
  for (int i = 0; i + 1 < tree->columnCount(); ++i)
    EXPECT_GE(tree->header()->sectionSize(i), 30) << headings[i].toStdString();
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(1) == QStringLiteral("notes.txt")) row = tree->topLevelItem(i);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->icon(0).isNull());
  EXPECT_EQ(row->text(2), QStringLiteral("WPDataFile"));
  EXPECT_EQ(row->text(3), QStringLiteral("7"));
  EXPECT_EQ(row->textAlignment(3) & Qt::AlignRight, Qt::AlignRight);
  // Parsing yields an invalid date or time when the text does not fit the pattern, so these two
  // lines check the format without depending on when the file was written.
  EXPECT_TRUE(QDate::fromString(row->text(4), QStringLiteral("yyyy-MM-dd")).isValid());
  EXPECT_TRUE(QTime::fromString(row->text(5), QStringLiteral("hh:mm:ss")).isValid());
  saveShot(widget(WinQueryWindow(container_, QW_PARENT)), "details_view");
}

TEST_F(HelpKeysTest, AnIconViewShowsALongTitleWholeAsAToolTip) {
  const std::string longTitle = "Minutes of the meeting about the budget of next year.txt";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before at() looks for it.
  std::ofstream(c_ / "DESKTOP" / longTitle) << "\n";
  WPObject* minutes = at(("C:\\DESKTOP\\" + longTitle).c_str());
  ASSERT_NE(minutes, nullptr);
  qtdriver::ContainerView* icons = open(shell_->desktop(), OPEN_CONTENTS);
  ASSERT_NE(icons, nullptr);
  QWidget* viewport = icons->currentView()->viewport();
  // The tool tip that the pointer resting on the record brings, once no other one shows.
  auto tipAt = [&](WPObject* object) {
    // A tip left from an earlier call would be mistaken for this one's, and hiding can take effect
    // late, hence the wait.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QPoint at = icons->recordRect(recordOf(icons, object)).center();
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    // sendEvent() delivers at once, so whether a tip shows can be read on the next line. An empty
    // result means that the record brought none.
    QApplication::sendEvent(viewport, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tipAt(minutes), QString::fromStdString(longTitle));
  // A short title brings no tip.
  EXPECT_EQ(tipAt(at("C:\\DESKTOP\\Work")), QString());
}

TEST_F(HelpKeysTest, AModalDialogStartsWithTheKeyboardInItsFirstField) {
  bool focused = false;
  // Queued before WinDlgBox(), which does not return until the dialog is dismissed; the checks
  // have to run from inside its event loop.
  later([&] {
    HWND modal = WinQueryActiveWindow(HWND_DESKTOP);
    auto* entry = qobject_cast<QLineEdit*>(widget(WinWindowFromID(modal, 101)));
    focused = QTest::qWaitFor([&] { return entry != nullptr && entry->hasFocus(); });
    // Escape is sent whether or not the focus arrived, so that a failed check does not leave the
    // dialog waiting; the result is judged after WinDlgBox() returns.
    later([&] { pm::input::escape(); });
  });
  WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kFormDialog, nullptr);
  EXPECT_TRUE(focused);
}

}  // namespace
}  // namespace qttest

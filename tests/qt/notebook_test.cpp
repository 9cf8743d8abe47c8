// The settings notebook on the screen: tabs at the right, pages created when first turned
// to, the page arrows, the status line, and a picture of it.
#include "tests/qt/qt_test_support.h"

#include "platform/qt/notebook_widget.h"

#include <QLineEdit>

namespace qttest {
namespace {

using Events = std::vector<std::string>;

class NotebookTest : public QtDriverTest {
protected:
  // Pages 201 (major "Compiler ~Options"), 202 (minor), 203 (major "~Include"), inserted from
  // the last to the first with BKA_FIRST, as the settings pages are.
  void SetUp() override {
    QtDriverTest::SetUp();
    dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kNotebookDialog,
                     nullptr);
    book = WinWindowFromID(dlg, 301);
    struct Page {
      USHORT style;
      const char* tab;
      const char* status;
    };
    const Page pages[] = {
        {BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, "Compiler ~Options",
         "Compiler Options -- Page 1 of 2"},
        {BKA_MINOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, nullptr,
         "Compiler Options -- Page 2 of 2"},
        {BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, "~Include",
         "Include Section -- Page 1 of 1"},
    };
    for (int i = 2; i >= 0; --i) {
      ULONG id = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(0),
                                       MPFROM2SHORT(pages[i].style, BKA_FIRST)));
      BOOKPAGEDIALOG lazy{sizeof(BOOKPAGEDIALOG), &RecordingDlgProc, module,
                          static_cast<ULONG>(201 + i), nullptr};
      WinSendMsg(book, BKM_SETPAGEDIALOG, MPFROMLONG(id), MPFROMP(&lazy));
      if (pages[i].tab != nullptr)
        WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(pages[i].tab));
      WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(pages[i].status));
      ids[i] = id;
    }
    WinShowWindow(dlg, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(dlg)));
    notebook = qobject_cast<qtdriver::NotebookWidget*>(widget(book));
    ASSERT_NE(notebook, nullptr);
  }
  HWND page(int i) const {
    return LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(ids[i]), MPVOID));
  }

  HWND dlg = 0;
  HWND book = 0;
  ULONG ids[3] = {};
  qtdriver::NotebookWidget* notebook = nullptr;
};

TEST_F(NotebookTest, TabsAndArrowsTurnPagesThatAreCreatedWhenFirstShown) {
  EXPECT_EQ(takeEvents(), Events({"initdlg 300", "initdlg 201"}));
  EXPECT_EQ(page(1), 0u);
  EXPECT_EQ(notebook->statusText(), QStringLiteral("Compiler Options -- Page 1 of 2"));
  // Major tabs at the right edge of the page; the minor page has none.
  QRect first = notebook->tabRect(0);
  QRect third = notebook->tabRect(2);
  EXPECT_TRUE(notebook->tabRect(1).isNull());
  EXPECT_GT(first.left(), notebook->pageArea()->geometry().right());
  EXPECT_GT(third.top(), first.top());
  EXPECT_EQ(first.left(), third.left());
  EXPECT_FALSE(notebook->previousArrow()->isEnabled());

  QTest::mouseClick(notebook, Qt::LeftButton, {}, third.center());
  EXPECT_EQ(takeEvents(), Events({"control 301 134", "initdlg 203", "control 301 130"}));
  EXPECT_EQ(page(1), 0u);  // never shown, never made
  EXPECT_EQ(notebook->statusText(), QStringLiteral("Include Section -- Page 1 of 1"));
  EXPECT_TRUE(widget(page(2))->isVisible());
  EXPECT_FALSE(widget(page(0))->isVisible());

  QTest::mouseClick(notebook->previousArrow(), Qt::LeftButton);
  EXPECT_EQ(takeEvents(), Events({"control 301 134", "initdlg 202", "control 301 130"}));
  EXPECT_EQ(notebook->statusText(), QStringLiteral("Compiler Options -- Page 2 of 2"));
  QTest::mouseClick(notebook->nextArrow(), Qt::LeftButton);
  EXPECT_EQ(takeEvents(), Events({"control 301 134", "control 301 130"}));
  // Alt and a tab's mnemonic letter, Alt+Page Up and Alt+Page Down turn pages too.
  struct Case {
    int key;
    const char* status;
  };
  const Case keys[] = {{Qt::Key_O, "Compiler Options -- Page 1 of 2"},
                       {Qt::Key_PageDown, "Compiler Options -- Page 2 of 2"},
                       {Qt::Key_I, "Include Section -- Page 1 of 1"},
                       {Qt::Key_PageUp, "Compiler Options -- Page 2 of 2"}};
  for (const Case& c : keys) {
    QTest::keyClick(widget(dlg), static_cast<Qt::Key>(c.key), Qt::AltModifier);
    EXPECT_EQ(notebook->statusText(), QString::fromLatin1(c.status)) << c.status;
  }
}

TEST_F(NotebookTest, APageIsLaidOutInThePageAreaFromItsTemplate) {
  QWidget* area = notebook->pageArea();
  const qtdriver::Geometry& g = driver->geometry();
  EXPECT_EQ(area->size(), g.dialogSize(290, 165));
  // The Help button at 6, 0 stands at the bottom left of the page area.
  QWidget* help = widget(WinWindowFromID(page(0), 999));
  QPoint bottomLeft = help->mapTo(area, QPoint(0, help->height()));
  EXPECT_NEAR(bottomLeft.x(), 6 * g.unitX(), 1);
  EXPECT_NEAR(bottomLeft.y(), area->height(), 1);
  // The window is big enough for the page, the binding and the tabs.
  EXPECT_GE(notebook->width(), notebook->sizeHint().width());
  EXPECT_GE(notebook->height(), notebook->sizeHint().height());
  EXPECT_TRUE(widget(dlg)->rect().contains(notebook->geometry()));
}

TEST_F(NotebookTest, TypingOnAPageThenTurningStoresTheText) {
  auto* entry = qobject_cast<QLineEdit*>(widget(WinWindowFromID(page(0), 1)));
  QTest::mouseClick(entry, Qt::LeftButton);
  QTest::keyClicks(entry, "C:\\SOM");
  takeEvents();
  QTest::mouseClick(notebook, Qt::LeftButton, {}, notebook->tabRect(2).center());
  Events got = takeEvents();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "control 1 2 text=C:\\SOM");
}

TEST_F(NotebookTest, Screenshot) {
  saveShot(widget(dlg), "settings-notebook");
}

}  // namespace
}  // namespace qttest

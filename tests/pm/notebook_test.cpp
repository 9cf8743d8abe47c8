// The settings notebook: page order, lazy pages, WM_ACTIVATE on turning, status lines and
// tabs, style bits, deleting a tab's pages or all of them, and the pages destroyed with the
// notebook.
#include "tests/pm/pm_test_support.h"

#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

// The dialog is loaded hidden, so pages can be inserted and queried before a page window exists.
// Once show has brought it up, pages are created as they are turned to, and their procedure
// records initdlg, activate and destroy beside the notebook's own notifications to the dialog. The
// ids array follows the notebook's order, ids[0] being page 201.
class NotebookTest : public PmTest {
protected:
  // A hidden settings dialog whose notebook gets lazy pages 201, 202, 203 in that order,
  // inserted from the last to the first with BKA_FIRST.
  void SetUp() override {
    PmTest::SetUp();
    // The fixture's open would show the dialog at once, and with it the first page.
    dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kNotebookDialog,
                     nullptr);
    book = WinWindowFromID(dlg, 301);
    // Page 202 is a minor page under the major tab of 201, and 203 starts a second major tab. The
    // tests on BKA_MAJOR and BKA_TAB depend on this grouping.
    const USHORT styles[] = {BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE,
                             BKA_MINOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE,
                             BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE};
    for (int page = 2; page >= 0; --page) {
      ULONG id = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(0),
                                       MPFROM2SHORT(styles[page], BKA_FIRST)));
      BOOKPAGEDIALOG lazy{sizeof(BOOKPAGEDIALOG), &RecordingDlgProc, module,
                          static_cast<ULONG>(201 + page), &param};
      WinSendMsg(book, BKM_SETPAGEDIALOG, MPFROMLONG(id), MPFROMP(&lazy));
      std::string status = "Page " + std::to_string(page + 1) + " of 3";
      WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(status.c_str()));
      ids[page] = id;
    }
    takeEvents();
  }
  void show() {
    WinShowWindow(dlg, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
  }

  // Its address matters, not its value: it is the creation parameter of the lazy pages, compared
  // later with lastCreateParam.
  int param = 0;
  HWND dlg = 0;
  HWND book = 0;
  ULONG ids[3] = {};
};

TEST_F(NotebookTest, BkaFirstInsertionGivesTheReverseOfTheInsertionOrder) {
  ULONG first = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(0), MPFROM2SHORT(BKA_FIRST, 0)));
  EXPECT_EQ(first, ids[0]);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(ids[0]), MPFROM2SHORT(BKA_NEXT, 0))), ids[1]);
  // With BKA_MAJOR the step to the next page passes over the minor page 202.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(ids[0]), MPFROM2SHORT(BKA_NEXT, BKA_MAJOR))), ids[2]);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(0), MPFROM2SHORT(BKA_LAST, 0))), ids[2]);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPFROMLONG(0), MPFROMSHORT(BKA_END))), 3u);
  // The style set for page 202 comes back whole: BKA_AUTOPAGESIZE 0x100, BKA_MINOR 0x80 and
  // BKA_STATUSTEXTON 0x01.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(book, BKM_QUERYPAGESTYLE, MPFROMLONG(ids[1]), MPVOID)), 0x181);
  ULONG last = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(0), MPFROM2SHORT(BKA_MAJOR, BKA_LAST)));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(0), MPFROM2SHORT(BKA_LAST, 0))), last);
}

TEST_F(NotebookTest, PagesAreCreatedWhenFirstShownAndActivatedOnEachTurn) {
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(ids[0]), MPVOID)), 0u);
  show();  // opens on the first page
  EXPECT_EQ(takeEvents(), Events({"initdlg 201", "activate 201 1"}));
  EXPECT_EQ(lastCreateParam(), &param);

  pm::input::turnPage(book, 2);
  // BKN_PAGESELECTEDPENDING (134) and BKN_PAGESELECTED (130) go to the notebook's owner.
  EXPECT_EQ(takeEvents(), Events({"control 301 134", "activate 201 0", "initdlg 203",
                                  "activate 203 1", "control 301 130"}));
  pm::input::turnPage(book, 0);
  // Page 201 kept its window, so it is activated again without a second initdlg.
  EXPECT_EQ(takeEvents(), Events({"control 301 134", "activate 203 0", "activate 201 1",
                                  "control 301 130"}));
  // Turning to the page already shown sends nothing, not even the pending notification.
  pm::input::turnPage(book, 0);
  EXPECT_EQ(takeEvents(), Events{});
  EXPECT_EQ(pm::input::turnPage(book, 3), pm::input::Result::NoItem);

  // Page 202 was never shown: closing destroys the two others only.
  WinDestroyWindow(dlg);
  EXPECT_EQ(takeEvents(), Events({"destroy 300", "destroy 201", "destroy 203"}));
}

TEST_F(NotebookTest, TurningAwayLetsTheFocusedFieldStoreItsText) {
  show();
  HWND page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(ids[0]), MPVOID));
  pm::input::type(WinWindowFromID(page, 1), "typed");
  // Drops the events of typing, so the record begins with the turn.
  takeEvents();
  pm::input::turnPage(book, 1);
  // The entry field's EN_KILLFOCUS (2) comes before anything else, while its page is still active
  // and can read the text.
  EXPECT_EQ(takeEvents(), Events({"control 1 2", "control 301 134", "activate 201 0",
                                  "initdlg 202", "activate 202 1", "control 301 130"}));
}

TEST_F(NotebookTest, StatusLinesTabsAndStyleBits) {
  char text[64];
  BOOKTEXT query{text, sizeof text};
  // The answer is the length of the text without its terminating zero, 11 for "Page 3 of 3".
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYSTATUSLINETEXT, MPFROMLONG(ids[2]), MPFROMP(&query))), 11u);
  EXPECT_STREQ(text, "Page 3 of 3");
  WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(ids[0]), MPFROMP("Compiler ~Options"));
  WinSendMsg(book, BKM_QUERYTABTEXT, MPFROMLONG(ids[0]), MPFROMP(&query));
  EXPECT_STREQ(text, "Compiler ~Options");

  // The low 16 bits replaced by exactly BKS_SPIRALBIND | BKS_STATUSTEXTCENTER.
  ULONG style = WinQueryWindowULong(book, QWL_STYLE);
  // If the low bits were already 0, the check below could not show that old style bits are
  // removed.
  ASSERT_NE(style & 0xffff, 0u);
  EXPECT_TRUE(WinSetWindowULong(book, QWL_STYLE, (style & 0xffff0000) | BKS_SPIRALBIND | BKS_STATUSTEXTCENTER));
  EXPECT_EQ(WinQueryWindowULong(book, QWL_STYLE), (style & 0xffff0000) | 0x2400);
  // WS_VISIBLE lies in the upper 16 bits, which the replacement carries over.
  EXPECT_TRUE(WinQueryWindowULong(book, QWL_STYLE) & WS_VISIBLE);
}

TEST_F(NotebookTest, DeletingTheShownPageShowsTheNextOne) {
  show();
  takeEvents();
  EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(ids[0]), MPFROMSHORT(BKA_SINGLE))));
  // The page's window goes before the owner hears BKN_PAGEDELETED (133), and only then is page 202
  // created. Unlike a turn, this sends no pending or selected notification.
  EXPECT_EQ(takeEvents(), Events({"destroy 201", "control 301 133", "initdlg 202", "activate 202 1"}));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(0), MPFROM2SHORT(BKA_TOP, 0))), ids[1]);
}

TEST_F(NotebookTest, DeletingByTabOrAllAndPageData) {
  auto deletePages = [this](ULONG id, USHORT how) {
    return SHORT1FROMMR(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(id), MPFROMSHORT(how)));
  };
  auto pageCount = [this] {
    return LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPFROMLONG(0), MPFROMSHORT(BKA_END)));
  };
  EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(book, BKM_SETPAGEDATA, MPFROMLONG(ids[2]), MPFROMLONG(42))));
  // No page has the id 99, so storing data for it fails.
  EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(book, BKM_SETPAGEDATA, MPFROMLONG(99), MPFROMLONG(1))));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEDATA, MPFROMLONG(ids[2]), MPVOID)), 42u);

  // The major tab's group: its page and the minor page after it, up to the next major tab.
  EXPECT_TRUE(deletePages(ids[0], BKA_TAB));
  // Each deleted page gives one notification. No destroy appears because the dialog was never
  // shown and these pages never had windows.
  EXPECT_EQ(takeEvents(), Events({"control 301 133", "control 301 133"}));  // BKN_PAGEDELETED
  EXPECT_EQ(pageCount(), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(0), MPFROM2SHORT(BKA_FIRST, 0))), ids[2]);
  // The page went with its group, so its id no longer names anything to delete.
  EXPECT_FALSE(deletePages(ids[0], BKA_TAB));
  // BKA_ALL works without a page, hence the id 0.
  EXPECT_TRUE(deletePages(0, BKA_ALL));
  EXPECT_EQ(pageCount(), 0u);
}

}  // namespace
}  // namespace pmtest

// Containers on the screen: the tree view in the sort function's order, expanding and
// opening records, the pop-up menu of a record, and a picture of a folder in tree view.
#include "tests/qt/qt_test_support.h"

#include "platform/qt/container_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <cstring>

namespace qttest {
namespace {

using Events = std::vector<std::string>;

// strcmp compares bytes, so the order depends on upper and lower case.
SHORT byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(std::strcmp(a->pszIcon, b->pszIcon));
}

// The procedure that the frame had before SetUp subclassed it. It is global because
// RecordingFrameProc is a plain function without access to the fixture; each SetUp sets it again.
PFNWP frameProc = nullptr;

// The frame's procedure: records the container's notifications and pops up a menu on
// CN_CONTEXTMENU.
MRESULT RecordingFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL) {
    // The notification code sits in the high short of mp1, the control's id in the low one.
    USHORT code = SHORT2FROMMP(mp1);
    // Focus changes are left out of the record because the tests compare whole event lists, and
    // these would turn up between the expected entries.
    if (code == CN_SETFOCUS || code == CN_KILLFOCUS) return nullptr;
    events().push_back("control " + std::to_string(code));
    if (code == CN_CONTEXTMENU) {
      HWND menu = WinCreateWindow(hwnd, WC_MENU, "", 0, 0, 0, 0, 0, hwnd, HWND_TOP, 1000,
                                  nullptr, nullptr);
      struct Item {
        USHORT id;
        const char* text;
        USHORT style;
        USHORT attribute;
      };
      // The items cover a plain entry, a separator, a checked entry and a disabled one. The tilde
      // marks the letter that follows as the mnemonic.
      const Item items[] = {{1, "Com~pile", MIS_TEXT, 0},
                            {0, nullptr, MIS_SEPARATOR, 0},
                            {3, "Help for ~SOM Classes", MIS_TEXT, MIA_CHECKED},
                            {4, "~Lock", MIS_TEXT, MIA_DISABLED}};
      for (const Item& i : items) {
        MENUITEM item{};
        // Each item is appended, so the menu has the order of the array.
        item.iPosition = MIT_END;
        item.afStyle = i.style;
        item.afAttribute = i.attribute;
        item.id = i.id;
        WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(i.text));
      }
      // The choice does not come back from this call but arrives at the same frame as WM_COMMAND,
      // which is recorded below.
      WinPopupMenu(HWND_DESKTOP, hwnd, menu, 0, 0, 0, PU_NONE);
    }
    return nullptr;
  }
  if (msg == WM_COMMAND) {
    events().push_back("command " + std::to_string(SHORT1FROMMP(mp1)));
    return nullptr;
  }
  return frameProc(hwnd, msg, mp1, mp2);
}

class ContainerTest : public QtDriverTest {
protected:
  void SetUp() override {
    QtDriverTest::SetUp();
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_SHELLPOSITION;
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, "Class Tree - Tree View",
                               0, 0, 0, &cnr);
    // From here on the frame's messages go through RecordingFrameProc, which passes on what it
    // does not handle to the procedure saved here.
    frameProc = WinSubclassWindow(frame, &RecordingFrameProc);
    CNRINFO info{};
    info.flWindowAttr = CV_TREE | CV_ICON;
    info.pSortRecord = reinterpret_cast<PVOID>(&byTitle);
    // The sort function is in place before the first insertion, so each record is sorted as it
    // goes in. The records below are deliberately not given in title order.
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PSORTRECORD));
    somObject = insert("SOMObject", nullptr);
    wpObject = insert("WPObject", somObject);
    insert("SOMClass", somObject);
    insert("WPFileSystem", wpObject);
    insert("WPAbstract", wpObject);
    WinShowWindow(frame, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
    view = qobject_cast<qtdriver::ContainerView*>(widget(cnr));
    ASSERT_NE(view, nullptr);
    // Drops whatever the set-up recorded, so each test starts with an empty list.
    takeEvents();
  }
  // The record keeps the caller's pointer and no copy, so titles must outlive the container;
  // string literals do.
  PRECORDCORE insert(const char* title, PRECORDCORE parent) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = const_cast<PSZ>(title);
    r->pszTree = const_cast<PSZ>(title);
    RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), parent, TRUE, CMA_TOP, 1};
    WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
    // A separate note of the title for shownTitles, which looks each shown record up by its
    // address.
    titles[r] = title;
    return r;
  }
  std::vector<std::string> shownTitles() {
    std::vector<std::string> out;
    for (PRECORDCORE r : view->shownRecords()) out.push_back(titles[r]);
    return out;
  }
  // A point in the viewport's coordinates. The record has to be laid out, so its parents must be
  // expanded first.
  QPoint at(PRECORDCORE r) { return view->recordRect(r).center(); }

  HWND frame = 0;
  HWND cnr = 0;
  PRECORDCORE somObject = nullptr;
  PRECORDCORE wpObject = nullptr;
  std::map<PRECORDCORE, std::string> titles;
  qtdriver::ContainerView* view = nullptr;
};

TEST_F(ContainerTest, TheTreeShowsTheRecordsInTheSortOrder) {
  // Nothing is expanded yet, and still the children are listed: shownRecords includes those below
  // collapsed records.
  EXPECT_EQ(shownTitles(), Events({"SOMObject", "SOMClass", "WPObject", "WPAbstract",
                                   "WPFileSystem"}));
  // Goes in at the end, but "SOMAny" sorts before "SOMClass" and so becomes the first child.
  insert("SOMAny", somObject);
  EXPECT_EQ(shownTitles(), Events({"SOMObject", "SOMAny", "SOMClass", "WPObject", "WPAbstract",
                                   "WPFileSystem"}));
}

TEST_F(ContainerTest, ExpandingAndOpeningGoToTheCore) {
  auto* tree = qobject_cast<QTreeWidget*>(view->currentView());
  ASSERT_NE(tree, nullptr);
  // First direction, from the screen to the core: opening or closing the item in Qt must set the
  // flags of the record.
  tree->expandItem(tree->topLevelItem(0));
  EXPECT_TRUE(somObject->flRecordAttr & CRA_EXPANDED);
  tree->collapseItem(tree->topLevelItem(0));
  EXPECT_TRUE(somObject->flRecordAttr & CRA_COLLAPSED);
  // The core expands a record: the tree shows it open.
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(somObject), MPVOID);
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  // 116 is an expansion and 115 a collapse. The last 116 belongs to the message sent to the core;
  // it appears once, so the tree opening in response does not report it a second time.
  EXPECT_EQ(takeEvents(), Events({"control 116", "control 115", "control 116"}));

  QTest::qWait(20);  // the tree lays out the opened level
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at(wpObject));
  EXPECT_EQ(takeEvents(), Events({"control 106"}));  // CN_ENTER
  // Return acts on the record that the double click made current, and gives the same notification.
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_EQ(takeEvents(), Events({"control 106"}));
}

TEST_F(ContainerTest, ARightClickPopsUpTheMenuAndTheChosenItemIsTheCommand) {
  // Without this the record under SOMObject would not be laid out and would have no place to click
  // on.
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(somObject), MPVOID);
  takeEvents();
  QStringList shown;
  // The menu may run its own event loop or open later, so a timer looks for it every 10 ms and
  // operates it from within.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    // Stopped before the menu is used, so that it is handled once; the wait below takes the
    // stopped timer as the sign that the menu was seen.
    poll.stop();
    for (QAction* a : menu->actions())
      shown << (a->isSeparator() ? QStringLiteral("-")
                                 : a->text() + (a->isChecked() ? "*" : "") +
                                       (a->isEnabled() ? "" : "!"));
    // The first action is item 1, which explains "command 1" at the end.
    menu->setActiveAction(menu->actions().front());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start();
  auto* tree = view->currentView();
  // Emits the signal that a right click leads to, with no real mouse event.
  tree->customContextMenuRequested(at(wpObject));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }));
  // The tilde of the menu text has become Qt's ampersand.
  EXPECT_EQ(shown, QStringList({"Com&pile", "-", "Help for &SOM Classes*", "&Lock!"}));
  // The command may arrive after the menu has closed, so the test waits for both entries: 118 for
  // the context menu request, then the command.
  EXPECT_TRUE(QTest::qWaitFor([] { return events().size() >= 2; }));
  EXPECT_EQ(takeEvents(), Events({"control 118", "command 1"}));
}

TEST_F(ContainerTest, TheFontOfTheFrameIsTheViewsFont) {
  const char font[] = "14.Courier";
  // The value is the point size, a dot and the face name, and its length includes the closing
  // null. It is set on the frame, so the container must inherit it.
  WinSetPresParam(frame, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
  EXPECT_EQ(view->currentView()->font().pointSize(), 14);
  EXPECT_EQ(view->currentView()->font().family(), QStringLiteral("Courier"));
  WinRemovePresParam(frame, PP_FONTNAMESIZE);
  // With the parameter removed, the view goes back to the application's font.
  EXPECT_EQ(view->currentView()->font(), QApplication::font());
}

TEST_F(ContainerTest, Screenshot) {
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(somObject), MPVOID);
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(wpObject), MPVOID);
  // 180 by 120 dialog units.
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 180 * pm::kDialogUnitX, 120 * pm::kDialogUnitY,
                  SWP_SIZE);
  QTest::qWait(20);
  saveShot(widget(frame), "folder-tree-view");
}

}  // namespace
}  // namespace qttest

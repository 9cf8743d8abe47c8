// Dragging records between containers: the target's answer decides whether the drop may go
// there (what the pointer shows), a drop where the target answers DOR_DROP reaches the
// target's owner with the dragged record, and a drag of several selected records moves them
// all while the drop takes their records (or the whole source window) away.
#include "tests/qt/qt_test_support.h"

#include "platform/qt/container_view.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cstring>
#include <deque>

namespace qttest {
namespace {

using Events = std::vector<std::string>;

PFNWP targetFrameProc = nullptr;

// The target folder accepts object drops on its record "Folder" only.
MRESULT TargetFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL && (SHORT2FROMMP(mp1) == CN_DRAGOVER || SHORT2FROMMP(mp1) == CN_DROP)) {
    auto* info = static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2));
    bool folder = info->pRecord != nullptr && std::strcmp(info->pRecord->pszIcon, "Folder") == 0;
    PDRAGITEM item = DrgQueryDragitemPtr(info->pDragInfo, 0);
    bool object = item != nullptr && DrgVerifyRMF(item, "DRM_OBJECT", "DRF_OBJECT");
    if (SHORT2FROMMP(mp1) == CN_DRAGOVER)
      return MRFROM2SHORT(folder && object ? DOR_DROP : DOR_NEVERDROP, DO_MOVE);
    auto* dragged = reinterpret_cast<PRECORDCORE>(item->ulItemID);
    events().push_back(std::string("drop ") + dragged->pszIcon + " on " + info->pRecord->pszIcon);
    return nullptr;
  }
  return targetFrameProc(hwnd, msg, mp1, mp2);
}

// A target folder that moves what is dropped on it as the shell does: it first takes each
// dragged item's object (here its title) and names it by its own id instead of the source
// record, then takes the records out of the source (freed) and makes its own records.
struct MovingTarget {
  HWND container = 0;
  HWND closeOnDrop = 0;  // a window the drop closes once it has taken the items
  std::deque<std::string> titles;
};
MovingTarget* movingTarget = nullptr;
PFNWP movingFrameProc = nullptr;

MRESULT MovingFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  USHORT code = SHORT2FROMMP(mp1);
  if (msg != WM_CONTROL || (code != CN_DRAGOVER && code != CN_DROP))
    return movingFrameProc(hwnd, msg, mp1, mp2);
  auto* info = static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2));
  ULONG count = DrgQueryDragitemCount(info->pDragInfo);
  for (ULONG i = 0; i < count; ++i)
    if (!DrgVerifyRMF(DrgQueryDragitemPtr(info->pDragInfo, i), "DRM_OBJECT", "DRF_OBJECT"))
      return MRFROM2SHORT(DOR_NEVERDROP, 0);
  if (code == CN_DRAGOVER) return MRFROM2SHORT(DOR_DROP, DO_MOVE);
  MovingTarget& target = *movingTarget;
  std::vector<PRECORDCORE> sources;
  for (ULONG i = 0; i < count; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(info->pDragInfo, i);
    auto* record = reinterpret_cast<PRECORDCORE>(item->ulItemID);
    sources.push_back(record);
    target.titles.emplace_back(record->pszIcon);
    item->ulItemID = target.titles.size() - 1;
  }
  if (target.closeOnDrop != 0) WinDestroyWindow(target.closeOnDrop);
  for (ULONG i = 0; i < count; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(info->pDragInfo, i);
    if (WinIsWindow(0, item->hwndItem))
      WinSendMsg(item->hwndItem, CM_REMOVERECORD, MPFROMP(&sources[i]), MPFROM2SHORT(1, CMA_FREE));
    auto* made = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(target.container, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    made->pszIcon = const_cast<PSZ>(target.titles[item->ulItemID].c_str());
    RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 1};
    WinSendMsg(target.container, CM_INSERTRECORD, MPFROMP(made), MPFROMP(&ri));
    events().push_back("moved " + target.titles[item->ulItemID]);
  }
  return nullptr;
}

class DragTest : public QtDriverTest {
protected:
  HWND folderWindow(const char* title, LONG x, std::vector<const char*> records, HWND* cnr) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, title, CCS_EXTENDSEL,
                                    0, 0, cnr);
    WinSetWindowPos(frame, HWND_TOP, x, 300, 300, 300, SWP_MOVE | SWP_SIZE);
    CNRINFO info{};
    info.flWindowAttr = CV_ICON;
    WinSendMsg(*cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
    for (const char* text : records) {
      auto* r = static_cast<PRECORDCORE>(
          PVOIDFROMMR(WinSendMsg(*cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
      r->pszIcon = const_cast<PSZ>(text);
      RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 1};
      WinSendMsg(*cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
      byTitle[text] = r;
    }
    WinShowWindow(frame, TRUE);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
    return frame;
  }
  qtdriver::ContainerView* view(HWND cnr) {
    return qobject_cast<qtdriver::ContainerView*>(widget(cnr));
  }
  QPoint at(HWND cnr, const char* title) { return view(cnr)->recordRect(byTitle[title]).center(); }
  std::vector<std::string> shownTitles(HWND cnr) {
    std::vector<std::string> out;
    for (PRECORDCORE r : view(cnr)->shownRecords()) out.push_back(r->pszIcon);
    return out;
  }
  // A person clicks one record and Ctrl-clicks more.
  void select(HWND cnr, std::vector<const char*> titles) {
    QWidget* viewport = view(cnr)->currentView()->viewport();
    Qt::KeyboardModifiers keys;
    for (const char* title : titles) {
      QTest::mouseClick(viewport, Qt::LeftButton, keys, at(cnr, title));
      keys = Qt::ControlModifier;
    }
    QTest::keyRelease(viewport->window()->windowHandle(), Qt::Key_Control);
  }
  // The events of a drag let go over an empty place of the target's view, as the platform
  // sends them: whether the move was accepted and the drop was taken.
  std::pair<bool, bool> dragOnto(HWND target, qtdriver::RecordDrag& drag) {
    QWidget* to = view(target)->currentView()->viewport();
    QPoint empty = to->rect().bottomRight() - QPoint(10, 10);
    std::unique_ptr<QMimeData> mime(drag.mimeData());
    QDragEnterEvent enter(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &enter);
    QDragMoveEvent move(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &move);
    QDropEvent dropped(empty, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &dropped);
    return {move.isAccepted(), dropped.isAccepted()};
  }
  // Source and target folder windows, the target moving what is dropped on it.
  void twoFolders() {
    sourceFrame = folderWindow("Source", 0, {"Notebook", "Class", "Method"}, &source);
    HWND targetFrame = folderWindow("Target", 400, {"Folder"}, &target);
    moving.container = target;
    movingTarget = &moving;
    movingFrameProc = WinSubclassWindow(targetFrame, &MovingFrameProc);
    takeEvents();
  }

  std::map<std::string, PRECORDCORE> byTitle;
  HWND source = 0, target = 0, sourceFrame = 0;
  MovingTarget moving;
};

TEST_F(DragTest, TheTargetsAnswerDecidesTheDropAndTheDropReachesItsOwner) {
  HWND source = 0, target = 0;
  folderWindow("Source", 0, {"Notebook"}, &source);
  HWND targetFrame = folderWindow("Target", 400, {"Folder", "Other"}, &target);
  targetFrameProc = WinSubclassWindow(targetFrame, &TargetFrameProc);
  takeEvents();

  QWidget* to = view(target)->currentView()->viewport();
  qtdriver::RecordDrag drag(source, {byTitle["Notebook"]}, DO_DEFAULT);
  std::unique_ptr<QMimeData> mime(drag.mimeData());
  QDragEnterEvent enter(at(target, "Other"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(to, &enter);
  EXPECT_TRUE(enter.isAccepted());
  struct Case {
    const char* over;
    bool accepted;  // DOR_DROP
  };
  for (const Case& c : {Case{"Other", false}, Case{"Folder", true}}) {
    QDragMoveEvent move(at(target, c.over), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to, &move);
    EXPECT_EQ(move.isAccepted(), c.accepted) << c.over;
  }
  QDropEvent refused(at(target, "Other"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(to, &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_EQ(takeEvents(), Events{});
  // A new drag, let go over "Folder".
  QDragEnterEvent again(at(target, "Folder"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(to, &again);
  QDragMoveEvent over(at(target, "Folder"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(to, &over);
  QDropEvent dropped(at(target, "Folder"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(to, &dropped);
  EXPECT_TRUE(dropped.isAccepted());
  // The drop reaches the target once the drag is over.
  EXPECT_EQ(takeEvents(), Events{});
  EXPECT_EQ(drag.finish(*driver), pm::input::Result::Done);
  EXPECT_EQ(takeEvents(), Events({"drop Notebook on Folder"}));
  EXPECT_EQ(drag.finish(*driver), pm::input::Result::Refused);  // once
}

TEST_F(DragTest, TwoSelectedRecordsMoveIntoAnotherFolderWindow) {
  twoFolders();
  select(source, {"Notebook", "Method"});
  QList<PRECORDCORE> dragged = qtdriver::RecordDrag::selectedRecords(source);
  ASSERT_EQ(dragged, QList<PRECORDCORE>({byTitle["Notebook"], byTitle["Method"]}));
  {
    qtdriver::RecordDrag drag(source, dragged, DO_DEFAULT);
    EXPECT_EQ(dragOnto(target, drag), std::make_pair(true, true));
    EXPECT_EQ(drag.finish(*driver), pm::input::Result::Done);
  }
  // Both records left the source while the drop ran; both are in the target.
  EXPECT_EQ(takeEvents(), Events({"moved Notebook", "moved Method"}));
  EXPECT_EQ(shownTitles(source), Events({"Class"}));
  EXPECT_EQ(shownTitles(target), Events({"Folder", "Notebook", "Method"}));
}

TEST_F(DragTest, ADropThatClosesTheSourceWindowEndsCleanly) {
  twoFolders();
  select(source, {"Class", "Method"});
  moving.closeOnDrop = sourceFrame;
  {
    qtdriver::RecordDrag drag(source, qtdriver::RecordDrag::selectedRecords(source), DO_DEFAULT);
    EXPECT_EQ(dragOnto(target, drag), std::make_pair(true, true));
    EXPECT_EQ(drag.finish(*driver), pm::input::Result::Done);
    EXPECT_FALSE(drag.intact());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(takeEvents(), Events({"moved Class", "moved Method"}));
  EXPECT_EQ(widget(source), nullptr);
  EXPECT_EQ(shownTitles(target), Events({"Folder", "Class", "Method"}));
}

// A dragged record that the source loses before the drop would leave its item naming a
// record that is gone: such a drag goes nowhere, and the target is never asked.
TEST_F(DragTest, ADragWhoseRecordWentAwayGoesNowhere) {
  twoFolders();
  select(source, {"Notebook", "Class"});
  qtdriver::RecordDrag drag(source, qtdriver::RecordDrag::selectedRecords(source), DO_DEFAULT);
  ASSERT_TRUE(drag.intact());
  PRECORDCORE gone = byTitle["Class"];
  WinSendMsg(source, CM_REMOVERECORD, MPFROMP(&gone), MPFROM2SHORT(1, CMA_FREE));
  EXPECT_FALSE(drag.intact());
  EXPECT_EQ(dragOnto(target, drag), std::make_pair(false, false));
  EXPECT_EQ(drag.finish(*driver), pm::input::Result::Refused);
  EXPECT_EQ(takeEvents(), Events{});
  EXPECT_EQ(shownTitles(source), Events({"Notebook", "Method"}));
}

}  // namespace
}  // namespace qttest

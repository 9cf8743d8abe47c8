// Dragging records between containers: the target's answer decides whether the drop may go
// there (what the pointer shows), and a drop where the target answers DOR_DROP reaches the
// target's owner with the dragged record.
#include "tests/qt/qt_test_support.h"

#include "platform/qt/container_view.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cstring>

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

class DragTest : public QtDriverTest {
protected:
  HWND folderWindow(const char* title, LONG x, std::vector<const char*> records, HWND* cnr) {
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, title, 0, 0, 0, cnr);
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
  std::map<std::string, PRECORDCORE> byTitle;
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

}  // namespace
}  // namespace qttest

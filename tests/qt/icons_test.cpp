// The icons of the shell and of the class libraries as the Qt driver draws them: every icon at
// the views' sizes, each one its own picture, marks drawn over the icon below them, and the
// open picture of an expanded tree record.
#include "tests/qt/qt_test_support.h"

#include "platform/pm/resources.h"
#include "platform/qt/container_view.h"
#include "platform/qt/icons.h"
#include "platform/som/module.h"
#include "platform/wps/resources.h"

#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

namespace qttest {
namespace {

struct NamedIcon {
  std::string name;
  const IconTemplate* icon;
};

// Every icon resource of the shell and of the three class libraries.
std::vector<NamedIcon> AllIcons() {
  std::vector<NamedIcon> icons;
  for (const ModuleResource& r : kWpsResources)
    if (r.type == RT_POINTER)
      icons.push_back({"PMWP " + std::to_string(r.id), static_cast<const IconTemplate*>(r.data)});
  for (auto [name, id] : {std::pair{"Quillery", 1u}, {"Lineage", 2u}, {"Lore", 1u}}) {
    char failName[64] = "";
    HMODULE library = 0;
    EXPECT_EQ(DosLoadModule(failName, sizeof failName, name, &library), NO_ERROR) << name;
    const void* data = nullptr;
    EXPECT_EQ(DosGetResource(library, RT_POINTER, id, &data), NO_ERROR) << name;
    icons.push_back({name, static_cast<const IconTemplate*>(data)});
  }
  return icons;
}

double OpaqueShare(const QImage& image) {
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
  return static_cast<double>(opaque) / (image.width() * image.height());
}

QImage Drawn(const QIcon& icon, int size, QIcon::State state = QIcon::Off) {
  return icon.pixmap(QSize(size, size), QIcon::Normal, state).toImage();
}

TEST(Icons, EveryIconIsDrawnAtEachSizeOfTheViewsClosedAndOpen) {
  for (const NamedIcon& n : AllIcons()) {
    ASSERT_NE(n.icon, nullptr) << n.name;
    QIcon icon = qtdriver::layeredIcon({n.icon});
    for (int size : {16, 32, 48}) {
      for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        QImage image = Drawn(icon, size, state);
        EXPECT_EQ(image.size(), QSize(size, size)) << n.name << " at " << size;
        // A mark covers a corner only; the smallest is about a sixth of the square.
        EXPECT_GT(OpaqueShare(image), 0.12) << n.name << " at " << size << " state " << state;
      }
      // Only an icon with an open picture looks different when open.
      bool differs = Drawn(icon, size) != Drawn(icon, size, QIcon::On);
      EXPECT_EQ(differs, n.icon->openSvg != nullptr) << n.name << " at " << size;
    }
  }
}

TEST(Icons, NoTwoIconsLookAlikeEvenAtTheSmallestSize) {
  std::vector<NamedIcon> icons = AllIcons();
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j)
      EXPECT_NE(Drawn(qtdriver::layeredIcon({icons[i].icon}), 16),
                Drawn(qtdriver::layeredIcon({icons[j].icon}), 16))
          << icons[i].name << " and " << icons[j].name;
}

// A red square and two marks, blue at the bottom left and green at the bottom right; the open
// picture of the square is yellow.
const IconTemplate kSquare{
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4"
         fill="#ff0000"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4"
         fill="#ffff00"/></svg>)"};
const IconTemplate kLeftMark{
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect y="2" width="2"
         height="2" fill="#0000ff"/></svg>)"};
const IconTemplate kRightMark{
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect x="2" y="2" width="2"
         height="2" fill="#00ff00"/></svg>)"};
const ModuleResource kMarkResources[] = {
    {RT_POINTER, 1, &kSquare}, {RT_POINTER, 2, &kLeftMark}, {RT_POINTER, 3, &kRightMark}};
const ModuleDefinition kMarkModule = {"QtTestMarks", "Qt driver test marks", nullptr, 0,
                                      kMarkResources, 3};

class MarkedIcons : public QtDriverTest {
protected:
  void SetUp() override {
    QtDriverTest::SetUp();
    HMODULE marks = DosRegisterModule(&kMarkModule);
    square = WinLoadPointer(HWND_DESKTOP, marks, 1);
    left = WinLoadPointer(HWND_DESKTOP, marks, 2);
    right = WinLoadPointer(HWND_DESKTOP, marks, 3);
    ASSERT_NE(square, 0u);
    ASSERT_NE(left, 0u);
    ASSERT_NE(right, 0u);
  }
  HPOINTER square = 0, left = 0, right = 0;
  qtdriver::PointerIcons icons;
};

TEST_F(MarkedIcons, MarksAreDrawnOverTheIconInTheOrderTheyWereAdded) {
  HPOINTER once = PmOverlayPointer(square, left);
  HPOINTER twice = PmOverlayPointer(once, right);
  ASSERT_NE(once, 0u);
  ASSERT_NE(twice, 0u);
  EXPECT_EQ(PmQueryPointerIcon(twice), &kSquare);
  EXPECT_EQ(PmQueryPointerOverlays(twice),
            (std::vector<const IconTemplate*>{&kLeftMark, &kRightMark}));
  EXPECT_TRUE(PmQueryPointerOverlays(square).empty());
  // The marked pointer is a pointer of its own: the plain one stays unmarked.
  QIcon plain = icons.icon(square, QIcon());
  QIcon marked = icons.icon(twice, QIcon());
  EXPECT_NE(plain.cacheKey(), marked.cacheKey());
  EXPECT_EQ(icons.icon(twice, QIcon()).cacheKey(), marked.cacheKey());
  for (int size : {16, 32, 48}) {
    QImage image = Drawn(marked, size);
    int q = size / 4;
    EXPECT_EQ(image.pixel(q, q), 0xffff0000u) << size;                // the square
    EXPECT_EQ(image.pixel(q, 3 * q), 0xff0000ffu) << size;            // the first mark
    EXPECT_EQ(image.pixel(3 * q, 3 * q), 0xff00ff00u) << size;        // the second mark
    EXPECT_EQ(Drawn(plain, size).pixel(q, 3 * q), 0xffff0000u) << size;
    // Open, the square shows its open picture under the same marks.
    QImage open = Drawn(marked, size, QIcon::On);
    EXPECT_EQ(open.pixel(q, q), 0xffffff00u) << size;
    EXPECT_EQ(open.pixel(q, 3 * q), 0xff0000ffu) << size;
  }
  // Only pointers loaded from a module take or give marks.
  EXPECT_EQ(PmOverlayPointer(square, 0), 0u);
  EXPECT_EQ(PmOverlayPointer(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE), left), 0u);
}

constexpr QRgb kRed = 0xffff0000u;
constexpr QRgb kYellow = 0xffffff00u;

// Whether any pixel of the picture has the colour.
bool Shows(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

TEST_F(MarkedIcons, AnExpandedTreeRecordShowsTheOpenPicture) {
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  HWND cnr = 0;
  HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, "Tree", 0, 0, 0, &cnr);
  CNRINFO info{};
  info.flWindowAttr = CV_TREE | CV_ICON;
  WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
  auto alloc = [&](PCSZ title) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = r->pszTree = const_cast<PSZ>(title);
    r->hptrIcon = square;
    return r;
  };
  PRECORDCORE parent = alloc("Parent");
  PRECORDCORE child = alloc("Child");
  RECORDINSERT top{sizeof top, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 1};
  WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(parent), MPFROMP(&top));
  RECORDINSERT below{sizeof below, reinterpret_cast<PRECORDCORE>(CMA_END), parent, TRUE,
                     CMA_TOP, 1};
  WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(child), MPFROMP(&below));
  WinSetWindowPos(frame, HWND_TOP, 0, 300, 300, 200, SWP_MOVE | SWP_SIZE);
  WinShowWindow(frame, TRUE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
  auto* view = qobject_cast<qtdriver::ContainerView*>(widget(cnr));
  ASSERT_NE(view, nullptr);
  QWidget* shown = view->currentView()->viewport();

  // Collapsed, the record shows its closed picture; expanded, the open one, and its child,
  // which has nothing below it, the closed one.
  QImage collapsed = shown->grab().toImage();
  EXPECT_TRUE(Shows(collapsed, kRed));
  EXPECT_FALSE(Shows(collapsed, kYellow));
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(parent), MPVOID);
  QCoreApplication::processEvents();
  auto* tree = qobject_cast<QTreeWidget*>(view->currentView());
  ASSERT_NE(tree, nullptr);
  QTreeWidgetItem* parentItem = tree->topLevelItem(0);
  ASSERT_TRUE(parentItem->isExpanded());
  QImage parentRow = shown->grab(tree->visualItemRect(parentItem)).toImage();
  QImage childRow = shown->grab(tree->visualItemRect(parentItem->child(0))).toImage();
  EXPECT_TRUE(Shows(parentRow, kYellow));
  EXPECT_FALSE(Shows(parentRow, kRed));
  EXPECT_TRUE(Shows(childRow, kRed));
  EXPECT_FALSE(Shows(childRow, kYellow));
  WinDestroyWindow(frame);
}

}  // namespace
}  // namespace qttest

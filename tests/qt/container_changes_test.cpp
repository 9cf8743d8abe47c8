// The container's views follow the core record by record: an insertion adds one item at its
// place and leaves the others as they are, a removal takes one item (with its subtree), a
// retitle and a sort move the items they concern, each pointer's icon is drawn once, and any
// mix of changes, in any view, shows what the core has.
#include "tests/qt/qt_test_support.h"

#include "platform/pm/container.h"
#include "platform/pm/resources.h"
#include "platform/qt/container_view.h"
#include "platform/som/module.h"

#include <QListWidget>
#include <QTreeWidget>

#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <set>

namespace qttest {
namespace {

using Titles = std::vector<std::string>;

// The sign of the result gives the order. It reads the title at the moment of the call, so
// changing a title does not move a record until the container sorts again.
SHORT byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(std::strcmp(a->pszIcon, b->pszIcon));
}

// A module with one icon of 2 by 2 squares.
const IconTemplate kIcon = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">
         <rect width="1" height="1"/><rect x="1" width="1" height="1" fill="#ffcc00"/>
         <rect y="1" width="1" height="1" fill="#ffcc00"/><rect x="1" y="1" width="1" height="1"/>
       </svg>)"};
// The id 1 is the one the icon test passes to WinLoadPointer.
const ModuleResource kIconResources[] = {{RT_POINTER, 1, &kIcon}};
const ModuleDefinition kIconModule = {"QtTestIcons", "Qt driver test icons", nullptr, 0,
                                      kIconResources, 1};

class ContainerChangesTest : public QtDriverTest {
protected:
  void SetUp() override {
    QtDriverTest::SetUp();
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    // The window is created without a visible style, so the view and its sort function are set
    // before it is first shown. CCS_EXTENDSEL lets several records be selected at once.
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_CONTAINER, "Folder", CCS_EXTENDSEL, 0,
                               0, &cnr);
    WinSetWindowPos(frame, HWND_TOP, 0, 300, 400, 300, SWP_MOVE | SWP_SIZE);
    setView(CV_ICON, true);
    WinShowWindow(frame, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(frame)));
    view = qobject_cast<qtdriver::ContainerView*>(widget(cnr));
    ASSERT_NE(view, nullptr);
  }
  // The mask names the two fields that are filled in, so the zeroed rest of the structure is not
  // applied. A null sort function turns sorting off, and records then stay where the insertion
  // puts them.
  void setView(ULONG attr, bool sorted) {
    CNRINFO info{};
    info.flWindowAttr = attr;
    info.pSortRecord = sorted ? reinterpret_cast<PVOID>(&byTitle) : nullptr;
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PSORTRECORD));
  }
  // A text that lives as long as the test.
  PSZ keep(const std::string& text) { return const_cast<PSZ>(titles_.emplace_back(text).c_str()); }
  // The record belongs to the container but is not part of its list until insert() sends it. With
  // icon 0 it has no pointer of its own and shows the fallback icon.
  PRECORDCORE alloc(const std::string& title, HPOINTER icon = 0) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = r->pszTree = keep(title);
    r->hptrIcon = icon;
    return r;
  }
  // Inserts the records in one message.
  void insert(const std::vector<PRECORDCORE>& records, PRECORDCORE parent = nullptr,
              PRECORDCORE order = reinterpret_cast<PRECORDCORE>(CMA_END)) {
    // Chains the records through their next pointers, as the message takes only the first one. The
    // list must not be empty, because front() and back() are used. Writing i + 1 < size instead of
    // i < size - 1 avoids an unsigned wrap.
    for (size_t i = 0; i + 1 < records.size(); ++i) records[i]->preccNextRecord = records[i + 1];
    records.back()->preccNextRecord = nullptr;
    // The order field is CMA_FIRST, CMA_END or a sibling to insert behind; a null parent means the
    // top level. The count must match the length of the chain.
    RECORDINSERT ri{sizeof ri, order, parent, TRUE, CMA_TOP, static_cast<ULONG>(records.size())};
    ASSERT_NE(LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(records.front()), MPFROMP(&ri))), 0u);
  }
  std::vector<PRECORDCORE> make(const Titles& titles) {
    std::vector<PRECORDCORE> records;
    for (const std::string& t : titles) records.push_back(alloc(t));
    return records;
  }
  // The message wants an array of record pointers and its length. With free set the records'
  // memory is gone afterwards, so the caller must not touch those pointers again; without it they
  // are only taken out of the container.
  void remove(std::vector<PRECORDCORE> records, bool free = true) {
    WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records.data()),
               MPFROM2SHORT(static_cast<USHORT>(records.size()), free ? CMA_FREE : 0));
  }
  // The order comes from the view's items but the titles from the core's records. A stale text on
  // an item would not show here, so tests that care read the item's own text.
  Titles shown() {
    Titles out;
    for (PRECORDCORE r : view->shownRecords()) out.push_back(r->pszIcon);
    return out;
  }
  // Gives null unless the current view is the icon list. iconItem uses it unchecked and so needs a
  // list view.
  QListWidget* icons() const { return qobject_cast<QListWidget*>(view->currentView()); }
  // The details view is a QTreeWidget too, so a non-null result does not by itself mean the tree
  // view.
  QTreeWidget* tree() const { return qobject_cast<QTreeWidget*>(view->currentView()); }
  QListWidgetItem* iconItem(const char* title) const {
    for (int i = 0; i < icons()->count(); ++i)
      if (icons()->item(i)->text() == title) return icons()->item(i);
    return nullptr;
  }
  // The iterator walks all levels, collapsed ones included, and the first match wins, so titles
  // should be unique in a test that uses this.
  QTreeWidgetItem* treeItem(const char* title) const {
    for (QTreeWidgetItemIterator it(tree()); *it != nullptr; ++it)
      if ((*it)->text(0) == title) return *it;
    return nullptr;
  }
  // The core's live state, which serves as the reference the view is compared with; it follows
  // later changes.
  const pm::ContainerState& state() const {
    return *pm::Core::get().window(cnr)->stateAs<pm::ContainerState>();
  }

  HWND frame = 0;
  HWND cnr = 0;
  qtdriver::ContainerView* view = nullptr;

private:
  // A deque, because adding at its end leaves the existing strings in place. In a vector, growth
  // would move short strings and leave the records with dangling title pointers.
  std::deque<std::string> titles_;
};

TEST_F(ContainerChangesTest, EachChangeOfRecordsTouchesTheItemsItConcernsOnly) {
  std::vector<PRECORDCORE> ace = make({"a", "c", "e"});
  insert(ace);
  ASSERT_EQ(shown(), Titles({"a", "c", "e"}));
  // The item pointers are kept to prove identity: an equal pointer after a change means the view
  // kept the item and did not rebuild it.
  QListWidgetItem* a = iconItem("a");
  QListWidgetItem* e = iconItem("e");

  // Both go in at the end and in the wrong order; the sort function puts them between the existing
  // records.
  insert(make({"d", "b"}));
  EXPECT_EQ(shown(), Titles({"a", "b", "c", "d", "e"}));
  EXPECT_EQ(iconItem("a"), a);
  EXPECT_EQ(iconItem("e"), e);

  remove({ace[1]});
  EXPECT_EQ(shown(), Titles({"a", "b", "d", "e"}));
  EXPECT_EQ(iconItem("a"), a);

  // A retitle as the shell does it: the new title, a sort, the record invalidated. The item
  // moves to its new place and shows the new title.
  ace[2]->pszIcon = const_cast<PSZ>("aa");
  // The sort must come after the new title is set, because it compares titles: "aa" falls between
  // "a" and "b", so the record moves from the last place to index 1.
  WinSendMsg(cnr, CM_SORTRECORD, MPFROMP(&byTitle), MPVOID);
  // Takes the address of a pointer, since the message expects an array, here with one entry.
  WinSendMsg(cnr, CM_INVALIDATERECORD, MPFROMP(&ace[2]), MPFROM2SHORT(1, 0));
  EXPECT_EQ(shown(), Titles({"a", "aa", "b", "d"}));
  // The same item as before, moved and not replaced.
  EXPECT_EQ(icons()->item(1), e);
  EXPECT_EQ(e->text(), QStringLiteral("aa"));
  EXPECT_EQ(iconItem("a"), a);

  WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(ace[0]), MPFROM2SHORT(TRUE, CRA_SELECTED));
  EXPECT_TRUE(a->isSelected());
  WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(ace[0]), MPFROM2SHORT(FALSE, CRA_SELECTED));
  EXPECT_FALSE(a->isSelected());

  // A null array with a count of 0 removes every record.
  WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
  EXPECT_EQ(shown(), Titles{});
}

TEST_F(ContainerChangesTest, EachPointersIconIsDrawnOnceAndAGonePointerShowsTheFallback) {
  HMODULE module = DosRegisterModule(&kIconModule);
  HPOINTER pointer = WinLoadPointer(HWND_DESKTOP, module, 1);
  ASSERT_NE(pointer, 0u);
  // Two records share the pointer and the third has none, so "c" supplies the fallback icon for
  // the comparisons.
  std::vector<PRECORDCORE> records = {alloc("a", pointer), alloc("b", pointer), alloc("c")};
  insert(records);
  QIcon a = iconItem("a")->icon(), b = iconItem("b")->icon(), c = iconItem("c")->icon();
  // Equal cache keys mean that both items hold the same drawn icon and not two drawings that look
  // alike.
  EXPECT_EQ(a.cacheKey(), b.cacheKey());
  EXPECT_NE(a.cacheKey(), c.cacheKey());
  EXPECT_EQ(a.pixmap(32, 32).toImage().pixel(0, 0), 0xff000000u);  // drawn at 32 by 32
  // At 32 pixels each of the two columns is 16 wide, so x = 16 is the first pixel of the yellow
  // top right square. The leading ff is full opacity.
  EXPECT_EQ(a.pixmap(32, 32).toImage().pixel(16, 0), 0xffffcc00u);
  insert({alloc("d", pointer)});
  EXPECT_EQ(iconItem("d")->icon().cacheKey(), a.cacheKey());

  // The records still carry the handle after this. Once "a" is invalidated its icon is looked up
  // again, the pointer is not found, and it takes the same fallback as "c".
  WinDestroyPointer(pointer);
  WinSendMsg(cnr, CM_INVALIDATERECORD, MPFROMP(&records[0]), MPFROM2SHORT(1, 0));
  EXPECT_EQ(iconItem("a")->icon().cacheKey(), c.cacheKey());
}

TEST_F(ContainerChangesTest, TheTreeFollowsChangesBelowItsRecords) {
  setView(CV_TREE | CV_ICON, true);
  std::vector<PRECORDCORE> roots = make({"P", "Q"});
  insert(roots);
  std::vector<PRECORDCORE> children = make({"p3", "p1"});
  insert(children, roots[0]);
  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(roots[0]), MPVOID);
  QTreeWidgetItem* p = treeItem("P");
  QTreeWidgetItem* p1 = treeItem("p1");
  ASSERT_TRUE(p->isExpanded());
  // The list goes depth first: each record is followed by its children, in sorted order.
  EXPECT_EQ(shown(), Titles({"P", "p1", "p3", "Q"}));

  insert(make({"p2"}), roots[0]);
  EXPECT_EQ(shown(), Titles({"P", "p1", "p2", "p3", "Q"}));
  EXPECT_EQ(treeItem("P"), p);
  EXPECT_EQ(treeItem("p1"), p1);
  // A rebuilt item would have come up collapsed, so this also guards the open state across an
  // insertion.
  EXPECT_TRUE(p->isExpanded());

  WinSendMsg(cnr, CM_COLLAPSETREE, MPFROMP(roots[0]), MPVOID);
  EXPECT_FALSE(p->isExpanded());
  // The index follows the order given to make(), not the sorted one, so this is "p3". The list
  // below still names "p1" and "p2" although their parent is collapsed.
  remove({children[0]});
  EXPECT_EQ(shown(), Titles({"P", "p1", "p2", "Q"}));
  // The core drops the whole subtree, so the remaining pointers in children are not used after
  // this.
  remove({roots[0]});  // with its children
  EXPECT_EQ(shown(), Titles({"Q"}));
  insert(make({"R"}), roots[1]);
  EXPECT_EQ(shown(), Titles({"Q", "R"}));

  // The details view shows the roots only, the icon view as well.
  setView(CV_DETAIL, true);
  EXPECT_EQ(shown(), Titles({"Q"}));
  ASSERT_NE(tree(), nullptr);
  // In the details view the title stands in column 1, not in column 0.
  EXPECT_EQ(tree()->topLevelItem(0)->text(1), QStringLiteral("Q"));
  setView(CV_ICON, true);
  EXPECT_EQ(shown(), Titles({"Q"}));
}

TEST_F(ContainerChangesTest, Screenshot) {
  insert(make({"Desktop", "Templates", "A folder with a long title", "notes.txt", "OS2",
               "Programs", "config.sys", "Drives", "x"}));
  // Lets the event loop lay out and paint the items before the picture is taken.
  QTest::qWait(20);
  saveShot(widget(frame), "folder-icon-view");
}

// Random insertions (lists, places, sorted or not), removals, retitles with a sort, selection,
// expansion, view changes and updates switched off for a while: after each step the view
// shows the core's records in the core's order, with the core's selection.
TEST_F(ContainerChangesTest, AnyMixOfChangesShowsWhatTheCoreHas) {
  // The fixed seed repeats the same steps on each run with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937 random(11);
  // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap to the largest value, so callers check
  // for an empty list first.
  auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const ULONG views[] = {CV_ICON, CV_TREE | CV_ICON, CV_DETAIL, CV_NAME};
  ULONG viewAttr = CV_ICON;
  bool sorted = true;
  std::vector<PRECORDCORE> inserted;
  // Builds the expected titles from the core alone. It goes below the top level only in the tree
  // view, and it reads viewAttr by reference, so it follows each change of view.
  auto coreOrder = [&] {
    Titles out;
    bool tree = (viewAttr & CV_TREE) != 0;
    std::function<void(PRECORDCORE)> walk = [&](PRECORDCORE parent) {
      for (PRECORDCORE r : state().records(parent)) {
        out.push_back(r->pszIcon);
        if (tree) walk(r);
      }
    };
    walk(nullptr);
    return out;
  };
  bool updatesOff = false;
  for (int step = 0; step < 400; ++step) {
    // Out of 24 values, 0 to 9 insert, 10 to 14 remove, 15 and 16 retitle, 17 to 19 change
    // selection or expansion, 20 changes the view, 21 switches updates, and 22 clears everything
    // one time in eight. Value 23, and 10 to 19 while nothing is inserted, change nothing, but the
    // checks still run.
    size_t what = pick(24);
    if (what < 10) {
      PRECORDCORE parent = inserted.empty() || pick(2) == 0 ? nullptr : inserted[pick(inserted.size())];
      std::vector<PRECORDCORE> records;
      // One to three records with titles from 300 numbers, so equal titles do occur and the view
      // must keep them in the core's order.
      for (size_t i = 0, n = 1 + pick(3); i < n; ++i)
        records.push_back(alloc("r" + std::to_string(pick(300))));
      std::vector<PRECORDCORE> level = state().records(parent);
      PRECORDCORE at = reinterpret_cast<PRECORDCORE>(pick(2) ? CMA_END : CMA_FIRST);
      // The record to insert behind must be a child of the same parent, so it is picked from that
      // level.
      if (!level.empty() && pick(2) == 0) at = level[pick(level.size())];
      insert(records, parent, at);
      inserted.insert(inserted.end(), records.begin(), records.end());
    } else if (what < 15 && !inserted.empty()) {
      remove({inserted[pick(inserted.size())]}, pick(2) == 0);
      // Removing a record takes its subtree along, so other entries may have gone too. They are
      // only looked up by address, never read, since their memory may be freed.
      std::erase_if(inserted, [this](PRECORDCORE r) { return !state().contains(r); });
    } else if (what < 17 && !inserted.empty()) {
      PRECORDCORE r = inserted[pick(inserted.size())];
      r->pszIcon = r->pszTree = keep("t" + std::to_string(pick(300)));
      // Without a sort function the record keeps its place and only its title changes.
      if (sorted) WinSendMsg(cnr, CM_SORTRECORD, MPFROMP(&byTitle), MPVOID);
      WinSendMsg(cnr, CM_INVALIDATERECORD, MPFROMP(&r), MPFROM2SHORT(1, 0));
    } else if (what < 20 && !inserted.empty()) {
      PRECORDCORE r = inserted[pick(inserted.size())];
      if (pick(2) == 0)
        WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(r),
                   MPFROM2SHORT(!(r->flRecordAttr & CRA_SELECTED), CRA_SELECTED));
      else
        WinSendMsg(cnr, (r->flRecordAttr & CRA_EXPANDED) ? CM_COLLAPSETREE : CM_EXPANDTREE,
                   MPFROMP(r), MPVOID);
    } else if (what == 20) {
      viewAttr = views[pick(4)];
      sorted = pick(3) != 0;
      setView(viewAttr, sorted);
    } else if (what == 21) {
      updatesOff = !updatesOff;
      // Changes go on while updates are off, but the checks are skipped. The step that turns
      // updates on again is checked at once, so the view must catch up right then.
      WinEnableWindowUpdate(cnr, !updatesOff);
    } else if (what == 22 && pick(8) == 0) {
      WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
      inserted.clear();
    }
    if (updatesOff) continue;
    SCOPED_TRACE(step);
    ASSERT_EQ(shown(), coreOrder());
    QList<PRECORDCORE> qtSelected;
    for (const QModelIndex& index : view->currentView()->selectionModel()->selectedIndexes())
      if (index.column() == 0)
        qtSelected.push_back(reinterpret_cast<PRECORDCORE>(index.data(Qt::UserRole + 1).value<quintptr>()));
    std::set<PRECORDCORE> expected;
    // Only shown records count: a selected child is not on screen in the icon or details view.
    for (PRECORDCORE r : view->shownRecords())
      if (r->flRecordAttr & CRA_SELECTED) expected.insert(r);
    ASSERT_EQ(std::set<PRECORDCORE>(qtSelected.begin(), qtSelected.end()), expected);
    // The details view passes the null check as well, so the attribute decides whether expansion
    // is compared.
    if (QTreeWidget* t = tree(); t != nullptr && (viewAttr & CV_TREE))
      for (QTreeWidgetItemIterator it(t); *it != nullptr; ++it) {
        auto* r = reinterpret_cast<PRECORDCORE>((*it)->data(0, Qt::UserRole + 1).value<quintptr>());
        ASSERT_EQ((*it)->isExpanded(), (r->flRecordAttr & CRA_EXPANDED) != 0) << r->pszIcon;
      }
  }
}

}  // namespace
}  // namespace qttest

// The container: records in a tree, kept sorted on every level by the sort function that
// CM_SETCNRINFO sets, expansion, the owner slot of each record, where CM_INSERTRECORD puts a
// list of records, what the driver is told about each change of records, and that only records
// out of the tree are freed.
#include "tests/pm/pm_test_support.h"

#include "platform/pm/container.h"

#include <strings.h>

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace pmtest {
namespace {

// Drives one container window by messages and compares its record tree with short strings. The
// fixture's helpers allocate records, chain and insert them, and read a level back through
// CM_QUERYRECORD; they work on whichever window cnr holds, so a test that reassigns cnr redirects
// them. Two tests install a RecordJournal as the core's driver, which turns notifications into
// lines of text, and put the fixture's driver back at the end because the journal is a local. This
// comparison ignores case and serves as the sort function throughout.
SHORT byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(strcasecmp(a->pszIcon, b->pszIcon));
}

class ContainerTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    frame = open(kFormDialog);
    cnr = WinCreateWindow(frame, WC_CONTAINER, nullptr, WS_VISIBLE | CCS_MINIRECORDCORE, 0, 0,
                          100, 100, frame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
  }
  // A container of its own in the frame (a case of a table starts afresh).
  HWND makeContainer(ULONG style = CCS_MINIRECORDCORE) {
    return WinCreateWindow(frame, WC_CONTAINER, nullptr, WS_VISIBLE | style, 0, 0, 100, 100,
                           frame, HWND_TOP, 200, nullptr, nullptr);
  }
  // A record with its title, not inserted.
  PRECORDCORE alloc(const std::string& title) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    // The record keeps only a pointer, so the text has to live in the fixture. A deque leaves
    // existing elements in place when it grows at the end; a vector could move short strings and
    // leave earlier records pointing at dead text.
    r->pszIcon = const_cast<PSZ>(titles.emplace_back(title).c_str());
    return r;
  }
  // Inserts the records, chained, in one message; gives the message's result.
  LONG insertChain(const std::vector<PRECORDCORE>& records, PRECORDCORE order,
                   PRECORDCORE parent = nullptr, ULONG count = 0) {
    // Writing the bound as i + 1 < size keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < records.size(); ++i) records[i]->preccNextRecord = records[i + 1];
    // A record may carry a link from an earlier chain, so the last one is cut off explicitly.
    if (!records.empty()) records.back()->preccNextRecord = nullptr;
    // A count of 0 means the real length of the list; another value lets a test claim more records
    // than the chain holds.
    RECORDINSERT ri{sizeof(RECORDINSERT), order, parent, TRUE, CMA_TOP,
                    count != 0 ? count : static_cast<ULONG>(records.size())};
    // The tests expect the number of records now in the whole container, not the number added: two
    // records put into a container of three give 5. A refused insertion gives 0.
    return static_cast<LONG>(LONGFROMMR(
        WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(records.empty() ? nullptr : records.front()),
                   MPFROMP(&ri))));
  }
  ULONG count() {
    CNRINFO info{};
    WinSendMsg(cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    // Records on every level count: a root with one child gives 2.
    return info.cRecords;
  }
  PRECORDCORE add(const char* title, PRECORDCORE parent) {
    // The extra bytes requested here make room for the pointer stored in the owner slot below.
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(sizeof(void*)), MPFROMSHORT(1))));
    // The title is stored without a copy, in the record and in its slot, so it must outlive the
    // record. The callers pass string literals.
    r->pszIcon = const_cast<PSZ>(title);
    PREC_OWNERSLOT(r) = const_cast<char*>(title);
    RECORDINSERT ri{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), parent, TRUE,
                    CMA_TOP, 1};
    WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
    return r;
  }
  PRECORDCORE query(PRECORDCORE r, USHORT cmd) {
    return static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(r), MPFROM2SHORT(cmd, CMA_ITEMORDER))));
  }
  // The titles of one level, in order.
  std::string level(PRECORDCORE parent) {
    std::string titles;
    // The roots have no parent record to start from, so they are reached with CMA_FIRST and a null
    // record instead of CMA_FIRSTCHILD.
    PRECORDCORE r = parent == nullptr ? query(nullptr, CMA_FIRST) : query(parent, CMA_FIRSTCHILD);
    for (; r != nullptr; r = query(r, CMA_NEXT)) titles += std::string(titles.empty() ? "" : " ") + r->pszIcon;
    return titles;
  }
  void setSort() {
    CNRINFO info{};
    info.cb = sizeof info;
    info.pSortRecord = reinterpret_cast<PVOID>(&byTitle);
    // The mask names the one field to take over, so the zeroed rest of the structure does not
    // overwrite other settings.
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PSORTRECORD));
  }

  // The titles of the roots in order, walked from the last one back.
  std::string levelFromTheEnd() {
    std::string titles;
    // Each title goes in front of those already gathered, so the string reads first to last. It
    // equals level(nullptr) only when the backward steps agree with the forward ones.
    for (PRECORDCORE r = query(nullptr, CMA_LAST); r != nullptr; r = query(r, CMA_PREV))
      titles = r->pszIcon + std::string(titles.empty() ? "" : " ") + titles;
    return titles;
  }

  HWND frame = 0;
  HWND cnr = 0;
  std::deque<std::string> titles;
};

// The order field of an insertion holds either a real record or one of the CMA_ constants, so a
// constant has to be dressed up as a pointer.
PRECORDCORE order(std::uintptr_t cma) { return reinterpret_cast<PRECORDCORE>(cma); }

// Journals what the driver is told about one container, a line per notification:
// "inserted A@0 B<A@0", "removed A@0", "changed 4 A@0", "cleared", "state".
class RecordJournal : public pm::NullDriver {
public:
  void recordsChanged(const pm::Window& w, const pm::RecordChange& change) override {
    if (w.hwnd != watched) return;
    // Indexed by the change's kind, so the names must stay in the order of that enumeration's
    // values.
    static const char* const kKinds[] = {"inserted", "removed", "changed", "cleared"};
    std::string line = kKinds[change.kind];
    if (change.kind == pm::RecordChange::Changed) line += " " + std::to_string(change.parts);
    for (const pm::RecordPlace& p : change.records) {
      line += std::string(" ") + p.record->pszIcon;
      if (p.parent != nullptr) line += std::string("<") + p.parent->pszIcon;
      line += "@" + std::to_string(p.index);
    }
    lines.push_back(line);
    // Listeners run inside the notification, one change at a time, so they can follow each change
    // before the next one is made.
    for (auto& listener : listeners) listener(change);
  }
  void windowChanged(const pm::Window& w, ULONG changes, LONG) override {
    if (w.hwnd == watched && (changes & pm::kChangedState)) lines.push_back("state");
  }
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the lines and clears the journal, so each check
    // sees only what happened since the last one.
    taken.swap(lines);
    return taken;
  }

  HWND watched = 0;
  std::vector<std::string> lines;
  std::vector<std::function<void(const pm::RecordChange&)>> listeners;
};

TEST_F(ContainerTest, TheSortFunctionOrdersEveryLevel) {
  PRECORDCORE root = add("SOMObject", nullptr);
  add("WPObject", root);
  add("SOMClassMgr", root);
  PRECORDCORE cls = add("somclass", root);
  add("Zeta", cls);
  add("alpha", cls);
  add("Other", nullptr);
  EXPECT_EQ(level(root), "WPObject SOMClassMgr somclass");  // insertion order before
  // Setting the function also reorders the records already inserted, on all three levels.
  setSort();
  EXPECT_EQ(level(nullptr), "Other SOMObject");
  // Without case, "somclass" is a prefix of "SOMClassMgr" and comes first; a plain byte comparison
  // would put it last, after the capitals.
  EXPECT_EQ(level(root), "somclass SOMClassMgr WPObject");
  EXPECT_EQ(level(cls), "alpha Zeta");
  add("SOMA", root);  // later records land in their place
  EXPECT_EQ(level(root), "SOMA somclass SOMClassMgr WPObject");
  EXPECT_EQ(query(cls, CMA_PARENT), root);
}

TEST_F(ContainerTest, RecordsCarryTheirOwnerSlotAndExpansion) {
  PRECORDCORE root = add("Tree", nullptr);
  PRECORDCORE child = add("Leaf", root);
  EXPECT_STREQ(static_cast<const char*>(PREC_OWNERSLOT(child)), "Leaf");
  // Drops the events gathered so far, so the list below starts with the first input.
  takeEvents();
  EXPECT_EQ(pm::input::expandRecord(cnr, root, true), pm::input::Result::Done);
  EXPECT_TRUE(root->flRecordAttr & CRA_EXPANDED);
  pm::input::expandRecord(cnr, root, false);
  EXPECT_TRUE(root->flRecordAttr & CRA_COLLAPSED);
  pm::input::openRecord(cnr, child);
  // The number 32776 is FID_CLIENT, the id the container got in SetUp. The focus is reported once,
  // ahead of the first expansion, since the container keeps it for the later inputs.
  std::vector<std::string> expected = {"control 32776 110", "control 32776 116",
                                       "control 32776 115", "control 32776 106"};
  EXPECT_EQ(takeEvents(), expected);  // CN_SETFOCUS, CN_EXPANDTREE, CN_COLLAPSETREE, CN_ENTER

  // Removing a parent takes its children with it.
  PRECORDCORE records[] = {root};
  // The result is the number of records left: 0, although only the root was named and the tree
  // held two.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records),
                                  MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE))),
            0u);
  EXPECT_EQ(query(nullptr, CMA_FIRST), nullptr);
}

TEST_F(ContainerTest, AListOfRecordsGoesInOneMessageWhereTheOrderSays) {
  struct Case {
    const char* order;  // CMA_FIRST, CMA_END or the title of the record they follow
    const char* expected;
  };
  const Case cases[] = {
      {"CMA_END", "a b c x y"},
      {"CMA_FIRST", "x y a b c"},
      {"a", "a x y b c"},
      {"c", "a b c x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // This has to come before the allocations, because alloc sends its message to cnr.
    cnr = makeContainer();
    PRECORDCORE a = alloc("a"), b = alloc("b"), cc = alloc("c");
    EXPECT_EQ(insertChain({a, b, cc}, order(CMA_END)), 3);
    std::string where = c.order;
    // The records exist only from here on, so the table names them by title and the title is
    // turned into a pointer now.
    PRECORDCORE at = where == "CMA_END"     ? order(CMA_END)
                     : where == "CMA_FIRST" ? order(CMA_FIRST)
                     : where == "a"         ? a
                                            : cc;
    EXPECT_EQ(insertChain({alloc("x"), alloc("y")}, at), 5);
    EXPECT_EQ(level(nullptr), c.expected);
    EXPECT_EQ(count(), 5u);
    // Walking back as well checks the links on both sides of the new records, and the last record
    // when they land at the end.
    EXPECT_EQ(levelFromTheEnd(), c.expected);
  }
}

TEST_F(ContainerTest, AnInsertionThatCannotBeDoneInsertsNothing) {
  PRECORDCORE a = alloc("a"), b = alloc("b");
  ASSERT_EQ(insertChain({a}, order(CMA_END)), 1);
  ASSERT_EQ(insertChain({b}, order(CMA_END), a), 2);  // b under a
  PRECORDCORE loose = alloc("loose");
  struct Case {
    const char* what;
    std::vector<PRECORDCORE> records;
    PRECORDCORE order;
    PRECORDCORE parent;
    ULONG count;
  };
  PRECORDCORE x = alloc("x"), y = alloc("y");
  // In the case of the record inserted already, the usable x comes first: had the list been taken
  // record by record, x would stay behind and the count would be 3.
  const Case cases[] = {
      {"after a record of another level", {x, y}, b, nullptr, 0},
      {"after a record not inserted", {x, y}, loose, nullptr, 0},
      {"under a parent not inserted", {x, y}, order(CMA_END), loose, 0},
      {"a record inserted already", {x, a}, order(CMA_END), nullptr, 0},
      {"a list shorter than its count", {x, y}, order(CMA_END), nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(insertChain(c.records, c.order, c.parent, c.count), 0);
    EXPECT_EQ(level(nullptr), "a");
    EXPECT_EQ(level(a), "b");
    EXPECT_EQ(count(), 2u);
  }
  // A list that comes round to its first record again.
  x->preccNextRecord = y;
  // Built by hand because insertChain ends its list with null. A count of 3 follows x, y and then
  // x again, so the repeat lies within the count.
  y->preccNextRecord = x;
  RECORDINSERT ri{sizeof ri, order(CMA_END), nullptr, TRUE, CMA_TOP, 3};
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(x), MPFROMP(&ri))), 0u);
  EXPECT_EQ(count(), 2u);
  // Both are still free to go in.
  EXPECT_EQ(insertChain({x, y}, a), 4);
  EXPECT_EQ(level(nullptr), "a x y");
}

TEST_F(ContainerTest, TheDriverLearnsEachChangeOfRecordsWithItsPlace) {
  RecordJournal journal;
  pm::Core::get().setDriver(&journal);
  journal.watched = cnr;
  PRECORDCORE a = alloc("a"), b = alloc("b"), c = alloc("c");
  insertChain({a, b, c}, order(CMA_END));
  EXPECT_EQ(journal.take(), std::vector<std::string>({"inserted a@0 b@1 c@2"}));
  setSort();
  EXPECT_EQ(journal.take(), std::vector<std::string>({"state"}));
  // A sorted list in one message: the places by index, each counting the ones before.
  PRECORDCORE bb = alloc("bb"), a0 = alloc("a0");
  // Given as bb, a0 but reported in ascending places. Applied in turn to a b c, a0 at 1 gives a a0
  // b c, then bb at 3 gives a a0 b bb c.
  insertChain({bb, a0}, order(CMA_END));
  EXPECT_EQ(level(nullptr), "a a0 b bb c");
  PRECORDCORE k = alloc("k");
  insertChain({k}, order(CMA_END), b);
  EXPECT_EQ(journal.take(), std::vector<std::string>({"inserted a0@1 bb@3", "inserted k<b@0"}));

  WinSendMsg(cnr, CM_EXPANDTREE, MPFROMP(b), MPVOID);
  // Emphasis is reported as part 4, the expansion above as part 8.
  WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(a), MPFROM2SHORT(TRUE, CRA_SELECTED));
  // A single-selection container: the selection moves, both records change.
  WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(c), MPFROM2SHORT(TRUE, CRA_SELECTED));
  // Setting what is already set must add no line to the journal.
  WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(c), MPFROM2SHORT(TRUE, CRA_SELECTED));  // as it is
  PRECORDCORE invalid[] = {c};
  WinSendMsg(cnr, CM_INVALIDATERECORD, MPFROMP(invalid), MPFROM2SHORT(1, 0));
  EXPECT_EQ(journal.take(), std::vector<std::string>({"changed 8 b@2", "changed 4 a@0",
                                                      "changed 4 a@0 c@4", "changed 15 c@4"}));

  // Removed records come with the places they had, one after the other; k goes with b.
  PRECORDCORE gone[] = {a0, b};
  // The level is a a0 b bb c. Once a0 has left place 1, b has moved from 2 to 1, hence b@1 in the
  // journal. The result 3 counts a, bb and c.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(gone), MPFROM2SHORT(2, CMA_FREE))), 3u);
  EXPECT_EQ(journal.take(), std::vector<std::string>({"removed a0@1 b@1"}));
  EXPECT_EQ(query(k, CMA_PARENT), nullptr);  // freed with b, no longer known

  // With updates off, the driver hears once, afterwards, that the whole state changed.
  WinEnableWindowUpdate(cnr, FALSE);
  insertChain({alloc("z")}, order(CMA_END));
  PRECORDCORE first[] = {a};
  WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(first), MPFROM2SHORT(1, 0));
  EXPECT_EQ(journal.take(), std::vector<std::string>{});
  WinEnableWindowUpdate(cnr, TRUE);
  EXPECT_EQ(journal.take(), std::vector<std::string>({"state"}));
  // A null list with a count of 0 removes all the records, and the driver gets one "cleared"
  // instead of a list of places.
  WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
  EXPECT_EQ(journal.take(), std::vector<std::string>({"cleared"}));
  EXPECT_EQ(count(), 0u);
  // The journal ends with this test, so the core must not keep pointing at it.
  pm::Core::get().setDriver(&driver);
}

// A copy of the records kept only from what the driver is told, as a driver keeps its items,
// shows the core's records in the core's order after any mix of insertions, removals and
// sorts.
TEST_F(ContainerTest, ADriverThatFollowsTheChangesShowsTheCoresTree) {
  RecordJournal journal;
  pm::Core::get().setDriver(&journal);
  journal.watched = cnr;
  std::map<PRECORDCORE, std::vector<PRECORDCORE>> shown;  // by parent, null the roots
  auto coreLevel = [this](PRECORDCORE parent) {
    std::vector<PRECORDCORE> out;
    for (PRECORDCORE r = parent == nullptr ? query(nullptr, CMA_FIRST) : query(parent, CMA_FIRSTCHILD);
         r != nullptr; r = query(r, CMA_NEXT))
      out.push_back(r);
    return out;
  };
  std::function<void(PRECORDCORE)> forget = [&](PRECORDCORE record) {
    // The lookup may create an entry for a record without children; the erase below drops it
    // again. The recursion adds and erases other entries meanwhile, which leaves references into a
    // std::map valid.
    for (PRECORDCORE child : shown[record]) forget(child);
    shown.erase(record);
  };
  std::function<void(PRECORDCORE)> reread = [&](PRECORDCORE parent) {
    shown[parent] = coreLevel(parent);
    for (PRECORDCORE r : shown[parent]) reread(r);
  };
  // Places are applied strictly in the order given, since each index counts on the ones before it.
  // Changes of kind Changed move nothing and are passed over.
  journal.listeners.push_back([&](const pm::RecordChange& change) {
    for (const pm::RecordPlace& p : change.records) {
      std::vector<PRECORDCORE>& level = shown[p.parent];
      if (change.kind == pm::RecordChange::Inserted) {
        // An index equal to the size is valid here and appends. A failed assertion leaves only
        // this lambda, not the test.
        ASSERT_LE(p.index, level.size());
        level.insert(level.begin() + p.index, p.record);
      } else if (change.kind == pm::RecordChange::Removed) {
        ASSERT_LT(p.index, level.size());
        ASSERT_EQ(level[p.index], p.record);
        level.erase(level.begin() + p.index);
        // The driver is told only of the record named, so its descendants have to be dropped from
        // the copy here.
        forget(p.record);
      }
    }
    if (change.kind == pm::RecordChange::Cleared) shown.clear();
  });

  // A fixed seed repeats the same steps on each run with the same library, so a failing step
  // number can be reached again.
  std::mt19937 random(5);
  // Gives 0 to n - 1. n must not be 0, or n - 1 would wrap; the callers test for empty lists
  // first.
  auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::vector<PRECORDCORE> inserted;
  for (int step = 0; step < 600; ++step) {
    // Of 20 values, 0 to 10 insert, 11 to 16 remove, 17 sorts once, 18 sets or clears the sort
    // function, and 19 removes everything one time in ten. With nothing inserted, 11 to 16 fall
    // through to that last branch.
    int what = static_cast<int>(pick(20));
    if (what < 11) {
      PRECORDCORE parent = inserted.empty() || pick(3) == 0 ? nullptr : inserted[pick(inserted.size())];
      std::vector<PRECORDCORE> records;
      for (size_t i = 0, n = 1 + pick(4); i < n; ++i)
        records.push_back(alloc("r" + std::to_string(pick(500))));
      std::vector<PRECORDCORE> level = coreLevel(parent);
      PRECORDCORE at = pick(3) == 0 ? order(CMA_FIRST) : order(CMA_END);
      // The record to follow is taken from the parent's own level, which is why the insertion may
      // not be refused.
      if (!level.empty() && pick(2) == 0) at = level[pick(level.size())];
      ASSERT_NE(insertChain(records, at, parent), 0);
      inserted.insert(inserted.end(), records.begin(), records.end());
    } else if (what < 17 && !inserted.empty()) {
      std::vector<PRECORDCORE> gone;
      // The picks may name a record twice, or a record together with its own ancestor.
      for (size_t i = 0, n = 1 + pick(3); i < n; ++i) gone.push_back(inserted[pick(inserted.size())]);
      WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(gone.data()),
                 MPFROM2SHORT(static_cast<USHORT>(gone.size()), 0));
      // Descendants leave the tree with a removed record, so the core is asked what is still
      // there. The flags above remove without freeing, so these pointers can still be compared.
      std::erase_if(inserted, [this](PRECORDCORE r) {
        return !pm::Core::get().window(cnr)->stateAs<pm::ContainerState>()->contains(r);
      });
    } else if (what == 17) {
      WinSendMsg(cnr, CM_SORTRECORD, MPFROMP(&byTitle), MPVOID);
    } else if (what == 18) {
      CNRINFO info{};
      info.pSortRecord = pick(2) == 0 ? reinterpret_cast<PVOID>(&byTitle) : nullptr;
      WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PSORTRECORD));
    } else if (pick(10) == 0) {
      WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, 0));
      inserted.clear();
    }
    // A "state" line names no records, so the copy cannot be patched and is read anew. Such a step
    // proves little itself; the later ones check that the copy still follows from there.
    if (!journal.lines.empty() && journal.lines.back() == "state") {
      shown.clear();
      reread(nullptr);
    }
    journal.lines.clear();
    SCOPED_TRACE(step);
    ASSERT_EQ(count(), inserted.size());
    std::map<PRECORDCORE, std::vector<PRECORDCORE>> expected;
    std::function<void(PRECORDCORE)> collect = [&](PRECORDCORE parent) {
      expected[parent] = coreLevel(parent);
      for (PRECORDCORE r : expected[parent]) collect(r);
    };
    collect(nullptr);
    // Looking up a leaf leaves an empty entry, in one map or the other, so levels without records
    // are dropped before comparing.
    auto empty = [](const auto& entry) { return entry.second.empty(); };
    std::erase_if(shown, empty);
    std::erase_if(expected, empty);
    ASSERT_EQ(shown, expected);
  }
  pm::Core::get().setDriver(&driver);
}

TEST_F(ContainerTest, EmphasisIsFoundInTreeOrder) {
  // Three records are to be selected at once; in a single-selection container each would take the
  // selection from the one before.
  cnr = makeContainer(CCS_MINIRECORDCORE | CCS_MULTIPLESEL);
  PRECORDCORE a = add("a", nullptr);
  add("a1", a);
  PRECORDCORE a2 = add("a2", a);
  PRECORDCORE a21 = add("a21", a2);
  PRECORDCORE b = add("b", nullptr);
  for (PRECORDCORE r : {a2, a21, b})
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(r), MPFROM2SHORT(TRUE, CRA_SELECTED));
  auto next = [this](PRECORDCORE after) {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(after), MPFROMSHORT(CRA_SELECTED))));
  };
  EXPECT_EQ(next(CMA_FIRSTRECORD), a2);
  EXPECT_EQ(next(a2), a21);
  EXPECT_EQ(next(a21), b);
  EXPECT_EQ(next(b), nullptr);
  // The starting record need not be selected itself: from a, the search goes down past a1 to a2.
  EXPECT_EQ(next(a), a2);
}

TEST_F(ContainerTest, FreeRecordRefusesTheListWhenOneIsStillInTheTree) {
  PRECORDCORE loose = alloc("loose");
  PRECORDCORE inserted = add("inserted", nullptr);
  // The record that could be freed comes first, so freeing one by one would already have lost it
  // before reaching the other.
  PRECORDCORE both[] = {loose, inserted};
  EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(cnr, CM_FREERECORD, MPFROMP(both), MPFROMSHORT(2))));
  EXPECT_EQ(insertChain({loose}, order(CMA_END)), 2);  // neither was freed
  PRECORDCORE records[] = {loose};
  WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records), MPFROM2SHORT(1, 0));
  EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(cnr, CM_FREERECORD, MPFROMP(records), MPFROMSHORT(1))));
  // The address alone is enough to refuse it: a freed record is no longer one of the container's.
  EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(cnr, CM_FREERECORD, MPFROMP(records), MPFROMSHORT(1))));
}

// A walk's last record, once removed or freed, is no longer stepped from: the container
// remembers the record it handed out only while it is its own.
TEST_F(ContainerTest, ARecordAWalkWasGivenIsForgottenWhenItGoes) {
  PRECORDCORE a = add("a", nullptr);
  add("b", nullptr);
  PRECORDCORE c = add("c", nullptr);
  // This hands out b as the walk's latest record, which the removal below must make the container
  // forget.
  PRECORDCORE b = query(a, CMA_NEXT);
  PRECORDCORE records[] = {b};
  WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records), MPFROM2SHORT(1, 0));
  // The record still exists, since it was removed without CMA_FREE, but it has no neighbours any
  // more.
  EXPECT_EQ(query(b, CMA_NEXT), nullptr);
  EXPECT_EQ(query(a, CMA_NEXT), c);
  EXPECT_EQ(query(c, CMA_PREV), a);
  EXPECT_EQ(query(c, CMA_NEXT), nullptr);
  records[0] = c;
  WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records), MPFROM2SHORT(1, CMA_FREE));
  EXPECT_EQ(query(c, CMA_PREV), nullptr);  // freed: not one of the container's records
  EXPECT_EQ(query(nullptr, CMA_LAST), a);
  EXPECT_EQ(level(nullptr), "a");
}

}  // namespace
}  // namespace pmtest

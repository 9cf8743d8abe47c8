// List boxes: the LM_ messages, selection and its notifications, cut texts, the top index
// and the batching of driver updates.
#include "tests/pm/pm_test_support.h"

#include <strings.h>

#include <algorithm>
#include <random>
#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

// Each test starts with the form dialog open and works on its list box, id 120. The helpers wrap
// WinSendMsg and hand back LONG results that compare directly with the LIT_ values, and they
// address whatever window list holds, so a test can redirect them all by assigning it.
// Notifications reach the dialog's recording procedure and are read back, and cleared, with
// takeEvents.
class ListBoxTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    dlg = open(kFormDialog);
    list = WinWindowFromID(dlg, 120);
  }
  LONG send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, msg, mp1, mp2)));
  }
  LONG insert(const char* text, SHORT where = LIT_END) {
    return send(LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text));
  }
  void fill(std::initializer_list<const char*> texts) {
    for (const char* t : texts) insert(t);
  }
  // The cast to SHORT keeps the low 16 bits as a signed number, so that 0xFFFF reads as -1 and
  // equals LIT_NONE.
  LONG selection() { return static_cast<SHORT>(send(LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))); }
  // The buffer starts as "?", so a query that writes nothing gives "?" instead of an empty text.
  // cch must not exceed 64, the real size of the buffer.
  std::string item(SHORT index, USHORT cch = 64) {
    char buffer[64] = "?";
    send(LM_QUERYITEMTEXT, MPFROM2SHORT(index, cch), MPFROMP(buffer));
    return buffer;
  }

  HWND dlg = 0;
  HWND list = 0;
};

TEST_F(ListBoxTest, InsertingAndDeletingKeepIndexesAndSelection) {
  EXPECT_EQ(selection(), LIT_NONE);
  EXPECT_EQ(send(LM_QUERYTOPINDEX), LIT_NONE);
  fill({"beta", "delta"});
  EXPECT_EQ(insert("alpha", 0), 0);
  // The list is alpha, beta, delta here. Ignoring case, Charlie belongs between beta and delta, at
  // 2; by character codes the capital would sort first, at 0.
  EXPECT_EQ(insert("Charlie", LIT_SORTASCENDING), 2);
  // Index 9 lies beyond the three-item list's end plus one, so nothing is inserted: the count
  // stays 4.
  EXPECT_EQ(insert("x", 9), LIT_ERROR);
  EXPECT_EQ(send(LM_QUERYITEMCOUNT), 4);

  EXPECT_TRUE(send(LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE)));
  EXPECT_EQ(insert("aardvark", 0), 0);  // the selection moves with its item
  EXPECT_EQ(selection(), 3);
  EXPECT_EQ(item(3), "Charlie");
  // A deletion answers with the number of items left, 5 - 1 = 4, and Charlie moves back from 3 to
  // 2.
  EXPECT_EQ(send(LM_DELETEITEM, MPFROMSHORT(0)), 4);
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(send(LM_DELETEITEM, MPFROMSHORT(2)), 3);  // the selected item goes
  EXPECT_EQ(selection(), LIT_NONE);
  EXPECT_FALSE(send(LM_SELECTITEM, MPFROMSHORT(7), MPFROMSHORT(TRUE)));
  EXPECT_TRUE(send(LM_DELETEALL));
  EXPECT_EQ(send(LM_QUERYITEMCOUNT), 0);
}

TEST_F(ListBoxTest, SingleSelectionAndItsNotifications) {
  fill({"a", "b", "c"});
  takeEvents();
  pm::input::select(list, 1);
  // The focus event comes first and only once: the list keeps the focus through the later
  // selections, which report LN_SELECT alone.
  EXPECT_EQ(takeEvents(), Events({"control 120 2", "control 120 1"}));  // LN_SETFOCUS, LN_SELECT
  send(LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
  EXPECT_EQ(takeEvents(), Events({"control 120 1"}));
  EXPECT_EQ(selection(), 2);
  // The search begins after the given item, so starting at the selected one finds nothing more.
  EXPECT_EQ(static_cast<SHORT>(send(LM_QUERYSELECTION, MPFROMSHORT(2))), LIT_NONE);
  send(LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(FALSE));  // taking it away tells nothing
  EXPECT_EQ(takeEvents(), Events{});
  EXPECT_EQ(selection(), LIT_NONE);

  pm::input::select(list, 0);
  pm::input::enter(list);
  pm::input::doubleClick(list);
  // Three actions give four events: the pair LN_SELECT (1), LN_ENTER (5) comes twice, although
  // item 0 is already selected when the second pair begins.
  EXPECT_EQ(takeEvents(), Events({"control 120 1", "control 120 5", "control 120 1", "control 120 5"}));
  EXPECT_EQ(pm::input::select(list, 3), pm::input::Result::NoItem);
}

TEST_F(ListBoxTest, MultipleSelectionTogglesAndQueriesInOrder) {
  // Multiple selection is a creation style, so the test makes a second list box in the dialog and
  // points the helpers at it.
  list = WinCreateWindow(dlg, WC_LISTBOX, nullptr, WS_VISIBLE | LS_MULTIPLESEL, 0, 0, 50, 50, dlg,
                         HWND_TOP, 121, nullptr, nullptr);
  fill({"a", "b", "c"});
  pm::input::select(list, 0);
  pm::input::select(list, 2);
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(static_cast<SHORT>(send(LM_QUERYSELECTION, MPFROMSHORT(0))), 2);
  EXPECT_EQ(static_cast<SHORT>(send(LM_QUERYSELECTION, MPFROMSHORT(2))), LIT_NONE);
  // A second click on item 0 takes its selection away and leaves that of item 2.
  pm::input::select(list, 0);
  EXPECT_EQ(selection(), 2);
  // LIT_NONE with FALSE clears the whole selection in one message.
  send(LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
  EXPECT_EQ(selection(), LIT_NONE);
}

TEST_F(ListBoxTest, QueryItemTextCutsAtTheBufferSize) {
  fill({"getName", ""});
  struct Case {
    SHORT index;
    USHORT cch;
    std::string text;
    LONG length;
  };
  // cch counts the terminating zero but the returned length does not: 8 just holds "getName", 4
  // leaves room for "get", and 1 only for the zero. Index 5 does not exist, so the buffer keeps
  // its "?".
  const Case cases[] = {
      {0, 64, "getName", 7}, {0, 8, "getName", 7}, {0, 4, "get", 3},
      {0, 1, "", 0},         {1, 64, "", 0},       {5, 64, "?", 0},
  };
  for (const Case& c : cases) {
    char buffer[64] = "?";
    LONG n = send(LM_QUERYITEMTEXT, MPFROM2SHORT(c.index, c.cch), MPFROMP(buffer));
    EXPECT_EQ(std::string(buffer), c.text) << c.index << "/" << c.cch;
    EXPECT_EQ(n, c.length) << c.index << "/" << c.cch;
  }
  EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0)), 7);
  // For a missing item the length query answers LIT_ERROR, while the text query above answers 0.
  EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(9)), LIT_ERROR);
}

TEST_F(ListBoxTest, SearchAndTopIndex) {
  fill({"somInit", "somUninit", "wpOpen", "SOMINIT"});
  struct Case {
    USHORT flags;
    SHORT start;
    const char* text;
    LONG found;
  };
  // A search starts after the item in start, and LIT_FIRST includes item 0. Thus "sominit" from 0
  // passes over somInit and, ignoring case, finds SOMINIT at 3.
  const Case cases[] = {
      {0, LIT_FIRST, "sominit", 0},
      {0, 0, "sominit", 3},
      {LSS_CASESENSITIVE, LIT_FIRST, "SOMINIT", 3},
      {LSS_PREFIX, 0, "som", 1},
      {LSS_SUBSTRING, LIT_FIRST, "Open", 2},
      {0, LIT_FIRST, "missing", LIT_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<SHORT>(send(LM_SEARCHSTRING, MPFROM2SHORT(c.flags, c.start), MPFROMP(c.text))),
              c.found)
        << c.text;
  EXPECT_TRUE(send(LM_SETTOPINDEX, MPFROMSHORT(2)));
  EXPECT_EQ(send(LM_QUERYTOPINDEX), 2);
  // Index 40 is beyond the four items and is brought down to the last one, 3.
  send(LM_SETTOPINDEX, MPFROMSHORT(40));
  EXPECT_EQ(send(LM_QUERYTOPINDEX), 3);
  send(LM_DELETEALL);
  EXPECT_EQ(send(LM_QUERYTOPINDEX), LIT_NONE);
}

// Sorted insertions, deletions at the front and anywhere, and a multiple selection, against a
// plain vector: the places of insertions, the texts and the selected items agree throughout.
TEST_F(ListBoxTest, ALongListAgreesWithAPlainVector) {
  list = WinCreateWindow(dlg, WC_LISTBOX, nullptr, WS_VISIBLE | LS_MULTIPLESEL, 0, 0, 50, 50, dlg,
                         HWND_TOP, 121, nullptr, nullptr);
  struct Item {
    std::string text;
    bool selected;
  };
  for (SHORT order : {SHORT(LIT_SORTASCENDING), SHORT(LIT_SORTDESCENDING)}) {
    SCOPED_TRACE(order);
    // The second round would otherwise begin with the first round's items, sorted the other way,
    // against an empty model.
    send(LM_DELETEALL);
    std::vector<Item> model;
    // A fixed seed for each order makes a failing sequence repeatable.
    std::mt19937 random(static_cast<unsigned>(-order));
    // n must be at least 1, since n - 1 wraps round for 0; the branch on model.empty() below
    // ensures it.
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    // A failed ASSERT leaves only this lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to end the test as well.
    auto check = [&] {
      ASSERT_EQ(send(LM_QUERYITEMCOUNT), static_cast<LONG>(model.size()));
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(item(static_cast<SHORT>(i)), model[i].text);
      std::vector<LONG> selected, expected;
      for (LONG at = selection(); at != LIT_NONE;
           at = static_cast<SHORT>(send(LM_QUERYSELECTION, MPFROMSHORT(at))))
        selected.push_back(at);
      for (size_t i = 0; i < model.size(); ++i)
        if (model[i].selected) expected.push_back(static_cast<LONG>(i));
      ASSERT_EQ(selected, expected);
    };
    for (int step = 0; step < 1500; ++step) {
      // Half of the steps insert, a fifth delete and the rest toggle a selection, so 1500 steps
      // leave roughly 750 - 300 = 450 items.
      size_t what = pick(10);
      if (what < 5 || model.empty()) {
        // Letter case varies: the order ignores it, and equal texts keep their arrival order.
        std::string text = std::string(1, static_cast<char>((pick(2) ? 'a' : 'A') + pick(6))) +
                           std::to_string(pick(30));
        // The upper bound is the place after all equal texts. Six letters and 30 numbers make only
        // 180 texts when case is ignored, so repeats are frequent.
        auto at = std::upper_bound(model.begin(), model.end(), text,
                                   [order](const std::string& t, const Item& i) {
                                     int c = strcasecmp(t.c_str(), i.text.c_str());
                                     return order == LIT_SORTDESCENDING ? c > 0 : c < 0;
                                   });
        // The place is compared before the model changes, because inserting into the vector
        // invalidates the iterator.
        ASSERT_EQ(insert(text.c_str(), order), at - model.begin()) << text;
        model.insert(at, Item{text, false});
      } else if (what < 7) {
        // Two thirds of the deletions take the front item, which shifts the index of every other
        // one.
        size_t at = pick(3) == 0 ? pick(model.size()) : 0;
        ASSERT_EQ(send(LM_DELETEITEM, MPFROMSHORT(at)), static_cast<LONG>(model.size() - 1));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        size_t at = pick(model.size());
        pm::input::select(list, static_cast<LONG>(at));
        model[at].selected = !model[at].selected;
      }
      if (step % 100 == 0) {
        ASSERT_NO_FATAL_FAILURE(check());
      }
    }
    ASSERT_NO_FATAL_FAILURE(check());
    send(LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    EXPECT_EQ(selection(), LIT_NONE);
  }
}

// Counts what the driver is told about one window.
class CountingDriver : public pm::NullDriver {
public:
  // The filter keeps changes of other windows out of the count.
  void windowChanged(const pm::Window& w, ULONG, LONG) override {
    if (w.hwnd == watched) ++changes;
  }
  HWND watched = 0;
  int changes = 0;
};

TEST_F(ListBoxTest, UpdatesSwitchedOffReachTheDriverOnceWhenOnAgain) {
  CountingDriver counting;
  pm::Core::get().setDriver(&counting);
  counting.watched = list;
  insert("one");
  EXPECT_EQ(counting.changes, 1);
  WinEnableWindowUpdate(list, FALSE);
  for (int i = 0; i < 100; ++i) insert("again");
  send(LM_DELETEALL);
  insert("last");
  EXPECT_EQ(counting.changes, 1);
  WinEnableWindowUpdate(list, TRUE);
  // The 102 changes made while updates were off arrive as a single report.
  EXPECT_EQ(counting.changes, 2);
  WinEnableWindowUpdate(list, TRUE);
  EXPECT_EQ(counting.changes, 2);
  // The local driver is destroyed before TearDown resets the core, so the fixture's driver has to
  // be back in place by then.
  pm::Core::get().setDriver(&driver);
}

TEST_F(ListBoxTest, ItemHandlesStayWithTheirItems) {
  fill({"somInit", "wpOpen"});
  EXPECT_TRUE(send(LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(0xC0FFEE)));
  EXPECT_FALSE(send(LM_SETITEMHANDLE, MPFROMSHORT(2), MPFROMLONG(1)));
  insert("aaa", 0);
  // Inserting at 0 moved wpOpen from 1 to 2, and its handle went along. An item without a handle
  // and a missing item both answer 0.
  EXPECT_EQ(send(LM_QUERYITEMHANDLE, MPFROMSHORT(2)), 0xC0FFEE);
  EXPECT_EQ(send(LM_QUERYITEMHANDLE, MPFROMSHORT(1)), 0);
  EXPECT_EQ(send(LM_QUERYITEMHANDLE, MPFROMSHORT(9)), 0);
}

}  // namespace
}  // namespace pmtest

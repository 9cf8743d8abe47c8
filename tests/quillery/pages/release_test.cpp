// The Release Order page (page 8), used as a person uses it: the new methods and instance
// variables come from their page files or from the live Data page, Add and Remove move them
// between the source lists and the release order, and closing writes P08.
#include <string>
#include <vector>

#include "quillery/records/release.h"
#include "quillery/pages/data1_ids.h"
#include "quillery/pages/release1_ids.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace release1_ids;

using Texts = std::vector<std::string>;

// The three texts below are whole journal lines, with the message box title, its text and the OK
// that answers it. The tests compare them in full, so a change of wording or of the button fails
// them.
const std::string kNothingToAdd =
    "message \"Entry error.\" \"You must first select either a data item or method from the "
    "list boxes to add to the release order.\" -> OK";
const std::string kNothingToRemove =
    "message \"Entry error.\" \"You must first select an item from the release order list "
    "box.\" -> OK";
const std::string kFull =
    "message \"Overflow error.\" \"You have entered the maximum number of release order entries "
    "allowed.\" -> OK";

// Page file lines as the disk holds them.
std::string Lines(const Texts& lines) {
  // The last line gets its line end too. An empty string at the end of the list therefore stands
  // for the empty line that ends a table: {"(Data) x", ""} gives "(Data) x", a line end and one
  // more line end.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Each test seeds the page files first and opens the settings afterwards, because the lists are
// filled from those files when the page comes up. The index arguments of the helpers count in the
// list as it stands at that moment, so they shift after each move.
class ReleaseOrderPageTest : public PageTest {
 protected:
  // A notebook whose page files hold these methods (P19), variables (P18) and release order
  // entries (P08); the tables hold names only, so their flags are 0 and texts empty.
  WPObject* NotebookWith(const Texts& methods, const Texts& variables, const Texts& order = {}) {
    WPObject* notebook = NewNotebook();
    // Without a notebook there is no path to write to. The caller gets the null pointer on.
    if (notebook == nullptr) return nullptr;
    WriteTable(notebook, 19, methods);
    WriteTable(notebook, 18, variables);
    WriteTable(notebook, 8, order);
    return notebook;
  }

  // Returns void because the ASSERT macros can only be used in such a function. A failed write
  // therefore ends only this helper, and NotebookWith goes on. With no names no file is written at
  // all, which differs from a file with an empty table.
  void WriteTable(WPObject* notebook, int page, const Texts& names) {
    if (names.empty()) return;
    ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, page)),
                                           Lines(names) + "\r\n"));
  }

  // Done means that the click was carried out, not that an entry was added: the test of the full
  // list goes through here as well and gets the overflow message.
  void AddItem(USHORT list, LONG index) {
    ASSERT_EQ(Select(list, index), Result::Done);
    ASSERT_EQ(Click(kAddButton), Result::Done);
  }

  void RemoveEntry(LONG index) {
    ASSERT_EQ(Select(kReleaseList, index), Result::Done);
    ASSERT_EQ(Click(kRemoveButton), Result::Done);
  }
};

TEST_F(ReleaseOrderPageTest, NewNotebookShowsThreeEmptyListsAndWritesOneEmptyLine) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 8);
  EXPECT_EQ(Items(kMethodList), Texts{});
  EXPECT_EQ(Items(kDataList), Texts{});
  EXPECT_EQ(Items(kReleaseList), Texts{});
  Close();
  // An empty release order still gives a file, which holds just the line that ends the list.
  EXPECT_EQ(PageFileText(notebook, 8), "\r\n");
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(ReleaseOrderPageTest, AddMovesTheSelectionAndRemovePutsItBackWhereItIsDeclared) {
  WPObject* notebook = NotebookWith({"void a", "void b", "void c"}, {"int x", "int y"});
  Open(notebook, 8);
  EXPECT_EQ(Items(kMethodList), (Texts{"a", "b", "c"}));
  EXPECT_EQ(Items(kDataList), (Texts{"x", "y"}));

  AddItem(kMethodList, 1);
  EXPECT_EQ(Items(kMethodList), (Texts{"a", "c"}));
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Method) b"}));
  // The only entry is b. It returns between a and c, its place in P19, and not at the end of the
  // list.
  RemoveEntry(0);
  EXPECT_EQ(Items(kMethodList), (Texts{"a", "b", "c"}));
  EXPECT_EQ(Items(kReleaseList), Texts{});

  // Entries keep the order of their Adds; Remove keeps the order of the others.
  AddItem(kMethodList, 2);
  AddItem(kDataList, 0);
  // With c gone the list holds a and b, so index 0 is a.
  AddItem(kMethodList, 0);
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Method) c", "(Data) x", "(Method) a"}));
  EXPECT_EQ(Items(kMethodList), (Texts{"b"}));
  EXPECT_EQ(Items(kDataList), (Texts{"y"}));
  // Entry 1 is "(Data) x". It goes back before y in the data list, and the method list must not
  // change.
  RemoveEntry(1);
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Method) c", "(Method) a"}));
  EXPECT_EQ(Items(kDataList), (Texts{"x", "y"}));
  EXPECT_EQ(Items(kMethodList), (Texts{"b"}));
  Close();
  EXPECT_EQ(PageFileText(notebook, 8), Lines({"(Method) c", "(Method) a", ""}));
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(ReleaseOrderPageTest, SourcesOfferDerivedNamesAndLeaveOutCommentEntries) {
  // As the cases show, the offered name is what follows the first blank, less one leading
  // asterisk. So "unsigned long count" gives "long count" and "char **table" gives "*table", while
  // a text without a blank is offered whole. Whether an entry is a comment is told from the start
  // of the whole text: "void --notComment" stays in although its name begins with two dashes.
  struct Case {
    std::string typeName;
    std::string offered;  // empty: not offered
  } cases[] = {
      {"void setSize", "setSize"},
      {"char *getName", "getName"},
      {"unsigned long count", "long count"},
      {"char **table", "*table"},
      {"somInit", "somInit"},
      {"-- a comment", ""},
      {"--", ""},
      {"void --notComment", "--notComment"},
  };
  Texts typeNames, offered;
  for (const Case& c : cases) {
    typeNames.push_back(c.typeName);
    if (!c.offered.empty()) offered.push_back(c.offered);
  }
  // The same texts go into P19 and P18, so both lists must derive the same names.
  Open(NotebookWith(typeNames, typeNames), 8);
  EXPECT_EQ(Items(kMethodList), offered);
  EXPECT_EQ(Items(kDataList), offered);
}

TEST_F(ReleaseOrderPageTest, EntriesOfTheSameKindAloneHideAName) {
  // A method and a variable of one name are both offered, each until its own kind's entry.
  WPObject* notebook = NotebookWith({"void count", "void size", "void *grow"},
                                    {"int count", "long size", "int grow"},
                                    {"(Data) size", "(Method) grow", "(Method) countMore"});
  Open(notebook, 8);
  // Names are compared whole and after derivation: "(Method) countMore" does not hide count, while
  // "void *grow" is hidden by "(Method) grow". The entry for countMore, which no method declares,
  // is still shown.
  EXPECT_EQ(Items(kMethodList), (Texts{"count", "size"}));
  EXPECT_EQ(Items(kDataList), (Texts{"count", "grow"}));
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Data) size", "(Method) grow", "(Method) countMore"}));

  AddItem(kMethodList, 0);
  EXPECT_EQ(Items(kMethodList), (Texts{"size"}));
  EXPECT_EQ(Items(kDataList), (Texts{"count", "grow"}));
  // The entries are now size, grow, countMore, the method count and the data count, at 0 to 4.
  // Entry 3 below is thus the method.
  AddItem(kDataList, 0);
  EXPECT_EQ(Items(kDataList), (Texts{"grow"}));
  // Removing the method's entry gives back the method alone.
  RemoveEntry(3);
  EXPECT_EQ(Items(kMethodList), (Texts{"count", "size"}));
  EXPECT_EQ(Items(kDataList), (Texts{"grow"}));
  EXPECT_EQ(Items(kReleaseList),
            (Texts{"(Data) size", "(Method) grow", "(Method) countMore", "(Data) count"}));
}

TEST_F(ReleaseOrderPageTest, SelectingInOneSourceListClearsTheOther) {
  Open(NotebookWith({"void a", "void b"}, {"int x", "int y"}), 8);
  ASSERT_EQ(Select(kMethodList, 1), Result::Done);
  ASSERT_EQ(Select(kDataList, 0), Result::Done);
  EXPECT_EQ(Selected(kMethodList), LIT_NONE);
  EXPECT_EQ(Selected(kDataList), 0);
  ASSERT_EQ(Select(kMethodList, 0), Result::Done);
  EXPECT_EQ(Selected(kDataList), LIT_NONE);
  // Add serves both source lists, so a selection left in the other one would make its choice
  // ambiguous.
  ASSERT_EQ(Click(kAddButton), Result::Done);
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Method) a"}));
}

TEST_F(ReleaseOrderPageTest, EnterAndDoubleClickActAsAddAndRemove) {
  WPObject* notebook = NotebookWith({"void a", "void b"}, {"int x"});
  Open(notebook, 8);
  ASSERT_EQ(Select(kMethodList, 1), Result::Done);
  ASSERT_EQ(Enter(kMethodList), Result::Done);
  ASSERT_EQ(Select(kDataList, 0), Result::Done);
  ASSERT_EQ(DoubleClick(kDataList), Result::Done);
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Method) b", "(Data) x"}));
  ASSERT_EQ(Select(kReleaseList, 0), Result::Done);
  ASSERT_EQ(Enter(kReleaseList), Result::Done);
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Data) x"}));
  EXPECT_EQ(Items(kMethodList), (Texts{"a", "b"}));
  // Once b is removed, x has moved up from entry 1 to entry 0 and has to be selected anew.
  ASSERT_EQ(Select(kReleaseList, 0), Result::Done);
  ASSERT_EQ(DoubleClick(kReleaseList), Result::Done);
  EXPECT_EQ(Items(kReleaseList), Texts{});
  EXPECT_EQ(Items(kDataList), (Texts{"x"}));
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(ReleaseOrderPageTest, AddOrRemoveWithoutSelectionIsAnEntryErrorAndChangesNothing) {
  WPObject* notebook = NotebookWith({"void a"}, {"int x"}, {"(Data) old"});
  Open(notebook, 8);
  // Reading the journal also empties it. This call drops what opening the page left there, and
  // each check below sees only the message of its own click.
  Journal();
  ASSERT_EQ(Click(kAddButton), Result::Done);
  EXPECT_EQ(Journal("message"), Texts{kNothingToAdd});
  ASSERT_EQ(Click(kRemoveButton), Result::Done);
  EXPECT_EQ(Journal("message"), Texts{kNothingToRemove});
  EXPECT_EQ(Items(kMethodList), (Texts{"a"}));
  EXPECT_EQ(Items(kDataList), (Texts{"x"}));
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Data) old"}));
  Close();
  // The old entry has no declared variable behind it, yet it is kept and written back.
  EXPECT_EQ(PageFileText(notebook, 8), Lines({"(Data) old", ""}));
}

TEST_F(ReleaseOrderPageTest, FullReleaseOrderRefusesAddWithTheOverflowMessage) {
  Texts order;
  // Fills each slot, so the next Add has no room. No variable of these names is declared.
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i) order.push_back("(Data) v" + std::to_string(i));
  WPObject* notebook = NotebookWith({"void a"}, {}, order);
  // The seeded file has an empty line after its entries, which the page does not write for a full
  // list.
  std::string before = PageFileText(notebook, 8);
  Open(notebook, 8);
  Journal();
  AddItem(kMethodList, 0);
  EXPECT_EQ(Journal("message"), Texts{kFull});
  EXPECT_EQ(Items(kMethodList), (Texts{"a"}));
  EXPECT_EQ(Items(kReleaseList).size(), kReleaseOrderSlots);

  // Below the limit again, the last slot is taken and the list is written without an end.
  RemoveEntry(0);
  AddItem(kMethodList, 0);
  EXPECT_EQ(Journal("message"), Texts{});
  EXPECT_EQ(Items(kReleaseList).back(), "(Method) a");
  Close();
  // Follows the two clicks in the expected list: v0 leaves the front and the method joins the end.
  order.erase(order.begin());
  order.push_back("(Method) a");
  EXPECT_NE(PageFileText(notebook, 8), before);
  EXPECT_EQ(PageFileText(notebook, 8), Lines(order));
}

TEST_F(ReleaseOrderPageTest, ListsFollowTheLiveDataPageOnEveryTurnToThePage) {
  WPObject* notebook = NotebookWith({"void a"}, {"int fromFile"});
  Open(notebook, 8);
  EXPECT_EQ(Items(kDataList), (Texts{"fromFile"}));
  ClassNotebookData* data = Data(notebook);
  ASSERT_NE(data, nullptr);
  // Neither page 18 nor page 19 has been turned to, so the page holds its own copies of both
  // tables.
  EXPECT_NE(data->slots.releaseOrderMethods, nullptr);
  EXPECT_NE(data->slots.releaseOrderData, nullptr);

  // The Data page's record, once it exists, is the source; its changes show at the next turn.
  Turn(18);
  ASSERT_EQ(TypeAndLeave(data1_ids::kTypeName, "char *name"), Result::Done);
  ASSERT_EQ(Click(data1_ids::kAddButton), Result::Done);
  Turn(8);
  EXPECT_EQ(Items(kDataList), (Texts{"fromFile", "name"}));
  AddItem(kDataList, 1);
  Turn(18);
  // Deletes fromFile. Its neighbour name remains declared, but its release entry hides it, so the
  // data list comes out empty.
  ASSERT_EQ(Select(data1_ids::kVariableList, 0), Result::Done);
  ASSERT_EQ(Click(data1_ids::kDeleteButton), Result::Done);
  Turn(8);
  EXPECT_EQ(Items(kDataList), Texts{});
  EXPECT_EQ(Items(kReleaseList), (Texts{"(Data) name"}));

  Close();
  EXPECT_EQ(PageFileText(notebook, 8), Lines({"(Data) name", ""}));
  // Reads the slots structure as an array of kRecordSlots pointers, which holds only while it
  // consists of nothing but pointers. The notebook's data is still read here after closing, when
  // each slot must be null again.
  for (int slot = 0; slot < kRecordSlots; ++slot)
    EXPECT_EQ(reinterpret_cast<void**>(&data->slots)[slot], nullptr) << "slot " << slot + 1;
}

TEST_F(ReleaseOrderPageTest, LiveNewMethodsRecordTakesThePlaceOfTheOwnCopy) {
  WPObject* notebook = NotebookWith({"void a", "void b"}, {});
  // Starting on page 19 brings its record to life before page 8 needs the methods. Page 18 is not
  // visited, so the copy of the variables is still made.
  Open(notebook, 19);
  Turn(8);
  ClassNotebookData* data = Data(notebook);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->slots.releaseOrderMethods, nullptr);
  EXPECT_NE(data->slots.releaseOrderData, nullptr);
  EXPECT_EQ(Items(kMethodList), (Texts{"a", "b"}));
  Close();
  EXPECT_EQ(data->slots.releaseOrderData, nullptr);
  EXPECT_EQ(data->slots.releaseOrder, nullptr);
}

}  // namespace

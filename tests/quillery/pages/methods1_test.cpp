// The New Methods page as a person uses it: adding methods with their texts and flags,
// selecting, deleting, clearing, the class prefix shared with the Overridden Methods page, the
// messages and the limit of the table.
#include <string>
#include <vector>

#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace methods1_ids;


// The seven flag buttons in the order of the page file's flag columns.
constexpr USHORT kFlagButtons[] = {kPublic,    kPrivate,    kMethod, kProcedure,
                                   kOffset,    kNameLookup, kClass};
using Flags = std::vector<LONG>;
// In the order of kFlagButtons: Public, Method and Offset are on, the other four off.
const Flags kFreshFlags = {1, 0, 1, 0, 1, 0, 0};

// Builds the line that Journal gives for a message box answered with OK.
std::string Message(const std::string& title, const std::string& text) {
  return "message \"" + title + "\" \"" + text + "\" -> OK";
}
const std::string kNeedPrefix = Message(
    "Entry error.",
    "When creating a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.");
const std::string kNeedTypeName =
    Message("Entry error.", "You must first enter a new method type and name.");
const std::string kNeedSelection =
    Message("Entry error.", "You must first select a method from the list box.");
const std::string kTableFull =
    Message("Overflow error.", "You have entered the maximum number of new methods allowed.");

using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;

class NewMethodsTest : public PageTest {
 protected:
  // Leaves page 19 open and returns its notebook, for tests that later close it or look at its
  // data.
  WPObject* OpenNewMethods() {
    WPObject* notebook = NewNotebook();
    Open(notebook, 19);
    return notebook;
  }

  // Reads the buttons in the order of kFlagButtons, so the result can be compared with a row of
  // flags directly.
  Flags Buttons() {
    Flags flags;
    for (USHORT id : kFlagButtons) flags.push_back(Checked(id));
    return flags;
  }

  // A method typed into the editor, with the buttons that differ from a fresh editor clicked,
  // then added.
  void AddMethod(const std::string& typeName, const std::string& parameters,
                 const std::string& description, const std::vector<USHORT>& clicks = {}) {
    // The results of these steps are not checked here; a refused Add shows only in the list or the
    // journal. Text typed replaces what a selection left in the editor, but the clicks assume
    // fresh flags: clicking Class when it is already on would turn it off.
    Type(kTypeName, typeName);
    Type(kParameters, parameters);
    Type(kDescription, description);
    for (USHORT id : clicks) Click(id);
    Click(kAddButton);
  }

  // The editor's state after a successful Add, a Delete or a Clear. The prefix field is checked
  // for being disabled, not for being empty, since the prefix belongs to the notebook and stays.
  void ExpectFreshEditor() {
    EXPECT_EQ(Text(kTypeName), "");
    EXPECT_EQ(Text(kParameters), "");
    EXPECT_EQ(Text(kDescription), "");
    EXPECT_EQ(Buttons(), kFreshFlags);
    EXPECT_FALSE(Enabled(kPrefix));
  }
};

TEST_F(NewMethodsTest, NewNotebookShowsAnEmptyListAndAFreshEditor) {
  OpenNewMethods();
  EXPECT_TRUE(Items(kMethodList).empty());
  ExpectFreshEditor();
  // Class is a toggle, and the prefix field can be used only while it is on.
  Click(kClass);
  EXPECT_TRUE(Enabled(kPrefix));
  Click(kClass);
  EXPECT_FALSE(Enabled(kPrefix));
}

TEST_F(NewMethodsTest, MethodKeepsItsTextsAndFlagsThroughCloseAndReopen) {
  WPObject* notebook = OpenNewMethods();
  AddMethod("void setSize", "ULONG width,\nULONG height", "Sets the size.",
            {kPrivate, kProcedure, kNameLookup});
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kMethodList), Names{"void setSize"});
  ExpectFreshEditor();
  Close();

  Open(notebook, 19);
  // Selecting an entry loads its texts and flags into the editor.
  ASSERT_EQ(Select(kMethodList, 0), Result::Done);
  EXPECT_EQ(Text(kTypeName), "void setSize");
  EXPECT_EQ(Text(kParameters), "ULONG width,\nULONG height");
  EXPECT_EQ(Text(kDescription), "Sets the size.");
  // The three clicks moved each pair to its second button: Private instead of Public, Procedure
  // instead of Method, Name lookup instead of Offset.
  EXPECT_EQ(Buttons(), (Flags{0, 1, 0, 1, 0, 1, 0}));
  EXPECT_FALSE(Enabled(kPrefix));

  // Add with the selection takes a copy, at the end; Clear leaves list and selection be.
  Click(kAddButton);
  EXPECT_EQ(Items(kMethodList), (Names{"void setSize", "void setSize"}));
  // Selects the copy, so that the check after Clear can tell a kept selection from none and from
  // the first entry.
  Select(kMethodList, 1);
  Click(kClearButton);
  ExpectFreshEditor();
  EXPECT_EQ(Selected(kMethodList), 1);
  EXPECT_EQ(Items(kMethodList).size(), 2u);
}

TEST_F(NewMethodsTest, DeletingTheFirstOfThreeLeavesTheOthersTheirOwnTextsAndFlags) {
  WPObject* notebook = OpenNewMethods();
  AddMethod("void a", "", "first", {});
  AddMethod("void b", "int x", "second", {kPrivate});
  // Class is switched on before the prefix is typed, as the field is disabled until then. It is
  // therefore not in the clicks for "void c", where a second click would switch it off again.
  Click(kClass);
  Type(kPrefix, "cls_");
  AddMethod("void c", "int y,\nint z", "third", {kProcedure, kNameLookup});
  ASSERT_EQ(Items(kMethodList), (Names{"void a", "void b", "void c"}));

  Select(kMethodList, 0);
  Click(kDeleteButton);
  EXPECT_EQ(Items(kMethodList), (Names{"void b", "void c"}));
  ExpectFreshEditor();
  // After the delete "void b" has index 0. Its texts and flags must have moved up along with its
  // name; the checks would show the values of "void a" if one of the tables had stayed behind.
  Select(kMethodList, 0);
  EXPECT_EQ(Text(kParameters), "int x");
  EXPECT_EQ(Text(kDescription), "second");
  EXPECT_EQ(Buttons(), (Flags{0, 1, 1, 0, 1, 0, 0}));
  Select(kMethodList, 1);
  EXPECT_EQ(Text(kParameters), "int y,\nint z");
  EXPECT_EQ(Text(kDescription), "third");
  EXPECT_EQ(Buttons(), (Flags{1, 0, 0, 1, 0, 1, 1}));
  EXPECT_TRUE(Enabled(kPrefix));

  Close();
  // The names end with an empty line. Then come the seven flags, column by column with one line
  // for each method: Public is 0 for "void b" and 1 for "void c", Private 1 and 0, and so on. All
  // parameters follow, then all descriptions, each text closed by a line holding only the
  // character 1.
  EXPECT_EQ(PageFileText(notebook, 19),
            "void b\r\nvoid c\r\n\r\n"
            "0\r\n1\r\n" "1\r\n0\r\n" "1\r\n0\r\n" "0\r\n1\r\n" "1\r\n0\r\n" "0\r\n1\r\n"
            "0\r\n1\r\n"
            "int x\r\n\x01\r\nint y,\r\nint z\r\n\x01\r\n"
            "second\r\n\x01\r\nthird\r\n\x01\r\n");
}

TEST_F(NewMethodsTest, AddAndDeleteExplainWhatIsMissing) {
  OpenNewMethods();
  Journal();
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), Messages{kNeedTypeName});
  // With Class set the prefix is asked for first.
  Click(kClass);
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), Messages{kNeedPrefix});
  // Class is still on and the prefix still missing, but Delete asks only for a selection.
  Click(kDeleteButton);
  EXPECT_EQ(Journal("message"), Messages{kNeedSelection});
  EXPECT_TRUE(Items(kMethodList).empty());
}

TEST_F(NewMethodsTest, PrefixTypedAndAddPressedAtOnceIsStoredAndTheMethodAdded) {
  WPObject* notebook = OpenNewMethods();
  Type(kTypeName, "void clsInit");
  Click(kClass);
  Journal();
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), Messages{kNeedPrefix});
  EXPECT_TRUE(Items(kMethodList).empty());
  // A refused Add leaves the editor as typed, so only the prefix has to be supplied.
  EXPECT_EQ(Text(kTypeName), "void clsInit");

  // Typed without leaving the field, so Add itself must take in the prefix before it checks for
  // one.
  Type(kPrefix, "counter_");
  Click(kAddButton);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kMethodList), Names{"void clsInit"});
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), "counter_");
  // Adding resets the editor, which turns Class off and disables the field, while the prefix text
  // stays in it.
  EXPECT_FALSE(Enabled(kPrefix));
  EXPECT_EQ(Text(kPrefix), "counter_");
}

TEST_F(NewMethodsTest, EnterAddsAndCommentsAreAddedLikeMethods) {
  OpenNewMethods();
  Type(kTypeName, "-- accessors");
  ASSERT_EQ(Enter(kTypeName), Result::Done);
  Type(kTypeName, "void a");
  Enter(kTypeName);
  EXPECT_EQ(Items(kMethodList), (Names{"-- accessors", "void a"}));
}

TEST_F(NewMethodsTest, PrefixIsCutTo255Characters) {
  WPObject* notebook = OpenNewMethods();
  Click(kClass);
  // The prefix is stored when the field is left; 400 characters are cut to 255.
  TypeAndLeave(kPrefix, std::string(400, 'x'));
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), std::string(255, 'x'));
}

TEST_F(NewMethodsTest, PrefixTypedOnTheOverriddenMethodsPageShowsWhenThisPageIsActivated) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 19);
  Click(kClass);
  Turn(20);
  Click(methods2_ids::kClass);
  TypeAndLeave(methods2_ids::kPrefix, "shared_");
  // Both pages show the one prefix of the notebook, so a page must fetch it again each time it is
  // turned to; otherwise it would show the text from its last visit.
  Turn(19);
  EXPECT_EQ(Text(kPrefix), "shared_");
  // Class was switched on before turning away and is still on.
  EXPECT_TRUE(Enabled(kPrefix));
  // And the other way round.
  TypeAndLeave(kPrefix, "mine_");
  Turn(20);
  EXPECT_EQ(Text(methods2_ids::kPrefix), "mine_");
}

TEST_F(NewMethodsTest, HelpShowsPanel10019) {
  OpenNewMethods();
  Journal();
  Click(kHelpButton);
  EXPECT_EQ(Journal("help"), Messages{"help 10019 \"Quillery.HLP\""});
}

// A table of 10240 methods, as the page file holds it: without the empty line after the names.
TEST_F(NewMethodsTest, FullTableRefusesAnotherMethod) {
  WPObject* notebook = NewNotebook();
  std::string names, flags, texts;
  for (int i = 0; i < 10240; ++i) names += "void m" + std::to_string(i) + "\r\n";
  // Written column by column, as in the file: 10240 lines for the first flag, then 10240 for the
  // next, seven times over.
  for (LONG flag : kFreshFlags)
    for (int i = 0; i < 10240; ++i) flags += std::to_string(flag) + "\r\n";
  // One text for each parameter list and one for each description, 20480 in all. None is empty,
  // and all are alike, so the two groups need no separate loops.
  for (int i = 0; i < 2 * 10240; ++i) texts += "t\r\n\x01\r\n";
  ASSERT_TRUE(
      testsupport::WriteHostFile(Host(PageFilePath(notebook, 19)), names + flags + texts));
  Open(notebook, 19);
  ASSERT_EQ(Items(kMethodList).size(), 10240u);
  EXPECT_EQ(Items(kMethodList).back(), "void m10239");
  Journal();
  AddMethod("void oneMore", "", "");
  EXPECT_EQ(Journal("message"), Messages{kTableFull});
  EXPECT_EQ(Items(kMethodList).size(), 10240u);

  // The last one deleted, one more fits, and the full table is written as it was read.
  Select(kMethodList, 10239);
  Click(kDeleteButton);
  // The same name and texts, added with fresh flags, restore exactly the entry that was deleted,
  // so the file can be compared byte for byte.
  AddMethod("void m10239", "t", "t");
  EXPECT_TRUE(Journal("message").empty());
  Close();
  EXPECT_EQ(PageFileText(notebook, 19), names + flags + texts);
}

}  // namespace

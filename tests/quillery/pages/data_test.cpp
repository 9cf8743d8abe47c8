// The Data page (page 18), used as a person uses it: the editor controls describe a variable,
// Add appends it, Delete and Clear, selecting a variable shows it, and closing writes P18.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "quillery/pages/data1_ids.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace data1_ids;

using Texts = std::vector<std::string>;

// The journal's wording of a message box: title, text and the button that answered it. Comparisons
// are on the whole string, so a change in any of the three fails the test.
const std::string kNoTypeName =
    "message \"Entry error.\" \"You must first enter an instance variable type and name.\" -> OK";
const std::string kNothingSelected =
    "message \"Entry error.\" \"You must first select an instance variable from the list box.\" "
    "-> OK";
const std::string kFull =
    "message \"Overflow error.\" \"You have entered the maximum number of instance variables "
    "allowed.\" -> OK";

// What the editor controls show: type and name, Private, Public, Internal, Class,
// description.
struct Editor {
  std::string typeName;
  LONG privateFlag, publicFlag, internalFlag, classFlag;
  std::string description;
  // Compares the fields in declaration order, and the brace initializers below rely on the same
  // order: type and name, private, public, internal, class, description.
  bool operator==(const Editor&) const = default;
};

// Lets GoogleTest print an Editor in readable form in failed comparisons and in the PrintToString
// trace below, instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Editor& e) {
  return out << '"' << e.typeName << "\" private " << e.privateFlag << " public " << e.publicFlag
             << " internal " << e.internalFlag << " class " << e.classFlag << " \""
             << e.description << '"';
}

// A reset editor is not all zeros: Internal is the access button that starts out pressed, so the
// third flag is 1.
const Editor kResetEditor{"", 0, 0, 1, 0, ""};

class DataPageTest : public PageTest {
 protected:
  Editor Shown() {
    return {Text(kTypeName), Checked(kPrivate), Checked(kPublic), Checked(kInternal),
            Checked(kClass), Text(kDescription)};
  }

  // Fills the editor as a person does and presses Add.
  void AddVariable(const Editor& e) {
    ASSERT_EQ(Type(kTypeName, e.typeName), Result::Done);
    const std::pair<USHORT, LONG> buttons[] = {{kPrivate, e.privateFlag},
                                               {kPublic, e.publicFlag},
                                               {kInternal, e.internalFlag},
                                               {kClass, e.classFlag}};
    for (auto [id, flag] : buttons) {
      if (flag) {
        ASSERT_EQ(Click(id), Result::Done);
      }
    }
    ASSERT_EQ(Type(kDescription, e.description), Result::Done);
    ASSERT_EQ(Click(kAddButton), Result::Done);
  }

  Editor ShownAt(LONG index) {
    EXPECT_EQ(Select(kVariableList, index), Result::Done);
    return Shown();
  }
};

TEST_F(DataPageTest, NewNotebookShowsAnEmptyListAndAResetEditor) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  EXPECT_EQ(Items(kVariableList), Texts{});
  EXPECT_EQ(Shown(), kResetEditor);
  Close();
  EXPECT_EQ(PageFileText(notebook, 18), "\r\n");
}

TEST_F(DataPageTest, VariableSurvivesCloseAndReopenWithItsFlagsAndDescription) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  const Editor count{"int count", 0, 1, 0, 1, "first line\nsecond line"};
  AddVariable(count);
  EXPECT_EQ(Items(kVariableList), Texts{"int count"});
  EXPECT_EQ(Shown(), kResetEditor);
  Close();
  EXPECT_EQ(PageFileText(notebook, 18),
            Dos("int count\n\n0\n1\n0\n1\nfirst line\nsecond line\n\x01\n"));

  Open(notebook, 18);
  EXPECT_EQ(Items(kVariableList), Texts{"int count"});
  EXPECT_EQ(ShownAt(0), count);
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(DataPageTest, DeletingTheFirstOfThreeLeavesTheOthersWithTheirOwnFlagsAndTexts) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  const Editor a{"int a", 1, 0, 0, 0, "about a"};
  const Editor b{"long b", 0, 1, 0, 1, ""};
  const Editor c{"char *c", 0, 0, 1, 1, "about c\ntwo lines"};
  for (const Editor& e : {a, b, c}) AddVariable(e);
  ASSERT_EQ(Select(kVariableList, 0), Result::Done);
  ASSERT_EQ(Click(kDeleteButton), Result::Done);
  EXPECT_EQ(Items(kVariableList), (Texts{"long b", "char *c"}));
  EXPECT_EQ(Shown(), kResetEditor);
  EXPECT_EQ(ShownAt(0), b);
  EXPECT_EQ(ShownAt(1), c);

  // Deleting the last one, then adding, keeps list and table in step too.
  ASSERT_EQ(Click(kDeleteButton), Result::Done);
  AddVariable(a);
  EXPECT_EQ(Items(kVariableList), (Texts{"long b", "int a"}));
  EXPECT_EQ(ShownAt(1), a);
  Close();
  EXPECT_EQ(PageFileText(notebook, 18),
            Dos("long b\nint a\n\n0\n1\n1\n0\n0\n0\n1\n0\n\n\x01\nabout a\n\x01\n"));
}

TEST_F(DataPageTest, AddWithoutTypeAndNameIsAnEntryErrorWhateverTheEditorHolds) {
  const Editor cases[] = {
      {"", 0, 0, 1, 0, ""},
      {"", 1, 0, 0, 1, "a description"},
      {"", 0, 1, 0, 0, "two\nlines"},
  };
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  for (const Editor& e : cases) {
    SCOPED_TRACE(::testing::PrintToString(e));
    Journal();
    AddVariable(e);
    EXPECT_EQ(Journal("message"), Texts{kNoTypeName});
    EXPECT_EQ(Items(kVariableList), Texts{});
    ASSERT_EQ(Click(kClearButton), Result::Done);
  }
  Close();
  EXPECT_EQ(PageFileText(notebook, 18), "\r\n");
}

TEST_F(DataPageTest, DeleteWithoutSelectionIsAnEntryErrorAndChangesNothing) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  AddVariable({"int a", 0, 0, 1, 0, ""});
  Journal();
  ASSERT_EQ(Click(kDeleteButton), Result::Done);
  EXPECT_EQ(Journal("message"), Texts{kNothingSelected});
  EXPECT_EQ(Items(kVariableList), Texts{"int a"});
}

TEST_F(DataPageTest, AddDeleteAndClearEachResetTheEditor) {
  struct Case {
    const char* name;
    USHORT button;
  } cases[] = {{"Add", kAddButton}, {"Delete", kDeleteButton}, {"Clear", kClearButton}};
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  AddVariable({"int keep", 0, 0, 1, 0, ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Select(kVariableList, 0), Result::Done);
    ASSERT_EQ(Type(kTypeName, "short other"), Result::Done);
    ASSERT_EQ(Click(kPublic), Result::Done);
    ASSERT_EQ(Click(kClass), Result::Done);
    ASSERT_EQ(Type(kDescription, "text"), Result::Done);
    ASSERT_EQ(Click(c.button), Result::Done);
    EXPECT_EQ(Shown(), kResetEditor);
  }
  // Add appended the edited copy and Delete took the first item; Clear left the table alone.
  EXPECT_EQ(Items(kVariableList), Texts{"short other"});
  EXPECT_EQ(ShownAt(0), (Editor{"short other", 0, 1, 0, 1, "text"}));
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(DataPageTest, EditorChangesNothingUntilAdd) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 18);
  AddVariable({"int a", 0, 0, 1, 0, "kept"});
  // Editing the shown variable and leaving the fields stores nothing.
  ASSERT_EQ(Select(kVariableList, 0), Result::Done);
  ASSERT_EQ(TypeAndLeave(kTypeName, "int changed"), Result::Done);
  ASSERT_EQ(Click(kPrivate), Result::Done);
  ASSERT_EQ(TypeAndLeave(kDescription, "changed"), Result::Done);
  EXPECT_EQ(ShownAt(0), (Editor{"int a", 0, 0, 1, 0, "kept"}));
  // The same text twice is two variables; Enter in the field is Add.
  ASSERT_EQ(Type(kTypeName, "int a"), Result::Done);
  ASSERT_EQ(Enter(kTypeName), Result::Done);
  EXPECT_EQ(Items(kVariableList), (Texts{"int a", "int a"}));
  Close();
  EXPECT_EQ(PageFileText(notebook, 18),
            Dos("int a\nint a\n\n0\n0\n0\n0\n1\n1\n0\n0\nkept\n\x01\nkept\n\x01\n"));
}

TEST_F(DataPageTest, AddStopsAtOneVariableFewerThanTheTableHolds) {
  WPObject* notebook = NewNotebook();
  std::string names;
  for (int i = 0; i < 10238; ++i) names += "int v" + std::to_string(i) + "\r\n";
  ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, 18)), names + "\r\n"));
  Open(notebook, 18);
  ASSERT_EQ(Items(kVariableList).size(), 10238u);
  AddVariable({"int last", 0, 0, 1, 0, ""});
  EXPECT_EQ(Journal("message"), Texts{});
  AddVariable({"int more", 0, 0, 1, 0, ""});
  EXPECT_EQ(Journal("message"), Texts{kFull});
  EXPECT_EQ(Items(kVariableList).size(), 10239u);
  EXPECT_EQ(Items(kVariableList).back(), "int last");
  // The refused variable stays in the editor.
  EXPECT_EQ(Text(kTypeName), "int more");
}

}  // namespace

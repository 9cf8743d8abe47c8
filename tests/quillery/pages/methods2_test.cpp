// The Overridden Methods page as a person uses it: the known parent methods of the folders
// that hold the notebook, overriding them by choice or by typed name, deleting, the class
// prefix, the messages, and the limit of the table.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/pmwin.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace methods2_ids;

// NewNotebook makes these folders from first to last, each inside the one before, so the notebook
// ends up in WPFolder. The page lists their methods the other way round, the nearest folder's
// first.
const std::vector<std::string> kWPFolderChain = {"SOMObject", "WPObject", "WPFileSystem",
                                                 "WPFolder"};

// Builds the journal line left by a message box that was answered with OK. The tests compare whole
// lines, so title, text and punctuation must match exactly.
std::string Message(const std::string& title, const std::string& text) {
  return "message \"" + title + "\" \"" + text + "\" -> OK";
}
const std::string kNeedPrefix = Message(
    "Entry error.",
    "When overriding a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.");
const std::string kNeedName = Message(
    "Entry error.",
    "You must first either enter an overridden method name or select a method from the known "
    "parent methods.");
const std::string kComment =
    Message("Entry error.", "This is a comment and may not be overridden!");
const std::string kNeedSelection =
    Message("Entry error.", "You must first select a method from the list box.");
const std::string kTableFull =
    Message("Overflow error.", "You have overridden the maximum number of methods allowed.");

// One entry of a method-list file as this test writes or reads it.
struct Method {
  std::string name;
  std::string description;
  // The default flags describe a public method that is not a class method, so an entry given only
  // a name and a description is one of these. ReadMethods leaves them standing when the flag
  // columns are incomplete.
  int isPublic = 1;
  int isPrivate = 0;
  int isClass = 0;
};

// A method-list file (the layout of a New Methods page file) with DOS line ends.
std::string MethodListText(const std::vector<Method>& methods) {
  // Flags go out column by column, not method by method. For two methods, the first flagged only
  // public and the second only class, column 0 gives 1 then 0 and column 6 gives 0 then 1.
  std::string text;
  for (const Method& m : methods) text += m.name + "\r\n";
  text += "\r\n";
  for (int column = 0; column < 7; ++column)
    for (const Method& m : methods) {
      // Columns 2 to 5 have no field in Method and are written as 0. They still have to be
      // present, since the class column and the texts are found by counting lines.
      int flag = column == 0 ? m.isPublic : column == 1 ? m.isPrivate : column == 6 ? m.isClass
                                                                                   : 0;
      text += std::to_string(flag) + "\r\n";
    }
  // An empty parameter text for each method: one empty line and the line that ends the text. All
  // parameter texts come before the first description, and a reader tells the two apart by
  // position alone.
  for (std::size_t i = 0; i < methods.size(); ++i) text += "\r\n\x01\r\n";
  for (const Method& m : methods) text += m.description + "\r\n\x01\r\n";
  return text;
}

// The flag columns and texts of a file of this layout: a method-list file has seven flag
// columns (class the seventh) and a parameter text before each description, the page file of
// this page three flag columns (class the third) and descriptions only.
struct FileLayout {
  std::size_t flagColumns;
  // Counted from 0, so 6 means the seventh column.
  std::size_t classColumn;
  std::size_t textsPerEntry;
};
constexpr FileLayout kMethodListFile = {7, 6, 2};
constexpr FileLayout kOverridesFile = {3, 2, 1};

// Works on whole lines: carriage returns are dropped first, and a last line without a line feed is
// ignored. Empty text, which is also what ReadDosFile returns for a missing file, gives no
// methods.
std::vector<Method> ReadMethods(const std::string& text, FileLayout layout = kMethodListFile) {
  std::string plain;
  for (char c : text)
    if (c != '\r') plain += c;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(plain.substr(start, end - start));
  std::vector<Method> methods;
  std::size_t n = 0;
  // The first empty line ends the names. From here on n is the number of methods, and the
  // positions of flags and texts are computed from it.
  while (n < lines.size() && !lines[n].empty()) {
    Method method;
    method.name = lines[n++];
    methods.push_back(std::move(method));
  }
  std::size_t flags = n < 10240 ? n + 1 : n;
  if (lines.size() < flags + layout.flagColumns * n) return methods;
  for (std::size_t i = 0; i < n; ++i) {
    methods[i].isPublic = std::stoi(lines[flags + i]);
    methods[i].isPrivate = std::stoi(lines[flags + n + i]);
    methods[i].isClass = std::stoi(lines[flags + layout.classColumn * n + i]);
  }
  // The texts, each ended by the line that holds the byte 0x01; the descriptions come last.
  std::size_t at = flags + layout.flagColumns * n;
  // The number of texts to skip before the first description. Two methods in a method-list file
  // have parameter texts 0 and 1 and descriptions 2 and 3, so this is 2; in the overrides layout
  // it is 0.
  std::size_t descriptions = (layout.textsPerEntry - 1) * n;
  for (std::size_t t = 0; t < layout.textsPerEntry * n && at < lines.size(); ++t) {
    std::string gathered;
    while (at < lines.size() && lines[at] != "\x01") gathered += lines[at++] + "\n";
    // Steps over the line holding 0x01; otherwise the next text would stop on it at once and come
    // out empty.
    ++at;
    // Only the last line feed goes, so a description of the lines "a" and "b" reads "a\nb", and a
    // text of one empty line reads as empty.
    if (!gathered.empty()) gathered.pop_back();
    if (t >= descriptions) methods[t - descriptions].description = gathered;
  }
  return methods;
}

class OverriddenMethodsTest : public PageTest {
 protected:
  // A notebook filed in the folders, its settings open on this page.
  WPObject* OpenOverrides(const std::vector<std::string>& folders = kWPFolderChain) {
    WPObject* notebook = NewNotebook(folders);
    // 20 is the page's place in the notebook, counted from 1, and also the number its page file is
    // found by.
    Open(notebook, 20);
    return notebook;
  }

  std::vector<Method> SystemMethods(const std::string& file) {
    // Expected values are read from the lists on the mapped drive, so the tests follow the content
    // of those files instead of repeating it.
    return ReadMethods(ReadDosFile("C:\\SOM\\" + file));
  }

  std::vector<std::string> SystemNames(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    for (const std::string& file : files)
      for (const Method& m : SystemMethods(file)) names.push_back(m.name);
    return names;
  }

  void WriteMethodList(const std::string& file, const std::vector<Method>& methods) {
    // ASSERT_TRUE needs a function that returns void, and its failure ends only this helper. The
    // tests call it before they open the page, so the page finds the list there.
    ASSERT_TRUE(testsupport::WriteHostFile(Host("C:\\SOM\\" + file), MethodListText(methods)));
  }

  // Compares exactly, letter case included, whereas the page hides a known method whatever the
  // letter case of the override.
  bool Lists(USHORT list, const std::string& item) { return IndexOf(list, item) != LIT_NONE; }
};

TEST_F(OverriddenMethodsTest, KnownMethodsAreTheFolderClassesThenItsAncestorsUpToSomObject) {
  OpenOverrides();
  std::vector<std::string> expected =
      SystemNames({"WPFOLDER.MTH", "WPFISTEM.MTH", "WPOBJECT.MTH", "SOMOJECT.MTH"});
  // Guards the comparison that follows: if the list files could not be read, both sides might be
  // empty and still be equal.
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(Items(kKnownList), expected);
  EXPECT_EQ(Items(kKnownList).front(), SystemMethods("WPFOLDER.MTH").front().name);
  EXPECT_EQ(Items(kKnownList).back(), SystemMethods("SOMOJECT.MTH").back().name);
  EXPECT_TRUE(Items(kOverrideList).empty());
  // A fresh editor: only Public set, the prefix field closed.
  EXPECT_EQ(Checked(kPublic), 1);
  EXPECT_EQ(Checked(kPrivate), 0);
  EXPECT_EQ(Checked(kClass), 0);
  EXPECT_FALSE(Enabled(kPrefix));
}

TEST_F(OverriddenMethodsTest, ChosenKnownMethodStartsWithTheAncestorsTextsAndLeavesTheList) {
  WPObject* notebook = OpenOverrides();
  Method templates;
  for (const Method& m : SystemMethods("WPOBJECT.MTH"))
    if (m.name == "wpclsCreateDefaultTemplates") templates = m;
  // The rest of the test depends on this being a class method, because only then is the prefix
  // asked for.
  ASSERT_EQ(templates.isClass, 1);
  LONG item = IndexOf(kKnownList, templates.name);
  ASSERT_NE(item, LIT_NONE);

  // Gives the selection something to clear: choosing a known method must empty the name field.
  Type(kName, "typed first");
  ASSERT_EQ(Select(kKnownList, item), Result::Done);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Text(kDescription), templates.description);
  EXPECT_EQ(Checked(kPublic), templates.isPublic);
  EXPECT_EQ(Checked(kClass), 1);
  EXPECT_TRUE(Enabled(kPrefix));

  // A class method needs the prefix; typed and Add pressed at once, it is taken.
  Journal();
  // The refused Add must leave the chosen method in place, since the second Add, after only the
  // prefix is typed, has to succeed.
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedPrefix});
  EXPECT_TRUE(Items(kOverrideList).empty());
  Type(kPrefix, "tpl_");
  Click(kAddButton);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{templates.name});
  EXPECT_FALSE(Lists(kKnownList, templates.name));
  // Adding also resets the editor: no known method stays selected, Class is off and the prefix
  // field is closed again. The prefix itself stays in the notebook's data.
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), "tpl_");
  EXPECT_EQ(Checked(kClass), 0);
  EXPECT_FALSE(Enabled(kPrefix));

  Close();
  // The page file is read only after Close, and with the three-column layout; the method-list
  // layout would look for the class flag in the wrong place.
  std::vector<Method> written = ReadMethods(PageFileText(notebook, 20), kOverridesFile);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, templates.name);
  EXPECT_EQ(written[0].description, templates.description);
  EXPECT_EQ(written[0].isClass, 1);

  // Opening again shows that the table comes back from disk and that the known list is filtered
  // against the loaded overrides, not only against ones added by hand.
  Open(notebook, 20);
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{templates.name});
  EXPECT_FALSE(Lists(kKnownList, templates.name));
  ASSERT_EQ(Select(kOverrideList, 0), Result::Done);
  EXPECT_EQ(Text(kName), templates.name);
  EXPECT_EQ(Text(kDescription), templates.description);
  EXPECT_EQ(Checked(kClass), 1);
  EXPECT_TRUE(Enabled(kPrefix));
  EXPECT_EQ(Text(kPrefix), "tpl_");
}

TEST_F(OverriddenMethodsTest, DeletedOverrideIsOfferedAgainWhereItsAncestorListsIt) {
  OpenOverrides();
  std::vector<std::string> all = Items(kKnownList);
  ASSERT_EQ(Select(kKnownList, 3), Result::Done);
  Click(kAddButton);
  TypeAndLeave(kName, "wpOpen");
  Click(kAddButton);
  ASSERT_EQ(Items(kOverrideList), (std::vector<std::string>{all[3], "wpOpen"}));
  // Two fewer: the method chosen at index 3 and "wpOpen", which was only typed but hides the known
  // method of that name just the same.
  EXPECT_EQ(Items(kKnownList).size(), all.size() - 2);

  Journal();
  Click(kDeleteButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedSelection});
  ASSERT_EQ(Select(kOverrideList, 0), Result::Done);
  Click(kDeleteButton);
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{"wpOpen"});
  // Built from the full list in its original order, so the comparison also checks that the deleted
  // method returns to its old place and not to the end. "wpOpen" is still overridden and stays
  // out.
  std::vector<std::string> offered = all;
  offered.erase(std::find(offered.begin(), offered.end(), "wpOpen"));
  EXPECT_EQ(Items(kKnownList), offered);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
}

TEST_F(OverriddenMethodsTest, CommentIsRefusedFromTheListButTakenWhenTyped) {
  OpenOverrides({"SOMObject", "WPObject", "WPAbstract"});
  std::string comment = SystemMethods("WPABRACT.MTH").front().name;
  // rfind with position 0 tests only the start of the string, so this asks whether the name begins
  // with "--".
  ASSERT_EQ(comment.rfind("--", 0), 0u);
  ASSERT_EQ(Items(kKnownList).front(), comment);
  Journal();
  Select(kKnownList, 0);
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kComment});
  EXPECT_TRUE(Items(kOverrideList).empty());

  Type(kName, comment);
  // Typing a name drops the known selection, so the next Add takes its name from the field. That
  // is the path on which the same text is accepted.
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
  Click(kAddButton);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{comment});
  EXPECT_FALSE(Lists(kKnownList, comment));
}

TEST_F(OverriddenMethodsTest, TypedNameInOtherLetterCaseHidesTheKnownMethod) {
  OpenOverrides();
  ASSERT_TRUE(Lists(kKnownList, "wpSetTitle"));
  TypeAndLeave(kName, "WPSETTITLE");
  Click(kAddButton);
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{"WPSETTITLE"});
  EXPECT_FALSE(Lists(kKnownList, "wpSetTitle"));
  // The same name again is taken too; the method is offered once neither is left.
  TypeAndLeave(kName, "wpsettitle");
  Click(kAddButton);
  EXPECT_EQ(Items(kOverrideList), (std::vector<std::string>{"WPSETTITLE", "wpsettitle"}));
  // After the first delete the other spelling moves to index 0 and still hides the method. Only
  // the second delete brings it back, so hiding depends on what remains in the table, not on which
  // entry was removed.
  Select(kOverrideList, 0);
  Click(kDeleteButton);
  EXPECT_FALSE(Lists(kKnownList, "wpSetTitle"));
  Select(kOverrideList, 0);
  Click(kDeleteButton);
  EXPECT_TRUE(Lists(kKnownList, "wpSetTitle"));
}

TEST_F(OverriddenMethodsTest, AddAndDeleteExplainWhatIsMissing) {
  WPObject* notebook = OpenOverrides();
  Journal();
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedName});
  // With Class set the prefix is asked for first, even with neither name nor known method.
  Click(kClass);
  EXPECT_TRUE(Enabled(kPrefix));
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedPrefix});
  // Clicking Class again switches it off and closes the prefix field.
  Click(kClass);
  EXPECT_FALSE(Enabled(kPrefix));
  Click(kDeleteButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedSelection});
  EXPECT_TRUE(Items(kOverrideList).empty());
  Close();
  // With no overrides the file is just the empty line that ends the names, with no flags or texts
  // after it.
  EXPECT_EQ(PageFileText(notebook, 20), "\r\n");
}

TEST_F(OverriddenMethodsTest, OnlyOneOfTypedNameKnownMethodAndOverrideIsChosen) {
  OpenOverrides();
  TypeAndLeave(kName, "wpOpen");
  Click(kAddButton);
  Select(kKnownList, 2);
  // Moving the focus into the name field is enough to drop the known selection; nothing has to be
  // typed.
  Focus(kName);
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
  Select(kOverrideList, 0);
  Select(kKnownList, 2);
  EXPECT_EQ(Selected(kOverrideList), LIT_NONE);
  Select(kOverrideList, 0);
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
  // Selecting the override also loads it into the editor, so its name replaces what the field
  // held.
  EXPECT_EQ(Text(kName), "wpOpen");
}

TEST_F(OverriddenMethodsTest, DoubleClickOnAKnownMethodAddsIt) {
  OpenOverrides();
  std::string third = Items(kKnownList)[2];
  Select(kKnownList, 2);
  ASSERT_EQ(DoubleClick(kKnownList), Result::Done);
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{third});
  EXPECT_FALSE(Lists(kKnownList, third));
}

TEST_F(OverriddenMethodsTest, ClearEmptiesTheEditorAndBothSelections) {
  OpenOverrides();
  TypeAndLeave(kName, "wpOpen");
  Click(kAddButton);
  // Clear is tried with an override selected and edited, then with a known method selected. The
  // last check shows that it resets only the editor and the selections and removes nothing from
  // the table.
  Select(kOverrideList, 0);
  Click(kPrivate);
  Click(kClass);
  Type(kDescription, "changed");
  Click(kClearButton);
  EXPECT_EQ(Selected(kOverrideList), LIT_NONE);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Text(kDescription), "");
  EXPECT_EQ(Checked(kPublic), 1);
  EXPECT_EQ(Checked(kPrivate), 0);
  EXPECT_EQ(Checked(kClass), 0);
  EXPECT_FALSE(Enabled(kPrefix));
  Select(kKnownList, 0);
  Click(kClearButton);
  EXPECT_EQ(Selected(kKnownList), LIT_NONE);
  EXPECT_EQ(Items(kOverrideList), std::vector<std::string>{"wpOpen"});
}

TEST_F(OverriddenMethodsTest, RefreshKeepsTheTopOfTheKnownMethods) {
  OpenOverrides();
  // Index 40 exists, since this folder chain lists more than 100 known methods. Adding an override
  // refreshes the list, which must keep its scroll position.
  WinSendMsg(Control(kKnownList), LM_SETTOPINDEX, MPFROMSHORT(40), MPVOID);
  TypeAndLeave(kName, "somethingElse");
  Click(kAddButton);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(Control(kKnownList), LM_QUERYTOPINDEX, MPVOID, MPVOID)), 40);
}

TEST_F(OverriddenMethodsTest, HelpShowsPanel10020) {
  OpenOverrides();
  Journal();
  Click(kHelpButton);
  EXPECT_EQ(Journal("help"), std::vector<std::string>{"help 10020 \"Quillery.HLP\""});
}

// The methods of a user class come from its New Methods page file, whose names hold the
// return type: an override names the method alone, and it hides the known method.
TEST_F(OverriddenMethodsTest, MethodOfAUserClassIsOverriddenByItsNameAlone) {
  // The values are name, description, public, private and class, in the order of Method's fields.
  WriteMethodList("COUNTER.MTH", {{"void Increment", "Counts one up.", 1, 0, 0},
                                  {"char *getName", "The counter's name.", 0, 1, 0},
                                  {"-- counting", "Comment.", 0, 0, 0}});
  WPObject* notebook = OpenOverrides({"SOMObject", "Counter"});
  std::vector<std::string> expected = {"void Increment", "char *getName", "-- counting"};
  for (const std::string& name : SystemNames({"SOMOJECT.MTH"})) expected.push_back(name);
  ASSERT_EQ(Items(kKnownList), expected);

  // Index 1 is taken before index 0, so removing "char *getName" does not move "void Increment"
  // from index 0. The overrides therefore stand in the order getName, Increment.
  Select(kKnownList, 1);
  EXPECT_EQ(Text(kDescription), "The counter's name.");
  EXPECT_EQ(Checked(kPrivate), 1);
  Click(kAddButton);
  Select(kKnownList, 0);
  Click(kAddButton);
  EXPECT_EQ(Items(kOverrideList), (std::vector<std::string>{"getName", "Increment"}));
  // Drops the two overridden methods, which leaves "-- counting" at the head. The shown names
  // carry return types while the overrides do not, so the page has to match on the bare method
  // name.
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(Items(kKnownList), expected);

  // Deleting the override offers the method again as its class lists it.
  Select(kOverrideList, 1);
  Click(kDeleteButton);
  expected.insert(expected.begin(), "void Increment");
  EXPECT_EQ(Items(kKnownList), expected);
  Close();
  std::vector<Method> written = ReadMethods(PageFileText(notebook, 20), kOverridesFile);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, "getName");
  EXPECT_EQ(written[0].isPrivate, 1);
}

// The same name in two ancestors: an item whose index no longer meets its entry finds the
// first entry of its name, which is the nearer ancestor's.
TEST_F(OverriddenMethodsTest, KnownMethodOfTwoAncestorsTakesTheNearerOnesEntry) {
  // "first" keeps the default flags. The two "shared" entries differ in description and flags, so
  // the editor shows which one was picked.
  WriteMethodList("DERIVED.MTH", {{"first", "Derived first."}, {"shared", "Derived's.", 1, 0, 1}});
  WriteMethodList("BASE.MTH", {{"shared", "Base's.", 0, 1, 0}});
  OpenOverrides({"SOMObject", "Base", "Derived"});
  std::vector<std::string> known = Items(kKnownList);
  // Keeps only the entries of Derived and Base; the methods of SOMObject follow them.
  known.resize(3);
  ASSERT_EQ(known, (std::vector<std::string>{"first", "shared", "shared"}));
  // While nothing is overridden, item 2 is entry 2, so the index alone leads to Base's "shared".
  Select(kKnownList, 2);
  EXPECT_EQ(Text(kDescription), "Base's.");
  Select(kKnownList, 0);
  Click(kAddButton);
  ASSERT_EQ(Items(kKnownList)[0], "shared");
  // With "first" gone, item 0 is "shared" but entry 0 is still "first". The names differ, so the
  // search by name runs and stops at entry 1, Derived's.
  Select(kKnownList, 0);
  EXPECT_EQ(Text(kDescription), "Derived's.");
  EXPECT_EQ(Checked(kClass), 1);
  EXPECT_EQ(Checked(kPublic), 1);
}

TEST_F(OverriddenMethodsTest, ClassPrefixIsCutTo255CharactersAndKeptByTheNotebook) {
  WPObject* notebook = OpenOverrides();
  Click(kClass);
  TypeAndLeave(kPrefix, std::string(300, 'p'));
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), std::string(255, 'p'));
  Close();
  Restart();
  // Restart destroys the old shell, so the earlier pointer must not be used again and the object
  // is looked up by its path.
  notebook = At("C:\\DESKTOP\\SOMObject\\WPObject\\WPFileSystem\\WPFolder\\Class Notebook");
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), std::string(255, 'p'));
}

// A table of 10240 overrides, as the page file holds it, with every known method but one
// overridden in other letter case.
TEST_F(OverriddenMethodsTest, FullTableRefusesAnotherOverride) {
  // The notebook is made but not yet opened, so the page file can be put in place before the page
  // reads it.
  WPObject* notebook = NewNotebook(kWPFolderChain);
  std::vector<std::string> known =
      SystemNames({"WPFOLDER.MTH", "WPFISTEM.MTH", "WPOBJECT.MTH", "SOMOJECT.MTH"});
  std::string names, flags, descriptions;
  for (int i = 0; i < 10240; ++i) {
    // Shifted by one to leave out known[0]. With 500 known methods, rows 0 to 498 would take
    // known[1] to known[499], and row 499 would be "EXTRA499".
    std::size_t k = static_cast<std::size_t>(i) + 1;
    std::string name = k < known.size() ? known[k] : "extra" + std::to_string(i);
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    names += name + "\r\n";
    descriptions += "d\r\n\x01\r\n";
  }
  for (int column = 0; column < 3; ++column)
    for (int i = 0; i < 10240; ++i) flags += "0\r\n";
  // A full table has no empty line after its names: the flags follow the 10240th name directly.
  ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, 20)),
                                         names + flags + descriptions));
  Open(notebook, 20);
  EXPECT_EQ(Items(kOverrideList).size(), 10240u);
  EXPECT_EQ(Items(kKnownList), std::vector<std::string>{known[0]});
  Journal();
  TypeAndLeave(kName, "oneMore");
  Click(kAddButton);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kTableFull});
  EXPECT_EQ(Items(kOverrideList).size(), 10240u);

  // One deleted, the known method it hid is offered again and one more fits.
  Select(kOverrideList, 0);
  Click(kDeleteButton);
  EXPECT_EQ(Items(kKnownList), (std::vector<std::string>{known[0], known[1]}));
  // The name is typed again because selecting the override for deletion replaced the editor's
  // content.
  TypeAndLeave(kName, "oneMore");
  Click(kAddButton);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrideList).back(), "oneMore");
  EXPECT_EQ(Items(kOverrideList).size(), 10240u);
}

}  // namespace

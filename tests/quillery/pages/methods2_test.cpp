// The Overridden Methods page as a person uses it: the known parent methods of the folders
// that hold the notebook, overriding them by choice or by typed name, deleting, the class
// prefix, the messages, and the limit of the table.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/pmwin.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

// These ids belong to page 20. It has two lists: kKnown offers the ancestors' methods and
// kOverrides holds those already taken.
constexpr USHORT kName = 853;
constexpr USHORT kKnown = 855;
constexpr USHORT kDescription = 857;
constexpr USHORT kPublic = 858;
constexpr USHORT kPrivate = 859;
constexpr USHORT kClass = 860;
constexpr USHORT kPrefix = 868;
constexpr USHORT kAdd = 861;
constexpr USHORT kDelete = 862;
constexpr USHORT kOverrides = 865;
constexpr USHORT kClear = 866;

// The chain runs from the root to the nearest class, and a notebook is filed in nested folders of
// these names. The known methods are listed the other way round, nearest class first.
const std::vector<std::string> kWPFolderChain = {"SOMObject", "WPObject", "WPFileSystem",
                                                 "WPFolder"};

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
// This answers a comment line chosen from the known methods. A comment typed into the name field
// is accepted.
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
  // The defaults serve entries given with texts alone: {"first", "Derived first."} is public, not
  // private and not a class method.
  int isPublic = 1;
  int isPrivate = 0;
  int isClass = 0;
};

// A method-list file (the layout of a New Methods page file) with DOS line ends.
std::string MethodListText(const std::vector<Method>& methods) {
  std::string text;
  for (const Method& m : methods) text += m.name + "\r\n";
  // The empty line marks the end of the names, and ReadMethods stops there.
  text += "\r\n";
  for (int column = 0; column < 7; ++column)
    for (const Method& m : methods) {
      // Columns 0, 1 and 6 come from the entry. The four between them have no field in Method and
      // are written as 0.
      int flag = column == 0 ? m.isPublic : column == 1 ? m.isPrivate : column == 6 ? m.isClass
                                                                                   : 0;
      text += std::to_string(flag) + "\r\n";
    }
  // Each method gets an empty parameter text: an empty line and then the end mark. These must
  // precede the descriptions, because the reader tells the two kinds apart by position alone.
  for (std::size_t i = 0; i < methods.size(); ++i) text += "\r\n\x01\r\n";
  for (const Method& m : methods) text += m.description + "\r\n\x01\r\n";
  return text;
}

// The flag columns and texts of a file of this layout: a method-list file has seven flag
// columns (class the seventh) and a parameter text before each description, the page file of
// this page three flag columns (class the third) and descriptions only.
struct FileLayout {
  std::size_t flagColumns;
  std::size_t classColumn;
  std::size_t textsPerEntry;
};
constexpr FileLayout kMethodListFile = {7, 6, 2};
constexpr FileLayout kOverridesFile = {3, 2, 1};

// The text is split into lines, names are taken up to the first empty line, and flags and
// descriptions are then found by counting lines from there. The layout must match the kind of
// file, since nothing in the file tells which one it is.
std::vector<Method> ReadMethods(const std::string& text, FileLayout layout = kMethodListFile) {
  std::string plain;
  // Dropping the carriage returns lets an empty DOS line compare as empty and leaves plain line
  // feeds in the descriptions.
  for (char c : text)
    if (c != '\r') plain += c;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A last piece without a line feed is not taken as a line.
  for (std::size_t end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(plain.substr(start, end - start));
  std::vector<Method> methods;
  std::size_t n = 0;
  while (n < lines.size() && !lines[n].empty()) {
    Method method;
    method.name = lines[n++];
    methods.push_back(std::move(method));
  }
  std::size_t flags = n < 10240 ? n + 1 : n;
  // When the flag columns are incomplete, the names are returned with default flags and empty
  // descriptions.
  if (lines.size() < flags + layout.flagColumns * n) return methods;
  for (std::size_t i = 0; i < n; ++i) {
    methods[i].isPublic = std::stoi(lines[flags + i]);
    methods[i].isPrivate = std::stoi(lines[flags + n + i]);
    methods[i].isClass = std::stoi(lines[flags + layout.classColumn * n + i]);
  }
  // The texts, each ended by the line that holds the byte 0x01; the descriptions come last.
  std::size_t at = flags + layout.flagColumns * n;
  // This is the index of the first description. Three methods give 3 in a method-list file, where
  // texts 0 to 2 are parameters, and 0 in an overrides file, which has no parameter texts.
  std::size_t descriptions = (layout.textsPerEntry - 1) * n;
  for (std::size_t t = 0; t < layout.textsPerEntry * n && at < lines.size(); ++t) {
    std::string gathered;
    while (at < lines.size() && lines[at] != "\x01") gathered += lines[at++] + "\n";
    // This steps over the end mark, so the next text starts on its own first line.
    ++at;
    // The line feed added after the last line is taken off again. The check is needed because
    // pop_back on an empty string is undefined.
    if (!gathered.empty()) gathered.pop_back();
    if (t >= descriptions) methods[t - descriptions].description = gathered;
  }
  return methods;
}

// The fixture opens page 20 of a notebook filed under a chain of class folders, since those
// folders decide which known methods are offered. Expected lists are computed from the same
// method-list files in C:\SOM that describe the ancestors. A test with classes of its own writes
// their files there before it opens the page.
class OverriddenMethodsTest : public PageTest {
 protected:
  // A notebook filed in the folders, its settings open on this page.
  WPObject* OpenOverrides(const std::vector<std::string>& folders = kWPFolderChain) {
    WPObject* notebook = NewNotebook(folders);
    Open(notebook, 20);
    return notebook;
  }

  std::vector<Method> SystemMethods(const std::string& file) {
    return ReadMethods(ReadDosFile("C:\\SOM\\" + file));
  }

  // Names are joined in the order of the files given, duplicates included, so callers must list
  // the nearest class first to match the page.
  std::vector<std::string> SystemNames(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    for (const std::string& file : files)
      for (const Method& m : SystemMethods(file)) names.push_back(m.name);
    return names;
  }

  void WriteMethodList(const std::string& file, const std::vector<Method>& methods) {
    // A failed ASSERT in a helper leaves the helper, not the calling test, which would run on
    // after the reported failure.
    ASSERT_TRUE(testsupport::WriteHostFile(Host("C:\\SOM\\" + file), MethodListText(methods)));
  }

  bool Lists(USHORT list, const std::string& item) { return IndexOf(list, item) != LIT_NONE; }
};

TEST_F(OverriddenMethodsTest, KnownMethodsAreTheFolderClassesThenItsAncestorsUpToSomObject) {
  OpenOverrides();
  // The files stand in the reverse of kWPFolderChain: the folder's own class first and SOMObject
  // last.
  std::vector<std::string> expected =
      SystemNames({"WPFOLDER.MTH", "WPFISTEM.MTH", "WPOBJECT.MTH", "SOMOJECT.MTH"});
  // Without this check, files that could not be read would give two empty lists, and the
  // comparison below would pass without testing anything.
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(Items(kKnown), expected);
  EXPECT_EQ(Items(kKnown).front(), SystemMethods("WPFOLDER.MTH").front().name);
  EXPECT_EQ(Items(kKnown).back(), SystemMethods("SOMOJECT.MTH").back().name);
  EXPECT_TRUE(Items(kOverrides).empty());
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
  // The default is 0, so this fails both when the method is missing from the file and when it is
  // listed as an instance method. The prefix steps below need a class method.
  ASSERT_EQ(templates.isClass, 1);
  LONG item = IndexOf(kKnown, templates.name);
  ASSERT_NE(item, LIT_NONE);

  // A name is typed first to show that choosing a known method empties the name field. The choice
  // is then carried by the list selection.
  Type(kName, "typed first");
  ASSERT_EQ(Select(kKnown, item), Result::Done);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Text(kDescription), templates.description);
  EXPECT_EQ(Checked(kPublic), templates.isPublic);
  EXPECT_EQ(Checked(kClass), 1);
  EXPECT_TRUE(Enabled(kPrefix));

  // A class method needs the prefix; typed and Add pressed at once, it is taken.
  Journal();
  Click(kAdd);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedPrefix});
  EXPECT_TRUE(Items(kOverrides).empty());
  Type(kPrefix, "tpl_");
  Click(kAdd);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{templates.name});
  // An overridden method is no longer offered, and the editor is fresh again: no selection, Class
  // off and the prefix field closed.
  EXPECT_FALSE(Lists(kKnown, templates.name));
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), "tpl_");
  EXPECT_EQ(Checked(kClass), 0);
  EXPECT_FALSE(Enabled(kPrefix));

  Close();
  std::vector<Method> written = ReadMethods(PageFileText(notebook, 20), kOverridesFile);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, templates.name);
  EXPECT_EQ(written[0].description, templates.description);
  EXPECT_EQ(written[0].isClass, 1);

  Open(notebook, 20);
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{templates.name});
  // The known methods are worked out again on opening, and the override read from the page file
  // must still hide its method.
  EXPECT_FALSE(Lists(kKnown, templates.name));
  ASSERT_EQ(Select(kOverrides, 0), Result::Done);
  EXPECT_EQ(Text(kName), templates.name);
  EXPECT_EQ(Text(kDescription), templates.description);
  EXPECT_EQ(Checked(kClass), 1);
  EXPECT_TRUE(Enabled(kPrefix));
  // The prefix is not part of the page file's layout; it comes back from the notebook's data.
  EXPECT_EQ(Text(kPrefix), "tpl_");
}

TEST_F(OverriddenMethodsTest, DeletedOverrideIsOfferedAgainWhereItsAncestorListsIt) {
  OpenOverrides();
  std::vector<std::string> all = Items(kKnown);
  ASSERT_EQ(Select(kKnown, 3), Result::Done);
  Click(kAdd);
  // One override is made by choice and one by typed name. Both hide a known method, so the known
  // list becomes two shorter.
  TypeAndLeave(kName, "wpOpen");
  Click(kAdd);
  ASSERT_EQ(Items(kOverrides), (std::vector<std::string>{all[3], "wpOpen"}));
  EXPECT_EQ(Items(kKnown).size(), all.size() - 2);

  Journal();
  // Add left no override selected, so Delete has nothing to act on and says so.
  Click(kDelete);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedSelection});
  ASSERT_EQ(Select(kOverrides, 0), Result::Done);
  Click(kDelete);
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{"wpOpen"});
  std::vector<std::string> offered = all;
  // The expected list is the original without wpOpen, which puts all[3] back in its old place and
  // not at the end. The find must succeed, because erase needs an existing element.
  offered.erase(std::find(offered.begin(), offered.end(), "wpOpen"));
  EXPECT_EQ(Items(kKnown), offered);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
}

TEST_F(OverriddenMethodsTest, CommentIsRefusedFromTheListButTakenWhenTyped) {
  OpenOverrides({"SOMObject", "WPObject", "WPAbstract"});
  std::string comment = SystemMethods("WPABRACT.MTH").front().name;
  // A result of 0 from rfind with position 0 means the name starts with "--". The test relies on
  // this file opening with a comment, so it checks that first.
  ASSERT_EQ(comment.rfind("--", 0), 0u);
  ASSERT_EQ(Items(kKnown).front(), comment);
  Journal();
  Select(kKnown, 0);
  Click(kAdd);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kComment});
  EXPECT_TRUE(Items(kOverrides).empty());

  // Typing drops the selection in the known list, so the next Add takes the typed text and the
  // rule against chosen comments does not apply.
  Type(kName, comment);
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
  Click(kAdd);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{comment});
  EXPECT_FALSE(Lists(kKnown, comment));
}

TEST_F(OverriddenMethodsTest, TypedNameInOtherLetterCaseHidesTheKnownMethod) {
  OpenOverrides();
  ASSERT_TRUE(Lists(kKnown, "wpSetTitle"));
  TypeAndLeave(kName, "WPSETTITLE");
  Click(kAdd);
  // The override keeps the letters as typed; letter case is ignored just when it is matched
  // against the known methods.
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{"WPSETTITLE"});
  EXPECT_FALSE(Lists(kKnown, "wpSetTitle"));
  // The same name again is taken too; the method is offered once neither is left.
  TypeAndLeave(kName, "wpsettitle");
  Click(kAdd);
  EXPECT_EQ(Items(kOverrides), (std::vector<std::string>{"WPSETTITLE", "wpsettitle"}));
  Select(kOverrides, 0);
  Click(kDelete);
  // One of the two overrides of this name is left, and it is enough to keep the known method
  // hidden.
  EXPECT_FALSE(Lists(kKnown, "wpSetTitle"));
  Select(kOverrides, 0);
  Click(kDelete);
  EXPECT_TRUE(Lists(kKnown, "wpSetTitle"));
}

TEST_F(OverriddenMethodsTest, AddAndDeleteExplainWhatIsMissing) {
  WPObject* notebook = OpenOverrides();
  Journal();
  Click(kAdd);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedName});
  // With Class set the prefix is asked for first, even with neither name nor known method.
  Click(kClass);
  EXPECT_TRUE(Enabled(kPrefix));
  Click(kAdd);
  // Clearing Class before Add would bring the name message back; with it set, the missing prefix
  // is reported and nothing else.
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedPrefix});
  Click(kClass);
  EXPECT_FALSE(Enabled(kPrefix));
  Click(kDelete);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kNeedSelection});
  EXPECT_TRUE(Items(kOverrides).empty());
  Close();
  // An empty table still writes its page file: the one line is the empty line that ends a list of
  // no names.
  EXPECT_EQ(PageFileText(notebook, 20), "\r\n");
}

TEST_F(OverriddenMethodsTest, OnlyOneOfTypedNameKnownMethodAndOverrideIsChosen) {
  OpenOverrides();
  TypeAndLeave(kName, "wpOpen");
  Click(kAdd);
  Select(kKnown, 2);
  // Putting the focus in the name field is enough to drop the known selection, even before
  // anything is typed.
  Focus(kName);
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
  Select(kOverrides, 0);
  Select(kKnown, 2);
  EXPECT_EQ(Selected(kOverrides), LIT_NONE);
  // Choosing an override clears the known selection and loads the override's name into the field,
  // whereas choosing a known method leaves that field empty.
  Select(kOverrides, 0);
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
  EXPECT_EQ(Text(kName), "wpOpen");
}

TEST_F(OverriddenMethodsTest, DoubleClickOnAKnownMethodAddsIt) {
  OpenOverrides();
  // The name is read beforehand, because the double click takes the item out of the list and index
  // 2 would then be another method.
  std::string third = Items(kKnown)[2];
  Select(kKnown, 2);
  ASSERT_EQ(DoubleClick(kKnown), Result::Done);
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{third});
  EXPECT_FALSE(Lists(kKnown, third));
}

TEST_F(OverriddenMethodsTest, ClearEmptiesTheEditorAndBothSelections) {
  OpenOverrides();
  TypeAndLeave(kName, "wpOpen");
  Click(kAdd);
  Select(kOverrides, 0);
  // These changes are made in the editor without pressing Add, so Clear has both edited values and
  // a selection to undo.
  Click(kPrivate);
  Click(kClass);
  Type(kDescription, "changed");
  Click(kClear);
  EXPECT_EQ(Selected(kOverrides), LIT_NONE);
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Text(kDescription), "");
  EXPECT_EQ(Checked(kPublic), 1);
  EXPECT_EQ(Checked(kPrivate), 0);
  EXPECT_EQ(Checked(kClass), 0);
  EXPECT_FALSE(Enabled(kPrefix));
  // The two lists cannot be selected at once, so clearing the known selection needs a second
  // round.
  Select(kKnown, 0);
  Click(kClear);
  EXPECT_EQ(Selected(kKnown), LIT_NONE);
  EXPECT_EQ(Items(kOverrides), std::vector<std::string>{"wpOpen"});
}

TEST_F(OverriddenMethodsTest, RefreshKeepsTheTopOfTheKnownMethods) {
  OpenOverrides();
  // The message scrolls the list without selecting anything. The following Add refreshes the known
  // methods, and the item at the top must still be number 40, so a user deep in the list does not
  // lose the place.
  WinSendMsg(Control(kKnown), LM_SETTOPINDEX, MPFROMSHORT(40), MPVOID);
  TypeAndLeave(kName, "somethingElse");
  Click(kAdd);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(Control(kKnown), LM_QUERYTOPINDEX, MPVOID, MPVOID)), 40);
}

TEST_F(OverriddenMethodsTest, HelpShowsPanel10020) {
  OpenOverrides();
  Journal();
  // 999 is the help button, and the journal names the panel and the library it was asked for.
  Click(999);
  EXPECT_EQ(Journal("help"), std::vector<std::string>{"help 10020 \"Quillery.HLP\""});
}

// The methods of a user class come from its New Methods page file, whose names hold the
// return type: an override names the method alone, and it hides the known method.
TEST_F(OverriddenMethodsTest, MethodOfAUserClassIsOverriddenByItsNameAlone) {
  // The values after the description are public, private and class. The names have a plain return
  // type, a pointer type and a comment, so each form goes through the known list.
  WriteMethodList("COUNTER.MTH", {{"void Increment", "Counts one up.", 1, 0, 0},
                                  {"char *getName", "The counter's name.", 0, 1, 0},
                                  {"-- counting", "Comment.", 0, 0, 0}});
  WPObject* notebook = OpenOverrides({"SOMObject", "Counter"});
  std::vector<std::string> expected = {"void Increment", "char *getName", "-- counting"};
  for (const std::string& name : SystemNames({"SOMOJECT.MTH"})) expected.push_back(name);
  // The known list shows the names with their return types, as the class's file holds them.
  ASSERT_EQ(Items(kKnown), expected);

  Select(kKnown, 1);
  EXPECT_EQ(Text(kDescription), "The counter's name.");
  EXPECT_EQ(Checked(kPrivate), 1);
  Click(kAdd);
  Select(kKnown, 0);
  Click(kAdd);
  // The return type is dropped, and for "char *getName" the star goes with it. The overrides stand
  // in the order in which they were added, not in the order of the class.
  EXPECT_EQ(Items(kOverrides), (std::vector<std::string>{"getName", "Increment"}));
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(Items(kKnown), expected);

  // Deleting the override offers the method again as its class lists it.
  Select(kOverrides, 1);
  Click(kDelete);
  // The override is called "Increment", yet the known list must show "void Increment" again, at
  // the front where the class lists it.
  expected.insert(expected.begin(), "void Increment");
  EXPECT_EQ(Items(kKnown), expected);
  Close();
  std::vector<Method> written = ReadMethods(PageFileText(notebook, 20), kOverridesFile);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, "getName");
  EXPECT_EQ(written[0].isPrivate, 1);
}

// The same name in two ancestors: an item whose index no longer meets its entry finds the
// first entry of its name, which is the nearer ancestor's.
TEST_F(OverriddenMethodsTest, KnownMethodOfTwoAncestorsTakesTheNearerOnesEntry) {
  // The two entries named "shared" differ in description and flags, so the editor shows which one
  // was used.
  WriteMethodList("DERIVED.MTH", {{"first", "Derived first."}, {"shared", "Derived's.", 1, 0, 1}});
  WriteMethodList("BASE.MTH", {{"shared", "Base's.", 0, 1, 0}});
  OpenOverrides({"SOMObject", "Base", "Derived"});
  std::vector<std::string> known = Items(kKnown);
  // The SOMObject methods that follow are cut off. A list with fewer than three items would be
  // padded with empty names and fail the comparison.
  known.resize(3);
  ASSERT_EQ(known, (std::vector<std::string>{"first", "shared", "shared"}));
  // Nothing is hidden yet, so item 2 and entry 2 have the same name and the base class's own entry
  // is used.
  Select(kKnown, 2);
  EXPECT_EQ(Text(kDescription), "Base's.");
  Select(kKnown, 0);
  Click(kAdd);
  ASSERT_EQ(Items(kKnown)[0], "shared");
  // With "first" hidden, item 0 is "shared" while entry 0 is still "first". The names differ, so
  // the search by name runs and stops at entry 1, the derived class's.
  Select(kKnown, 0);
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
  // The object is looked up by its path after the restart, because the pointer from before no
  // longer serves. The folders of the path are those of kWPFolderChain.
  notebook = At("C:\\DESKTOP\\SOMObject\\WPObject\\WPFileSystem\\WPFolder\\Class Notebook");
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(std::string(DataText(Data(notebook)->classPrefix)), std::string(255, 'p'));
}

// A table of 10240 overrides, as the page file holds it, with every known method but one
// overridden in other letter case.
TEST_F(OverriddenMethodsTest, FullTableRefusesAnotherOverride) {
  WPObject* notebook = NewNotebook(kWPFolderChain);
  std::vector<std::string> known =
      SystemNames({"WPFOLDER.MTH", "WPFISTEM.MTH", "WPOBJECT.MTH", "SOMOJECT.MTH"});
  std::string names, flags, descriptions;
  for (int i = 0; i < 10240; ++i) {
    // The shift by one leaves known[0] without an override: i = 0 takes known[1], and once the
    // known names run out the rest are filled with "extra" and the number.
    std::size_t k = static_cast<std::size_t>(i) + 1;
    std::string name = k < known.size() ? known[k] : "extra" + std::to_string(i);
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    names += name + "\r\n";
    descriptions += "d\r\n\x01\r\n";
  }
  // Three columns of 10240 zeros match this page's layout, and each entry has one text, its
  // description.
  for (int column = 0; column < 3; ++column)
    for (int i = 0; i < 10240; ++i) flags += "0\r\n";
  ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, 20)),
                                         names + flags + descriptions));
  Open(notebook, 20);
  EXPECT_EQ(Items(kOverrides).size(), 10240u);
  // The upper-case overrides hide their known methods after a load from file just as they do after
  // typing, and the one left out is still offered.
  EXPECT_EQ(Items(kKnown), std::vector<std::string>{known[0]});
  Journal();
  TypeAndLeave(kName, "oneMore");
  Click(kAdd);
  EXPECT_EQ(Journal("message"), std::vector<std::string>{kTableFull});
  EXPECT_EQ(Items(kOverrides).size(), 10240u);

  // One deleted, the known method it hid is offered again and one more fits.
  Select(kOverrides, 0);
  Click(kDelete);
  // Override 0 was known[1] in capitals, so deleting it brings back that method in its own
  // spelling, right after known[0].
  EXPECT_EQ(Items(kKnown), (std::vector<std::string>{known[0], known[1]}));
  TypeAndLeave(kName, "oneMore");
  Click(kAdd);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Items(kOverrides).back(), "oneMore");
  EXPECT_EQ(Items(kOverrides).size(), 10240u);
}

}  // namespace

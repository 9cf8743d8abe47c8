// The Include page (page 4), used as a person uses it: the parent's and the metaclass's
// interface files typed and left, ancestor files added with Add or Enter and deleted, the
// messages of a missing input and of a full list, and P04 written when the notebook closes.
#include <filesystem>
#include <string>
#include <vector>

#include "quillery/records/include.h"
#include "quillery/pages/include1_ids.h"
#include "quillery/pages/pagedialog.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace include1_ids;

using Texts = std::vector<std::string>;

constexpr int kPage = 4;

// Journal gives a message box as one line with its title, its text and the button that answered
// it. The tests compare that whole line, so a changed word in the box fails them.
const std::string kNoAncestor =
    "message \"Entry error.\" \"You must first enter an ancestor filename.\" -> OK";
const std::string kNoSelection =
    "message \"Entry error.\" \"You must first select an ancestor filename from the list box.\" "
    "-> OK";
const std::string kListFull =
    "message \"Overflow error.\" \"You have entered the maximum number of ancestor filenames "
    "allowed.\" -> OK";

// Page file lines as the disk holds them.
std::string Lines(const Texts& lines) {
  // Every element gets its own CR LF, the last one too, so a final "" in the list stands for the
  // empty line that ends the ancestors. Lines({"p.sc", "", ""}) gives "p.sc\r\n\r\n\r\n".
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class IncludePageTest : public PageTest {
 protected:
  // A notebook whose parent class is in no include table, so that P04's parent file stays.
  WPObject* UnlistedNotebook() { return NewNotebook({"SOMObject", "MyParentClass"}); }

  // Puts a page file in place for a notebook that exists but whose page is not open yet; the path
  // comes from the notebook, and the page reads the file when it opens. A failed ASSERT here
  // leaves only this helper, and the test goes on.
  void WritePageFile(WPObject* notebook, const Texts& lines) {
    ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, kPage)), Lines(lines)));
  }

  // Goes through the field and the button as a person would. It does not look at the list, because
  // a click on Add is Done even when the full list refuses the name; the caller checks what was
  // added.
  void AddAncestor(std::string_view name) {
    ASSERT_EQ(Type(kAncestorField, name), Result::Done);
    ASSERT_EQ(Click(kAddButton), Result::Done);
  }
};

TEST_F(IncludePageTest, ShowsTheRecordWithAnEmptyAncestorField) {
  // The parent file comes from the include table by the folder's title.
  WPObject* notebook = NewNotebook({"SOMObject", "WPObject"});
  Open(notebook, kPage);
  EXPECT_EQ(Text(kParentField), "wpobject.sc");
  EXPECT_EQ(Text(kMetaclassField), "");
  EXPECT_EQ(Text(kAncestorField), "");
  EXPECT_TRUE(Items(kAncestorList).empty());
  Close();

  WPObject* listed = UnlistedNotebook();
  WritePageFile(listed, {"p.sc", "m.sc", "a.sc", "b.sc", ""});
  Open(listed, kPage);
  EXPECT_EQ(Text(kParentField), "p.sc");
  EXPECT_EQ(Text(kMetaclassField), "m.sc");
  EXPECT_EQ(Items(kAncestorList), (Texts{"a.sc", "b.sc"}));
  Close();
}

TEST_F(IncludePageTest, LeavingAFileFieldAddsTheExtensionToANameWithoutAPeriod) {
  struct Case {
    USHORT field;
    const char* typed;
    const char* stored;
  };
  // A period anywhere in the name stops the extension from being added, whatever follows it:
  // "my.meta" stays as typed, while "M" becomes "M.SC". The extension is added in capitals, and a
  // typed ".sc" keeps its case.
  const Case cases[] = {
      {kParentField, "wpfolder", "wpfolder.SC"},  {kParentField, "wpfolder.sc", "wpfolder.sc"},
      {kMetaclassField, "mymeta", "mymeta.SC"},   {kMetaclassField, "my.meta", "my.meta"},
      {kParentField, "a.b.c", "a.b.c"},           {kMetaclassField, "M", "M.SC"},
  };
  WPObject* notebook = UnlistedNotebook();
  Open(notebook, kPage);
  // All cases run on one open page, so each name replaces the one before it in the same field. The
  // last row for each field decides what the file holds at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(TypeAndLeave(c.field, c.typed), Result::Done);
    EXPECT_EQ(Text(c.field), c.stored);
    // Stored at once, for a compile that runs while the page is open.
    IncludeRecord* record = Data(notebook)->slots.include;
    // The slot is set only while the page is open, and the next check reads through the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(c.field == kParentField ? record->parentFile : record->metaclassFile, c.stored);
  }
  Close();
  // The last parent typed was "a.b.c" and the last metaclass "M"; with no ancestors the closing
  // empty line comes right after them.
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"a.b.c", "M.SC", ""}));
}

TEST_F(IncludePageTest, AnEmptyFileFieldKeepsTheStoredName) {
  WPObject* notebook = UnlistedNotebook();
  Open(notebook, kPage);
  ASSERT_EQ(TypeAndLeave(kParentField, "wpfolder"), Result::Done);
  ASSERT_EQ(TypeAndLeave(kMetaclassField, "meta"), Result::Done);
  // The first close puts both names on disk, so the next opening starts from stored names and not
  // from typed ones.
  Close();

  Open(notebook, kPage);
  EXPECT_EQ(Text(kParentField), "wpfolder.SC");
  ASSERT_EQ(TypeAndLeave(kParentField, ""), Result::Done);
  ASSERT_EQ(TypeAndLeave(kMetaclassField, ""), Result::Done);
  // The field itself stays empty after it is left; the kept name shows again only when the page is
  // opened anew.
  EXPECT_EQ(Text(kParentField), "");
  Close();
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"wpfolder.SC", "meta.SC", ""}));

  Open(notebook, kPage);
  EXPECT_EQ(Text(kParentField), "wpfolder.SC");
  EXPECT_EQ(Text(kMetaclassField), "meta.SC");
  Close();
}

TEST_F(IncludePageTest, AddAppendsTheNameAtTheBottomAndEmptiesTheField) {
  // Add is the default button: Enter in the ancestor field adds as well.
  WPObject* notebook = UnlistedNotebook();
  // The empty second line is a missing metaclass and does not end the file: an empty line is the
  // end mark only from the third line on.
  WritePageFile(notebook, {"p.sc", "", "first.sc", ""});
  Open(notebook, kPage);
  ASSERT_EQ(Type(kAncestorField, "wpobject"), Result::Done);
  ASSERT_EQ(Click(kAddButton), Result::Done);
  EXPECT_EQ(Text(kAncestorField), "");
  // This name has a period and is added with Enter, so the two ways of adding also cover both
  // forms of a name.
  ASSERT_EQ(Type(kAncestorField, "somobj.sc"), Result::Done);
  ASSERT_EQ(Enter(kAncestorField), Result::Done);
  EXPECT_EQ(Text(kAncestorField), "");
  EXPECT_EQ(Items(kAncestorList), (Texts{"first.sc", "wpobject.SC", "somobj.sc"}));
  EXPECT_TRUE(Journal("message").empty());
  Close();
  EXPECT_EQ(PageFileText(notebook, kPage),
            Lines({"p.sc", "", "first.sc", "wpobject.SC", "somobj.sc", ""}));

  Open(notebook, kPage);
  EXPECT_EQ(Items(kAncestorList), (Texts{"first.sc", "wpobject.SC", "somobj.sc"}));
  Close();
}

TEST_F(IncludePageTest, AMissingInputIsAnEntryErrorAndChangesNothing) {
  struct Case {
    const char* action;
    USHORT button;
    LONG selected;  // the list item selected first, or LIT_NONE
    std::string message;
  };
  // The second row has an item selected while the field is empty, to show that Add takes its name
  // from the field alone and never falls back to the selection.
  const Case cases[] = {
      {"Add with an empty field", kAddButton, LIT_NONE, kNoAncestor},
      {"Add with an empty field and a selection", kAddButton, 0, kNoAncestor},
      {"Delete without a selection", kDeleteButton, LIT_NONE, kNoSelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // A new notebook for each row keeps a selection or a changed list from reaching the next one.
    WPObject* notebook = UnlistedNotebook();
    WritePageFile(notebook, {"p.sc", "", "a.sc", "b.sc", ""});
    Open(notebook, kPage);
    if (c.selected != LIT_NONE) {
      ASSERT_EQ(Select(kAncestorList, c.selected), Result::Done);
    }
    // Reading the journal also empties it, so the check below sees only what the click caused.
    Journal();
    ASSERT_EQ(Click(c.button), Result::Done);
    EXPECT_EQ(Journal("message"), Texts{c.message});
    EXPECT_EQ(Items(kAncestorList), (Texts{"a.sc", "b.sc"}));
    Close();
    // Closing writes the page again, so equal bytes show that the record was left alone as well as
    // the list box.
    EXPECT_EQ(PageFileText(notebook, kPage), Lines({"p.sc", "", "a.sc", "b.sc", ""}));
  }
}

TEST_F(IncludePageTest, TheListTakes1023NamesAndThenOverflows) {
  WPObject* notebook = UnlistedNotebook();
  Texts lines{"p.sc", ""};
  // The file brings 1022 names, one short of the limit of 1023. The first Add then fills the last
  // place and the second one must be refused, without a thousand names being typed.
  for (int i = 0; i < 1022; ++i) lines.push_back("a" + std::to_string(i) + ".sc");
  lines.push_back("");
  WritePageFile(notebook, lines);
  Open(notebook, kPage);
  ASSERT_EQ(Items(kAncestorList).size(), 1022u);
  AddAncestor("last");
  EXPECT_EQ(Items(kAncestorList).size(), 1023u);
  EXPECT_TRUE(Journal("message").empty());

  AddAncestor("dropped");
  EXPECT_EQ(Journal("message"), Texts{kListFull});
  EXPECT_EQ(Text(kAncestorField), "");  // the typed name is dropped
  Texts items = Items(kAncestorList);
  // An ASSERT, because back() on an empty list would be undefined.
  ASSERT_EQ(items.size(), 1023u);
  EXPECT_EQ(items.back(), "last.SC");
  Close();

  // The last element was the empty end mark. The added name takes its place and a new end mark
  // follows, so the expected file has 1023 names and no trace of "dropped".
  lines.back() = "last.SC";
  lines.push_back("");
  EXPECT_EQ(PageFileText(notebook, kPage), Lines(lines));
}

TEST_F(IncludePageTest, DeleteRemovesTheSelectedNameAndKeepsTheOrder) {
  WPObject* notebook = UnlistedNotebook();
  Open(notebook, kPage);
  for (const char* name : {"a", "b", "c"}) AddAncestor(name);
  // List indexes count from 0, so this is "b.SC", the middle name; removing it shows that the one
  // behind it moves up.
  ASSERT_EQ(Select(kAncestorList, 1), Result::Done);
  ASSERT_EQ(Click(kDeleteButton), Result::Done);
  EXPECT_EQ(Items(kAncestorList), (Texts{"a.SC", "c.SC"}));
  EXPECT_TRUE(Journal("message").empty());
  Close();
  // The first two empty lines are the parent and the metaclass, which were never typed.
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"", "", "a.SC", "c.SC", ""}));

  // Deleting every name, last one first, leaves the empty list; a name added after that
  // ends the list again.
  Open(notebook, kPage);
  // Taking index 1 before index 0 keeps both indexes valid, as each delete shortens the list.
  for (LONG index : {1, 0}) {
    ASSERT_EQ(Select(kAncestorList, index), Result::Done);
    ASSERT_EQ(Click(kDeleteButton), Result::Done);
  }
  EXPECT_TRUE(Items(kAncestorList).empty());
  Close();
  // Three empty lines remain: parent, metaclass and the end mark of a list without names.
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"", "", ""}));

  Open(notebook, kPage);
  AddAncestor("d");
  Close();
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"", "", "d.SC", ""}));
}

TEST_F(IncludePageTest, DeleteKeepsAFullLengthNameWithItsExtension) {
  // With ".SC" added the stored name has 514 characters, more than the 511 typed.
  const std::string name(511, 'n');
  WPObject* notebook = UnlistedNotebook();
  Open(notebook, kPage);
  AddAncestor(name);
  AddAncestor("other");
  // The short name is deleted, not the long one, so the long name has to come through the change
  // to the list whole.
  ASSERT_EQ(Select(kAncestorList, 1), Result::Done);
  ASSERT_EQ(Click(kDeleteButton), Result::Done);
  EXPECT_EQ(Items(kAncestorList), Texts{name + ".SC"});
  Close();
  EXPECT_EQ(PageFileText(notebook, kPage), Lines({"", "", name + ".SC", ""}));
}

TEST_F(IncludePageTest, HelpShowsPanel10004) {
  Open(UnlistedNotebook(), kPage);
  // Drops what opening the page may have logged, so that only the help call is compared.
  Journal();
  ASSERT_EQ(Click(kHelpButton), Result::Done);
  EXPECT_EQ(Journal("help"), Texts{"help 10004 \"Quillery.HLP\""});
  Close();
}

TEST_F(IncludePageTest, AFailedWriteNamesThePageAndTheNotebookStillCloses) {
  WPObject* notebook = UnlistedNotebook();
  // A directory under the page file's own name makes the write fail when the notebook closes.
  std::filesystem::create_directories(Host(PageFilePath(notebook, kPage)));
  Open(notebook, kPage);
  AddAncestor("lost");
  Journal();
  Close();
  EXPECT_EQ(Journal("message"),
            Texts{"message \"Disk error.\" \"Unable to write Include Section Page 1 to disk.\" "
                  "-> OK"});
  EXPECT_FALSE(IsOpen());
  // The slot is emptied although the write failed, so a lost page does not leave its record behind
  // in the closed notebook.
  EXPECT_EQ(Data(notebook)->slots.include, nullptr);
}

}  // namespace

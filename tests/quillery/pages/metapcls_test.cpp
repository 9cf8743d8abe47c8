// The Metaclass page (page 9) and the Parent Class page (page 10), one design used as a person
// uses it: a name and a description typed and left, stored empty too, cut at their limits,
// written when the notebook closes; the parent class name comes back from the folder.
#include <filesystem>
#include <string>
#include <vector>

#include "quillery/pages/metapcls_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/records/metapcls.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace metapcls_ids;

using Texts = std::vector<std::string>;

// One row holds all that differs between the two pages, so that a test can run the same steps on
// both.
struct NamePage {
  const char* title;
  int page;
  USHORT name;
  USHORT description;
  ULONG helpPanel;
  const char* pageName;  // in the disk-error message
};

// The order matters: kPages[1] is used as the parent class page, and the disk errors are expected
// in the order of these rows.
const NamePage kPages[] = {
    {"Metaclass", 9, kMetaclass.nameField, kMetaclass.descriptionEditor, 10009,
     "Metaclass Section Page 1"},
    {"Parent class", 10, kParentClass.nameField, kParentClass.descriptionEditor, 10010,
     "Parent Class Section Page 1"},
};

class NamePageTest : public PageTest {
 protected:
  // The record texts that the page holds in its slot.
  std::string StoredName(WPObject* notebook, const NamePage& page) {
    // Works only while the page is open, as the slot is null otherwise and is read without a
    // check. A null text comes back as "(absent)", so that it cannot pass for an empty one.
    ClassNotebookData* data = Data(notebook);
    PSZ name = page.page == 9 ? data->slots.metaclass->name : data->slots.parentClass->name;
    return name != nullptr ? name : "(absent)";
  }
  // Same rule as for the name: the page must be open, and "(absent)" tells a null text from an
  // empty one.
  std::string StoredDescription(WPObject* notebook, const NamePage& page) {
    ClassNotebookData* data = Data(notebook);
    PSZ text = page.page == 9 ? data->slots.metaclass->description
                              : data->slots.parentClass->description;
    return text != nullptr ? text : "(absent)";
  }
};

TEST_F(NamePageTest, ANewNotebookShowsAnEmptyMetaclassAndTheFolderAsParent) {
  // The notebook lies in the innermost folder of the list, and that folder's title is the one
  // expected as parent class.
  WPObject* notebook = NewNotebook({"SOMObject", "WPObject", "My Folder Class"});
  Open(notebook, 9);
  EXPECT_EQ(Text(kMetaclass.nameField), "");
  EXPECT_EQ(Text(kMetaclass.descriptionEditor), "");
  Turn(10);
  EXPECT_EQ(Text(kParentClass.nameField), "My Folder Class");
  EXPECT_EQ(Text(kParentClass.descriptionEditor), "");
  Close();
}

TEST_F(NamePageTest, AnEditedParentNameIsWrittenButTheFolderTitleComesBack) {
  WPObject* notebook = NewNotebook({"SOMObject", "WPObject"});
  Open(notebook, 10);
  ASSERT_EQ(TypeAndLeave(kParentClass.nameField, "WPFolder"), Result::Done);
  EXPECT_EQ(StoredName(notebook, kPages[1]), "WPFolder");
  Close();
  // The name has its line end; the description follows as the rest of the file with nothing after
  // it, so an empty one adds no bytes.
  EXPECT_EQ(PageFileText(notebook, 10), "WPFolder\r\n");
  Open(notebook, 10);
  // The file says "WPFolder", but on opening the folder's title wins over the stored name.
  EXPECT_EQ(Text(kParentClass.nameField), "WPObject");
  Close();
}

TEST_F(NamePageTest, ADescriptionOfSeveralLinesIsWrittenAndShownUnchanged) {
  // Covers an empty line in the middle, a break at the very end and no text at all, the places
  // where reading line by line could lose or add a break.
  const char* descriptions[] = {"first line\nsecond line\n\nlast line", "ends with a break\n",
                                ""};
  for (const NamePage& page : kPages) {
    for (const char* description : descriptions) {
      SCOPED_TRACE(std::string(page.title) + ": " + description);
      WPObject* notebook = NewNotebook();
      Open(notebook, page.page);
      ASSERT_EQ(TypeAndLeave(page.name, "Name"), Result::Done);
      ASSERT_EQ(TypeAndLeave(page.description, description), Result::Done);
      EXPECT_EQ(StoredDescription(notebook, page), description);
      Close();
      std::string lines = description;
      // Builds the text as the file holds it, with CR LF for each break. The CR goes in at the
      // break and pushes it one place on, so the search resumes two places later, or it would find
      // the same break again. In "ends with a break\n" the break is at 17; it moves to 18 and the
      // search goes on from 19.
      for (std::size_t at = lines.find('\n'); at != std::string::npos;
           at = lines.find('\n', at + 2))
        lines.insert(at, "\r");
      EXPECT_EQ(PageFileText(notebook, page.page), "Name\r\n" + lines);
      Open(notebook, page.page);
      EXPECT_EQ(Text(page.description), description);
      Close();
    }
  }
}

TEST_F(NamePageTest, EmptyFieldsAreStoredEmpty) {
  for (const NamePage& page : kPages) {
    SCOPED_TRACE(page.title);
    WPObject* notebook = NewNotebook();
    // The page starts with old texts, so an emptied field must really replace something. Unlike
    // the Include page, these pages store the empty name.
    ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, page.page)),
                                           "Old name\r\nold description"));
    Open(notebook, page.page);
    ASSERT_EQ(TypeAndLeave(page.name, ""), Result::Done);
    EXPECT_EQ(StoredName(notebook, page), "");  // at once, for a compile
    ASSERT_EQ(TypeAndLeave(page.description, ""), Result::Done);
    EXPECT_EQ(StoredDescription(notebook, page), "");
    Close();
    // What is left is the line end of the empty name.
    EXPECT_EQ(PageFileText(notebook, page.page), "\r\n");
  }
}

TEST_F(NamePageTest, TheNameTakes511CharactersAndTheDescription4095) {
  for (const NamePage& page : kPages) {
    SCOPED_TRACE(page.title);
    WPObject* notebook = NewNotebook();
    Open(notebook, page.page);
    // Both texts are typed longer than their limits: 600 characters are cut to 511 and 5000 to
    // 4095. The name is cut in the field itself, as the text shown afterwards proves.
    ASSERT_EQ(TypeAndLeave(page.name, std::string(600, 'n')), Result::Done);
    ASSERT_EQ(TypeAndLeave(page.description, std::string(5000, 'd')), Result::Done);
    EXPECT_EQ(Text(page.name), std::string(511, 'n'));
    EXPECT_EQ(StoredName(notebook, page), std::string(511, 'n'));
    EXPECT_EQ(StoredDescription(notebook, page), std::string(4095, 'd'));
    Close();
    EXPECT_EQ(PageFileText(notebook, page.page),
              std::string(511, 'n') + "\r\n" + std::string(4095, 'd'));
  }
}

TEST_F(NamePageTest, HelpShowsEachPagesPanel) {
  Open(NewNotebook(), 9);
  for (const NamePage& page : kPages) {
    SCOPED_TRACE(page.title);
    // The first pass turns to page 9, which is already showing; the second one really changes the
    // page.
    Turn(page.page);
    Journal();
    ASSERT_EQ(Click(kHelpButton), Result::Done);
    EXPECT_EQ(Journal("help"),
              Texts{"help " + std::to_string(page.helpPanel) + " \"Quillery.HLP\""});
  }
  Close();
}

TEST_F(NamePageTest, AFailedWriteNamesEachPageAndTheNotebookStillCloses) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 9);
  for (const NamePage& page : kPages) {
    // A directory in place of the page file makes its write fail. Each page must also be turned
    // to, since a page that was never opened is not written and would give no message.
    std::filesystem::create_directories(Host(PageFilePath(notebook, page.page)));
    Turn(page.page);
  }
  Journal();
  Close();
  Texts expected;
  for (const NamePage& page : kPages)
    expected.push_back(std::string("message \"Disk error.\" \"Unable to write ") + page.pageName +
                       " to disk.\" -> OK");
  // Both messages must come, page 9 before page 10: the first failure does not keep the second
  // page from being tried.
  EXPECT_EQ(Journal("message"), expected);
  EXPECT_FALSE(IsOpen());
}

}  // namespace

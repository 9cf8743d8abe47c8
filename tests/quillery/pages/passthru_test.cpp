// The seven Passthru pages (pages 11 to 17), one design used as a person uses it: Precede or
// Follow clicked, passthru lines typed and left, and each page's P11 to P17 written when the
// notebook closes.
#include <filesystem>
#include <string>
#include <vector>

#include "quillery/pages/pagedialog.h"
#include "quillery/pages/passthru_ids.h"
#include "quillery/records/passthru.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using Texts = std::vector<std::string>;

// One row per passthru page: the control ids to drive and the group box text expected on screen,
// so that each test can loop over the seven pages.
struct PassthruPage {
  int page;
  USHORT group;
  const char* groupText;
  USHORT precede;
  USHORT follow;
  USHORT editor;
};

// Page n (11 to 17) with the ids of passthru page n - 10.
PassthruPage Page(int page, const char* groupText) {
  // The index counts from zero and is not checked here: page 11 reads entry 0, page 17 entry 6. A
  // page outside 11 to 17 would read past the table's ends.
  const passthru_ids::PassthruIds& ids = passthru_ids::kPages[page - 11];
  return {page, ids.group, groupText, ids.precede, ids.follow, ids.editor};
}

// The order matters, because some tests pick a row by position: kPages[2] is page 13, kPages[3]
// page 14 and kPages[6] page 17.
const PassthruPage kPages[] = {
    Page(11, "Passthru C.H (optional)"),   Page(12, "Passthru C.PH (optional)"),
    Page(13, "Passthru C.IH (optional)"),  Page(14, "Passthru C.C (optional)"),
    Page(15, "Passthru C.SC (optional)"),  Page(16, "Passthru C.PSC (optional)"),
    Page(17, "Passthru C.CS2 (optional)"),
};

class PassthruPageTest : public PageTest {
 protected:
  // Looks the record up anew through the notebook's data on every call, so no pointer is held
  // across a close. The slot is filled only while the page exists, so turn to the page first.
  PassthruRecord* Record(WPObject* notebook, const PassthruPage& page) {
    return Data(notebook)->slots.passthru[page.page - 11];
  }
};

TEST_F(PassthruPageTest, ANewNotebookShowsPrecedeSetAndAnEmptyEditorOnEveryPage) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 11);
  for (const PassthruPage& page : kPages) {
    SCOPED_TRACE(page.page);
    // Turning to each page also makes it exist, and only pages that exist write a file on Close.
    Turn(page.page);
    EXPECT_EQ(Text(page.group), page.groupText);
    EXPECT_EQ(Checked(page.precede), 1);
    EXPECT_EQ(Checked(page.follow), 0);
    EXPECT_EQ(Text(page.editor), "");
  }
  Close();
  // A page file holds the Precede flag, the Follow flag and then the text, so an empty text leaves
  // nothing after the second line break.
  for (const PassthruPage& page : kPages)
    EXPECT_EQ(PageFileText(notebook, page.page), "1\r\n0\r\n");
}

TEST_F(PassthruPageTest, AClickIsStoredAtOnceAndKeptAcrossAReopen) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 11);
  for (const PassthruPage& page : kPages) {
    SCOPED_TRACE(page.page);
    Turn(page.page);
    ASSERT_EQ(Click(page.follow), Result::Done);
    EXPECT_EQ(Checked(page.precede), 0);
    // The focus has not left the page and nothing is closed yet, so these flags can only come from
    // the click itself.
    EXPECT_EQ(Record(notebook, page)->precedeFlag, 0);
    EXPECT_EQ(Record(notebook, page)->followFlag, 1);
  }
  Close();
  Open(notebook, 11);
  for (const PassthruPage& page : kPages) {
    SCOPED_TRACE(page.page);
    EXPECT_EQ(PageFileText(notebook, page.page), "0\r\n1\r\n");
    Turn(page.page);
    EXPECT_EQ(Checked(page.precede), 0);
    EXPECT_EQ(Checked(page.follow), 1);
  }
  Close();
}

TEST_F(PassthruPageTest, FlagsOfZeroShowNeitherButtonUntilOneIsClicked) {
  WPObject* notebook = NewNotebook();
  // The files must be in place before Open, since a page reads its file when it is created. The
  // text "kept" has no line break of its own.
  for (const PassthruPage& page : kPages)
    ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, page.page)),
                                           "0\r\n0\r\nkept"));
  Open(notebook, 11);
  for (const PassthruPage& page : kPages) {
    SCOPED_TRACE(page.page);
    Turn(page.page);
    EXPECT_EQ(Checked(page.precede), 0);
    EXPECT_EQ(Checked(page.follow), 0);
    // Moving through the editor tells the page too; the buttons still say neither.
    ASSERT_EQ(Focus(page.editor), Result::Done);
    ASSERT_EQ(Leave(), Result::Done);
    // Passing through the editor must not turn the 0/0 pair into a default choice.
    EXPECT_EQ(Record(notebook, page)->precedeFlag, 0);
    EXPECT_EQ(Record(notebook, page)->followFlag, 0);
  }
  Close();
  for (const PassthruPage& page : kPages)
    EXPECT_EQ(PageFileText(notebook, page.page), "0\r\n0\r\nkept");

  // Only page 14 is needed here; one click replaces 0/0 with 1/0 and leaves the text alone.
  Open(notebook, 14);
  ASSERT_EQ(Click(kPages[3].precede), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 14), "1\r\n0\r\nkept");
}

TEST_F(PassthruPageTest, TypedLinesAreStoredWhenLeftAndWrittenWithTheirBreaks) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // Each bare \n typed becomes CR LF in the file, trailing ones included: two at the end give two
  // pairs.
  const Case cases[] = {
      {"#define A 1\n#define B 2", "#define A 1\r\n#define B 2"},
      {"#include <x.h>\n\n", "#include <x.h>\r\n\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WPObject* notebook = NewNotebook();
    // The old text makes the empty case count: without it, an editor that stored nothing would
    // pass too.
    for (const PassthruPage& page : kPages)
      ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, page.page)),
                                             "1\r\n0\r\nold text"));
    Open(notebook, 11);
    for (const PassthruPage& page : kPages) {
      SCOPED_TRACE(page.page);
      Turn(page.page);
      ASSERT_EQ(TypeAndLeave(page.editor, c.typed), Result::Done);
      // The record keeps the bare \n; CR appears only in the file, and reading it back drops it
      // again.
      EXPECT_STREQ(Record(notebook, page)->text, c.typed);
    }
    Close();
    for (const PassthruPage& page : kPages)
      EXPECT_EQ(PageFileText(notebook, page.page), std::string("1\r\n0\r\n") + c.written);
    Open(notebook, 17);
    EXPECT_EQ(Text(kPages[6].editor), c.typed);
    Close();
  }
}

TEST_F(PassthruPageTest, TheEditorTakes10239Characters) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 13);
  // Of the 12000 characters the last 1761 are cut, yet typing still reports Done.
  ASSERT_EQ(TypeAndLeave(kPages[2].editor, std::string(12000, 'x')), Result::Done);
  EXPECT_EQ(Text(kPages[2].editor), std::string(10239, 'x'));
  EXPECT_EQ(std::string(Record(notebook, kPages[2])->text), std::string(10239, 'x'));
  Close();
  EXPECT_EQ(PageFileText(notebook, 13), "1\r\n0\r\n" + std::string(10239, 'x'));
}

TEST_F(PassthruPageTest, HelpShowsEachPagesPanel) {
  Open(NewNotebook(), 11);
  for (const PassthruPage& page : kPages) {
    SCOPED_TRACE(page.page);
    Turn(page.page);
    // Empties the journal, so that the check below sees only this click's help line.
    Journal();
    ASSERT_EQ(Click(kHelpButton), Result::Done);
    // The panel number is 10000 plus the notebook page: 10011 for page 11, 10017 for page 17.
    EXPECT_EQ(Journal("help"),
              Texts{"help " + std::to_string(10000 + page.page) + " \"Quillery.HLP\""});
  }
  Close();
}

TEST_F(PassthruPageTest, AFailedWriteNamesEachPageAndTheNotebookStillCloses) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 11);
  for (const PassthruPage& page : kPages) {
    // A directory under the page file's own name makes the write on Close fail.
    std::filesystem::create_directories(Host(PageFilePath(notebook, page.page)));
    Turn(page.page);
  }
  Journal();
  Close();
  Texts expected;
  // The messages count the passthru pages from 1 to 7, so notebook page 11 is reported as Page 1,
  // and they come in page order.
  for (int n = 1; n <= 7; ++n)
    expected.push_back("message \"Disk error.\" \"Unable to write Passthru Section Page " +
                       std::to_string(n) + " to disk.\" -> OK");
  EXPECT_EQ(Journal("message"), expected);
  EXPECT_FALSE(IsOpen());
}

}  // namespace

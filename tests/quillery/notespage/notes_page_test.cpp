// A further settings page, added as the page table promises: the Notes page of the test build
// is one dialog template, one page module and one row of the page table (notes_page.h). The
// settings notebook inserts it after the released pages on a tab of its own, it loads and
// writes its page file P21, its Help button shows its panel, the page set carries its file,
// and the OIDL file holds nothing of it; the class's interface stays as it was released.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dos/dos.h"
#include "platform/dos/installation.h"
#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/som/module.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/moduledef.h"
#include "quillery/pages/pagetable.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "quillery/pages/pagedialog.h"
#include "tests/quillery/notespage/notes_ids.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

constexpr int kNotesPage = 21;
using notes_ids::kNotesField;

static_assert(kLastPage == kNotesPage, "the test build has the Notes page after the released ones");
static_assert(kPageTable.size() == std::size(kPageRows) + 1);

// The Notes page's panel, added to the installation's Quillery.HLP in the test's own data
// directory, as a production page's panel is in help/quillery.ipf.
constexpr const char* kNotesPanel =
    ":h1 res=10021.Notes -- Page 1 of 1\n"
    "What you note about the class while you design it. The notes stay with the notebook and\n"
    "are never written to the OIDL file.\n";

class NotesPageTest : public PageTest {
 protected:
  void BeforeStart() override {
    DosRegisterModule(&QuilleryModuleDefinition());
    fs::create_directories(base_ / "c" / "OS2");
    std::ofstream(base_ / "c" / "OS2" / "CLASSES.LST") << "ClassNotebook Quillery\r\n";
    // The installation's data, its help library with the Notes page's panel.
    if (const char* data = std::getenv("CLASSWRIGHT_DATA")) savedData_ = data;
    fs::path installed = DosQueryInstalledDataDirectory();
    fs::path data = base_ / "data";
    fs::copy(installed, data, fs::copy_options::recursive);
    fs::path library = data / "help" / kQuilleryHelpLibrary;
    std::ifstream in(library, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::string help = text.str();
    std::size_t end = help.rfind(":euserdoc.");
    ASSERT_NE(end, std::string::npos);
    help.insert(end, kNotesPanel);
    std::ofstream(library, std::ios::binary | std::ios::trunc) << help;
    ::setenv("CLASSWRIGHT_DATA", data.c_str(), 1);
  }
  void TearDown() override {
    PageTest::TearDown();
    if (savedData_) ::setenv("CLASSWRIGHT_DATA", savedData_->c_str(), 1);
    else ::unsetenv("CLASSWRIGHT_DATA");
  }

  pm::NotebookState* Book() {
    std::vector<HWND> queue{settings_};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      pm::Window* w = pm::Core::get().window(queue[i]);
      if (w == nullptr) continue;
      if (w->kind == pm::WindowKind::Notebook) return w->stateAs<pm::NotebookState>();
      queue.insert(queue.end(), w->children.begin(), w->children.end());
    }
    return nullptr;
  }

  std::optional<std::string> savedData_;
};

TEST_F(NotesPageTest, TheNotesPageFollowsTheReleasedPagesOnATabOfItsOwn) {
  WPObject* notebook = NewNotebook();
  Open(notebook, kNotesPage);
  pm::NotebookState* book = Book();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->pages.size(), std::size_t{kLastPage + 1});  // then the General page
  EXPECT_EQ(book->pages[0].status, "Compiler Options -- Page 1 of 3");
  EXPECT_EQ(book->pages[19].status, "Methods Section -- Page 2 of 2");
  const pm::NotebookPage& notes = book->pages[kNotesPage - 1];
  EXPECT_EQ(notes.tab, "~Notes");
  EXPECT_EQ(notes.style, 0x141);  // a major tab, status line, automatic page size
  EXPECT_EQ(notes.status, "Notes -- Page 1 of 1");
  EXPECT_EQ(CurrentPage(), kNotesPage);
  EXPECT_NE(Control(kNotesField), NULLHANDLE);
  EXPECT_EQ(Text(kNotesField), "");
  Close();
}

TEST_F(NotesPageTest, WhatIsTypedIsWrittenToP21AndShownAgain) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Noted");
  EXPECT_FALSE(PageFileExists(notebook, kNotesPage));
  Open(notebook, kNotesPage);
  const std::string notes = "Counts what it is told.\n\nAsk about the wrap at 2^31.";
  ASSERT_EQ(TypeAndLeave(kNotesField, notes), Result::Done);
  Close();
  std::string path = PageFilePath(notebook, kNotesPage);
  EXPECT_EQ(path.substr(path.size() - 7), "P21.NBK");
  EXPECT_EQ(PageFileText(notebook, kNotesPage), Dos(notes));
  Restart();
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Noted");
  ASSERT_NE(again, nullptr);
  Open(again, kNotesPage);
  EXPECT_EQ(Text(kNotesField), notes);
  Close();
}

TEST_F(NotesPageTest, HelpShowsTheNotesPanel) {
  Open(NewNotebook(), kNotesPage);
  Journal();
  ASSERT_EQ(Click(kHelpButton), Result::Done);
  EXPECT_EQ(Journal("help"), Texts{"help 10021 \"Quillery.HLP\""});
  EXPECT_EQ(Journal("message"), Texts{});  // the library has the panel
  Close();
}

TEST_F(NotesPageTest, APageThatCannotBeWrittenSaysSoWithTheNotesPagesName) {
  WPObject* notebook = NewNotebook();
  fs::create_directories(Host(PageFilePath(notebook, kNotesPage)));
  Open(notebook, kNotesPage);
  Journal();
  Close();
  EXPECT_EQ(Journal("message"),
            Texts{"message \"Disk error.\" \"Unable to write Notes Page 1 to disk.\" -> OK"});
}

TEST_F(NotesPageTest, ThePageSetCarriesP21) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Original");
  Open(notebook, kNotesPage);
  ASSERT_EQ(TypeAndLeave(kNotesField, "kept"), Result::Done);
  Close();
  WPObject* copy = notebook->wpCopyObject(Shell().desktop(), FALSE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PageFileText(copy, kNotesPage), "kept");
  std::string copied = PageFilePath(copy, kNotesPage);
  EXPECT_EQ(copy->wpDelete(0), static_cast<ULONG>(OK_DELETE));
  EXPECT_FALSE(DosPathExists(copied.c_str()));
  EXPECT_EQ(PageFileText(notebook, kNotesPage), "kept");
}

TEST_F(NotesPageTest, TheOidlFileHoldsNothingOfTheNotes) {
  WPObject* notebook = NewNotebook({"WPObject"});
  EnterCounter(notebook);
  Turn(kNotesPage);
  ASSERT_EQ(TypeAndLeave(kNotesField, "passthru C.H: never"), Result::Done);
  notebook->wpMenuItemSelected(NULLHANDLE, 1);  // Compile
  EXPECT_EQ(ReadDosFile("C:\\counter.csc"), Dos(kCounterOidl));
  Close();
}

TEST_F(NotesPageTest, TheClassIntroducesTheMethodsItWasReleasedWith) {
  // The page table's methods in release order, then the compile; the Notes page has none.
  EXPECT_TRUE(kPageTable[kNotesPage - 1].insert.fromRow);
  EXPECT_TRUE(kPageTable[kNotesPage - 1].insert.method == nullptr);
  ASSERT_NE(NewNotebook(), nullptr);
  SOMClass* cls = _ClassNotebookClassData.classObject;
  ASSERT_NE(cls, nullptr);
  const std::vector<somMToken>& introduced = cls->somGetIntroducedMethods();
  ASSERT_EQ(introduced.size(), std::size_t{kIntroducedMethods});
  std::size_t i = 0;
  for (const PageDescription& page : kPageTable) {
    if (page.insert.method == nullptr) continue;
    SCOPED_TRACE(page.insert.methodName);
    EXPECT_EQ(introduced[i], cls->somGetMethodToken(somIdFromString(page.insert.methodName)));
    EXPECT_EQ(_ClassNotebookClassData.tokens[i], introduced[i]);
    ++i;
  }
  ASSERT_EQ(i + 1, introduced.size());
  EXPECT_EQ(introduced[i], cls->somGetMethodToken(somIdFromString("CompileNotebook")));
  EXPECT_EQ(_ClassNotebookClassData.tokens[i], introduced[i]);
}

}  // namespace

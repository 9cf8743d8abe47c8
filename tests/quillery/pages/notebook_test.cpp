// The class notebook as an object: its settings notebook of the table's pages and the General
// page, its menu, its life on the disk (saved state, copy, template, delete).
#include <algorithm>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/class2_ids.h"
#include "quillery/pages/class3_ids.h"
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/compopt2_ids.h"
#include "quillery/pages/compopt3_ids.h"
#include "quillery/pages/data1_ids.h"
#include "quillery/pages/include1_ids.h"
#include "quillery/pages/metapcls_ids.h"
#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/passthru_ids.h"
#include "quillery/pages/release1_ids.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

class NotebookTest : public PageTest {};

TEST_F(NotebookTest, SettingsShowTwentyPagesInOrderThenTheGeneralPage) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  HWND book = SettingsNotebook();
  ASSERT_NE(book, NULLHANDLE);
  auto* state = pm::Core::get().window(book)->stateAs<pm::NotebookState>();
  // The General page comes after the twenty pages of the table, hence one more than kLastPage.
  ASSERT_EQ(state->pages.size(), std::size_t{kLastPage + 1});  // then the General page
  // An empty string marks a page without a tab of its own, one that continues the section before
  // it. The last entry stands for the General page, which the loop below does not reach.
  const char* tabs[kLastPage + 1] = {"Compiler ~Options", "", "", "~Include", "~Class", "", "",
                          "~Release Order", "Me~taclass", "~Parent Class", "Passthr~u", "", "",
                          "", "", "", "", "~Data", "~Methods", "", ""};
  for (int i = 0; i < kLastPage; ++i) {
    SCOPED_TRACE(i + 1);
    bool major = tabs[i][0] != '\0';
    // The two styles differ only in 0x40 for a page that starts a section and 0x80 for one that
    // continues it.
    EXPECT_EQ(state->pages[i].style, major ? 0x141 : 0x181);
    EXPECT_EQ(state->pages[i].tab, tabs[i]);
  }
  // Index 12 is page 13. The Passthru section begins on page 11, which makes this its third page.
  EXPECT_EQ(state->pages[12].status, "Passthru Section -- Page 3 of 7");
  EXPECT_EQ(state->pages[0].status, "Compiler Options -- Page 1 of 3");
  ULONG style = WinQueryWindowULong(book, QWL_STYLE);
  // The low 16 bits of a window style belong to the window class and the high ones are common to
  // all windows, so the mask leaves just the notebook's own styles.
  EXPECT_EQ(style & 0xFFFF, static_cast<ULONG>(BKS_SPIRALBIND | BKS_STATUSTEXTCENTER));
  Close();
}

// Each page's frame carries the id its layout gives it; a page whose layout gives none keeps
// its template's.
TEST_F(NotebookTest, EachPageFrameCarriesItsOwnId) {
  // In page order, because the loop looks up page n at index n - 1. A page added or moved in the
  // notebook must be moved here too.
  const USHORT frames[kLastPage] = {
      compopt1_ids::kFrame,           compopt2_ids::kFrame,
      compopt3_ids::kFrame,           include1_ids::kFrame,
      class1_ids::kFrame,             class2_ids::kFrame,
      class3_ids::kFrame,             release1_ids::kFrame,
      metapcls_ids::kMetaclass.frame, metapcls_ids::kParentClass.frame,
      passthru_ids::kPages[0].frame,  passthru_ids::kPages[1].frame,
      passthru_ids::kPages[2].frame,  passthru_ids::kPages[3].frame,
      passthru_ids::kPages[4].frame,  passthru_ids::kPages[5].frame,
      passthru_ids::kPages[6].frame,  data1_ids::kFrame,
      methods1_ids::kFrame,           methods2_ids::kFrame};
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  for (int page = 1; page <= kLastPage; ++page) {
    SCOPED_TRACE(page);
    // Page() returns the window of the current page only, so each page has to be turned to before
    // its frame can be asked for its id.
    Turn(page);
    EXPECT_EQ(WinQueryWindowUShort(Page(), QWS_ID), frames[page - 1]);
  }
  Close();
}

TEST_F(NotebookTest, TheSettingsWindowFollowsTheClassName) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 5);
  EXPECT_EQ(pm::Core::get().window(settings_)->text, "Class Notebook - Settings");
  // The title changes once the field is left, which is why typing alone is not used here. Object
  // title and window title are checked separately.
  EXPECT_EQ(TypeAndLeave(class1_ids::kClassNameField, "MyFolder"), Result::Done);
  EXPECT_STREQ(notebook->wpQueryTitle(), "MyFolder");
  EXPECT_EQ(pm::Core::get().window(settings_)->text, "MyFolder - Settings");
  Close();
}

TEST_F(NotebookTest, EveryPageThatCannotBeWrittenSaysSoOnceAndTheNotebookStillCloses) {
  WPObject* notebook = NewNotebook();
  // A directory where a page file belongs: that page's writer cannot replace it.
  for (int page : {1, 13}) std::filesystem::create_directories(Host(PageFilePath(notebook, page)));
  Open(notebook, 1);
  Turn(4);
  Turn(13);
  Journal();
  Close();
  EXPECT_FALSE(IsOpen());
  std::vector<std::string> boxes = Journal("message");
  // Sorted so that the test does not depend on the order in which the pages are written. The exact
  // comparison still catches a message shown twice.
  std::sort(boxes.begin(), boxes.end());
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "message \"Disk error.\" \"Unable to write Compiler Options Page 1 to "
                       "disk.\" -> OK",
                       "message \"Disk error.\" \"Unable to write Passthru Section Page 3 to "
                       "disk.\" -> OK"}));
  // A failed page must not keep the others from being written.
  EXPECT_TRUE(PageFileExists(notebook, 4));
  // Views the slots structure as a plain row of kRecordSlots pointers, which holds only while its
  // members are all pointers. After closing, no page may leave a record behind.
  const void* const* slots = reinterpret_cast<const void* const*>(&Data(notebook)->slots);
  for (int i = 0; i < kRecordSlots; ++i) EXPECT_EQ(slots[i], nullptr) << "slot " << i + 1;
}

// The texts of a menu's items in order, a separator as "-", a submenu's items indented.
std::vector<std::string> MenuTexts(HWND menu, const std::string& indent = "") {
  std::vector<std::string> texts;
  LONG count = LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID, MPVOID));
  for (LONG i = 0; i < count; ++i) {
    // Items are asked for by id, so the position is turned into an id first.
    USHORT id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), MPVOID));
    MENUITEM item{};
    WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item));
    if (item.afStyle & MIS_SEPARATOR) {
      texts.push_back(indent + "-");
      continue;
    }
    char text[64] = "";
    // The second half of the parameter is the buffer size, so a text longer than the buffer is
    // cut, not written past its end.
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    texts.push_back(indent + std::to_string(id) + " " + text);
    // A submenu's items follow their parent directly, two spaces deeper at each level.
    if (item.hwndSubMenu != NULLHANDLE)
      for (std::string& sub : MenuTexts(item.hwndSubMenu, indent + "  "))
        texts.push_back(std::move(sub));
  }
  return texts;
}

TEST_F(NotebookTest, MenuOffersCompileAndProductInformationAndNoFolderItems) {
  WPObject* notebook = NewNotebook();
  HWND menu = Shell().popupMenu(notebook, 0, 0);
  ASSERT_NE(menu, NULLHANDLE);
  // The numbers are the item ids. Ids 1 and 2 are the ones the next two tests pass to
  // wpMenuItemSelected.
  EXPECT_EQ(MenuTexts(menu),
            (std::vector<std::string>{"2 Product ~Information", "1 Com~pile", "100 ~Open",
                                      "  101 ~Settings", "105 ~Help", "-", "110 Create ~another",
                                      "111 ~Copy...", "112 ~Move...", "114 ~Delete..."}));
}

TEST_F(NotebookTest, CompileWithoutAnOidlFileNameSaysSoAndStartsNothing) {
  WPObject* notebook = NewNotebook();
  Journal();
  // TRUE means the item was handled, even though nothing was compiled.
  EXPECT_TRUE(notebook->wpMenuItemSelected(NULLHANDLE, 1));
  std::vector<std::string> seen = Journal();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().rfind("message \"Compilation error.\"", 0), 0u) << seen.front();
  // Looks for lines beginning with "session", so a compile started in spite of the message would
  // be noticed.
  for (const std::string& line : seen) EXPECT_EQ(line.rfind("session", 0), std::string::npos);
}

TEST_F(NotebookTest, ProductInformationIsCentredAndClosesWithOk) {
  WPObject* notebook = NewNotebook();
  HWND shown = NULLHANDLE;
  SWP position{};
  // The dialog is modal, so wpMenuItemSelected does not return until it is closed. The input is
  // queued beforehand and runs while the dialog is up, the only time its position can be read.
  driver_.queueInput([&] {
    shown = pm::Core::get().modalStack().back();
    WinQueryWindowPos(shown, &position);
    pm::input::click(WinWindowFromID(shown, DID_CANCEL));
  });
  Journal();
  EXPECT_TRUE(notebook->wpMenuItemSelected(NULLHANDLE, 2));
  ASSERT_NE(shown, NULLHANDLE);
  LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  EXPECT_EQ(position.x, (screenWidth - position.cx) / 2);
  EXPECT_EQ(position.y, (screenHeight - position.cy) / 2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"dialog 999 opened", "dialog 999 closed"}));
  // Closing must also destroy the window, not just hide it.
  EXPECT_EQ(pm::Core::get().window(shown), nullptr);
}

}  // namespace

// A class tree's pop-up menu, its product information and its settings notebook.
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/menus.h"
#include "tests/lineage/tree_fixture.h"

namespace {

TEST_F(TreeTest, MenuOffersTheTreeViewAndProductInformationOnly) {
  WPFolder* tree = DesktopTree();
  HWND menu = Shell().popupMenu(tree, 0, 0);
  ASSERT_NE(menu, NULLHANDLE);
  // The product information comes in at position 0, where the shell puts it first (and drops
  // the separator that would open the menu).
  EXPECT_EQ(WpsMenuLines(menu),
            (std::vector<std::string>{"item 28700 \"~Product Information\"", "item 100 \"~Open\"",
                                      "  item 101 \"~Settings\"", "  item 103 \"~Tree view\"",
                                      "item 105 \"~Help\"", "separator", "item 112 \"~Move...\"",
                                      "item 114 \"~Delete...\"", "separator",
                                      "item 503 \"~Refresh now\""}));
  // Against a plain folder: exactly the nine items are gone.
  struct Item {
    ULONG flag;
    const char* text;
  };
  const Item gone[] = {{CTXT_CRANOTHER, "Create another"}, {CTXT_COPY, "Copy..."},
                       {CTXT_SHADOW, "Create shadow..."},  {CTXT_ICON, "Icon view"},
                       {CTXT_DETAILS, "Details view"},      {CTXT_FIND, "Find..."},
                       {CTXT_SELECT, "Select all"},         {CTXT_ARRANGE, "Arrange"},
                       {CTXT_SORT, "Sort"}};
  WPFolder* plain = NewFolder("Plain", Shell().desktop());
  ULONG all = ~ULONG(0);
  ULONG folderFlags = plain->wpFilterPopupMenu(all, 0, FALSE);
  ULONG treeFlags = tree->wpFilterPopupMenu(all, 0, FALSE);
  HWND plainMenu = Shell().popupMenu(plain, 0, 0);
  for (const Item& item : gone) {
    SCOPED_TRACE(item.text);
    EXPECT_NE(folderFlags & item.flag, 0u);
    EXPECT_EQ(treeFlags & item.flag, 0u);
    EXPECT_NE(WpsMenuItemByText(plainMenu, item.text), 0);
  }
  EXPECT_EQ(folderFlags & ~treeFlags, 0x7D501u);
}

TEST_F(TreeTest, ProductInformationShowsDialogOneAndThenTheFolderHandlesTheItem) {
  WPFolder* tree = DesktopTree();
  HWND shown = NULLHANDLE;
  ULONG style = 0, frameFlags = 0;
  driver_.queueInput([&] {
    shown = pm::Core::get().modalStack().back();
    style = pm::Core::get().window(shown)->style;
    frameFlags = pm::Core::get().window(shown)->stateAs<pm::FrameState>()->frameFlags;
    pm::input::click(WinWindowFromID(shown, DID_CANCEL));
  });
  Journal();
  HWND menu = Shell().popupMenu(tree, 0, 0);
  ASSERT_EQ(pm::input::chooseMenuItem(menu, 28700), pm::input::Result::Done);
  ASSERT_NE(shown, NULLHANDLE);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"dialog 1 opened", "dialog 1 closed"}));
  // A dialog frame with a dialog border and no title bar.
  EXPECT_NE(style & FS_DLGBORDER, 0u);
  EXPECT_EQ(frameFlags, 0u);
  EXPECT_EQ(pm::Core::get().window(shown), nullptr);
  // The folder knows no item 28700: the selection's result is the folder's.
  driver_.queueInput([] {
    pm::input::click(WinWindowFromID(pm::Core::get().modalStack().back(), DID_CANCEL));
  });
  EXPECT_FALSE(tree->wpMenuItemSelected(NULLHANDLE, 28700));
  // Other items are the folder's: the tree view opens (and builds the tree).
  EXPECT_TRUE(tree->wpMenuItemSelected(NULLHANDLE, 103));
  EXPECT_NE(tree->wpQueryContent(nullptr, QC_FIRST), nullptr);
}

TEST_F(TreeTest, SettingsNotebookHasTheGeneralPageAlone) {
  WPFolder* tree = DesktopTree();
  HWND frame = OpenView(tree, OPEN_SETTINGS);
  ASSERT_NE(frame, NULLHANDLE);
  pm::Window* notebook = pm::Core::get().window(Container(frame));
  ASSERT_NE(notebook, nullptr);
  auto* state = notebook->stateAs<pm::NotebookState>();
  ASSERT_NE(state, nullptr);
  std::vector<std::string> tabs;
  for (const pm::NotebookPage& page : state->pages) tabs.push_back(page.tab);
  EXPECT_EQ(tabs, (std::vector<std::string>{"~General"}));
  // A plain folder has them all.
  HWND folderSettings = OpenView(NewFolder("Plain", Shell().desktop()), OPEN_SETTINGS);
  EXPECT_GT(pm::Core::get().window(Container(folderSettings))->stateAs<pm::NotebookState>()
                ->pages.size(),
            1u);
}

}  // namespace

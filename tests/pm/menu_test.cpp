// Menus from templates: items, separators, check marks, submenus, insertion at a position,
// MM_DELETEITEM with and without submenus, MM_REMOVEITEM, items in submenus changed through
// the menu, and choosing an item.
#include "tests/pm/pm_test_support.h"

#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

// Each test gets the form dialog as owner and a freshly loaded pop-up menu, with the record
// emptied so that only its own actions show. The helper texts flattens one menu level into a
// string, and submenu finds the window behind an item, so whole menus can be compared before and
// after a change.
class MenuTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    owner = open(kFormDialog);
    menu = WinLoadMenu(owner, module, kPopupMenu);
    takeEvents();
  }
  // Walks the positions and turns each into an id, because the item queries go by id. FALSE keeps
  // the lookup out of submenus; an empty menu gives an empty string.
  std::string texts(HWND m) {
    std::string all;
    LONG n = static_cast<LONG>(LONGFROMMR(WinSendMsg(m, MM_QUERYITEMCOUNT, MPVOID, MPVOID)));
    for (LONG i = 0; i < n; ++i) {
      USHORT id = SHORT1FROMMR(WinSendMsg(m, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), MPVOID));
      MENUITEM item{};
      WinSendMsg(m, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item));
      char text[64] = "";
      if (item.afStyle & MIS_SEPARATOR) std::snprintf(text, sizeof text, "-");
      else WinSendMsg(m, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
      all += (all.empty() ? "" : "|") + std::string(text);
    }
    return all;
  }
  HWND submenu(USHORT id) {
    MENUITEM item{};
    WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item));
    return item.hwndSubMenu;
  }

  HWND owner = 0;
  HWND menu = 0;
};

TEST_F(MenuTest, TemplatesBuildItemsSeparatorsChecksAndSubmenus) {
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(texts(menu), "Com~pile|-|~View|Help for ~SOM Classes|~Lock");
  EXPECT_EQ(texts(submenu(20)), "~Sort|~Icon");
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(3, FALSE), MPFROMSHORT(MIA_CHECKED))),
            MIA_CHECKED);
  EXPECT_EQ(WinLoadMenu(owner, module, 4711), 0u);
}

TEST_F(MenuTest, InsertingTemplatesAtPositionZeroPutsTheLastOneFirst) {
  // The template's two items go in as a block and keep their own order, ahead of Com~pile.
  EXPECT_TRUE(PmInsertMenuTemplate(menu, 0, module, kInfoMenu, 0));
  // The last argument names the submenu that receives the items. Position 2 is the end of its two
  // items, so they are appended.
  EXPECT_TRUE(PmInsertMenuTemplate(menu, 2, module, kInfoMenu, 20));
  EXPECT_EQ(texts(menu), "-|Product ~Information|Com~pile|-|~View|Help for ~SOM Classes|~Lock");
  EXPECT_EQ(texts(submenu(20)), "~Sort|~Icon|-|Product ~Information");
}

TEST_F(MenuTest, DeleteItemSearchesSubmenusOnlyWhenAsked) {
  WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(503, FALSE), MPVOID);
  EXPECT_EQ(texts(submenu(20)), "~Sort|~Icon");
  WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(503, TRUE), MPVOID);
  EXPECT_EQ(texts(submenu(20)), "~Icon");
  WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(999, TRUE), MPVOID);  // missing: no change
  // The handle is taken before the deletion, as item 20 can no longer be looked up afterwards.
  HWND view = submenu(20);
  WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(20, TRUE), MPVOID);
  EXPECT_EQ(texts(menu), "Com~pile|-|Help for ~SOM Classes|~Lock");
  EXPECT_FALSE(WinIsWindow(0, view));
}

TEST_F(MenuTest, ChoosingAnItemSendsMenuSelectThenPostsTheCommand) {
  // The menu has to be showing, since a choice in a hidden one answers Hidden. The events of
  // opening it are then dropped.
  WinPopupMenu(HWND_DESKTOP, owner, menu, 10, 10, 0, PU_KEYBOARD);
  takeEvents();
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 503), pm::input::Result::Done);
  EXPECT_EQ(takeEvents(), Events({"menuselect 503", "menuend", "command 503 2"}));  // CMDSRC_MENU
  EXPECT_FALSE(WinIsWindowVisible(menu));
  // Item 1 exists and is enabled, but the previous choice put the menu away.
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 1), pm::input::Result::Hidden);
  WinPopupMenu(HWND_DESKTOP, owner, menu, 10, 10, 0, PU_KEYBOARD);
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 4), pm::input::Result::NoItem);  // disabled
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 20), pm::input::Result::NoItem);  // a submenu
}

TEST_F(MenuTest, RemoveItemKeepsTheSubmenuThatDeleteItemDestroys) {
  HWND view = submenu(20);
  // The answer is the number of items left, separator included: 5 - 1 = 4.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_REMOVEITEM, MPFROM2SHORT(20, FALSE), MPVOID)), 4u);
  EXPECT_EQ(texts(menu), "Com~pile|-|Help for ~SOM Classes|~Lock");
  ASSERT_TRUE(WinIsWindow(0, view));
  EXPECT_EQ(texts(view), "~Sort|~Icon");
}

TEST_F(MenuTest, ItemsInSubmenusTakeTextsAttributesAndFields) {
  // Messages go to the top menu throughout, so items of the submenu are reached only by a search
  // through submenus.
  auto send = [this](ULONG msg, MPARAM mp1, MPARAM mp2) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(menu, msg, mp1, mp2)));
  };
  // "~Sort" (503) is the first item of the submenu 20.
  EXPECT_EQ(send(MM_ITEMPOSITIONFROMID, MPFROM2SHORT(503, TRUE), MPVOID), 0);
  EXPECT_EQ(send(MM_ITEMPOSITIONFROMID, MPFROM2SHORT(503, FALSE), MPVOID), MIT_NONE);
  EXPECT_TRUE(send(MM_SETITEMTEXT, MPFROMSHORT(503), MPFROMP("~Order")));
  // The tilde counts as a character: "~Order" has 6.
  EXPECT_EQ(send(MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(503), MPVOID), 6);
  EXPECT_EQ(texts(submenu(20)), "~Order|~Icon");

  EXPECT_FALSE(send(MM_ISITEMVALID, MPFROM2SHORT(4, FALSE), MPVOID));  // "~Lock" is disabled
  // The second parameter is a mask and a value: MIA_DISABLED with 0 clears that bit and so enables
  // the item. Line by line below, the same bit given twice sets it.
  EXPECT_TRUE(send(MM_SETITEMATTR, MPFROM2SHORT(4, FALSE), MPFROM2SHORT(MIA_DISABLED, 0)));
  EXPECT_TRUE(send(MM_ISITEMVALID, MPFROM2SHORT(4, FALSE), MPVOID));
  EXPECT_TRUE(send(MM_SETITEMATTR, MPFROM2SHORT(503, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED)));
  EXPECT_EQ(send(MM_QUERYITEMATTR, MPFROM2SHORT(503, TRUE), MPFROMSHORT(MIA_CHECKED)), MIA_CHECKED);
  // Without the submenu search 503 is not found, so the change is refused.
  EXPECT_FALSE(send(MM_SETITEMATTR, MPFROM2SHORT(503, FALSE), MPFROM2SHORT(MIA_CHECKED, 0)));

  // MM_SETITEM takes every field but the position.
  MENUITEM item{};
  ASSERT_TRUE(send(MM_QUERYITEM, MPFROM2SHORT(21, TRUE), MPFROMP(&item)));
  EXPECT_EQ(item.iPosition, 1);
  // The position is altered on purpose, to show that MM_SETITEM ignores it while the attribute set
  // next does arrive.
  item.iPosition = 0;
  item.afAttribute = MIA_DISABLED;
  // The item is found by the id inside the structure, still 21 from the query; the message
  // parameter carries only the submenu flag.
  EXPECT_TRUE(send(MM_SETITEM, MPFROM2SHORT(0, TRUE), MPFROMP(&item)));
  MENUITEM after{};
  send(MM_QUERYITEM, MPFROM2SHORT(21, TRUE), MPFROMP(&after));
  EXPECT_EQ(after.iPosition, 1);
  EXPECT_EQ(after.afAttribute, MIA_DISABLED);
}

}  // namespace
}  // namespace pmtest

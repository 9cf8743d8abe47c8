// A class folder as a reference: opening it or its menu's "Help for ~SOM Classes" shows the
// panel of its class; its menu lacks the folder items a class folder has no use for; only the
// contents view is refused, the other views open as for any folder.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "tests/lore/lore_fixture.h"

namespace {

class LorebookReferenceTest : public LoreTest {
 protected:
  bool HasView(WPObject* object) { return Shell().views().has(object); }
  std::string HelpLine(ULONG panel) { return "help " + std::to_string(panel) + " \"Lore.HLP\""; }
};

// The classes that class folders stand for, in the order of their panels from 20001.
const char* const kClasses[] = {
    "SOMObject",     "SOMClass",    "SOMClassMgr",   "WPObject",        "WPAbstract",
    "WPFileSystem",  "WPTransient", "WPClock",       "WPCountry",       "WPDisk",
    "WPKeyboard",    "WPMouse",     "WPPalette",     "WPColorPalette",  "WPFontPalette",
    "WPSchemePalette", "WPPrinter", "WPProgram",     "WPShadow",        "WPShredder",
    "WPSound",       "WPSpecialNeeds", "WPSpool",    "WPSystem",        "WPDataFile",
    "WPFolder",      "WPDesktop",   "WPDrives",      "WPStartup",       "WPTemplates",
    "WPProgramFile", "JO",          "PORT",          "PDR",             "QDR",
    "WPBitmap",      "WPCommandFile", "WPIcon",      "WPPointer",       "WPRootFolder",
};

TEST_F(LorebookReferenceTest, OpeningShowsThePanelOfTheClassOfItsTitleAndOpensNoWindow) {
  for (std::size_t row = 0; row < std::size(kClasses); ++row) {
    SCOPED_TRACE(kClasses[row]);
    WPObject* folder = NewLorebook(kClasses[row]);
    ASSERT_NE(folder, nullptr);
    Journal();
    EXPECT_EQ(folder->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0), NULLHANDLE);
    EXPECT_EQ(Journal(), (std::vector<std::string>{HelpLine(20001 + row)}));
    EXPECT_FALSE(HasView(folder));
  }
}

TEST_F(LorebookReferenceTest, TitlesAreComparedWithoutRegardToLetterCase) {
  struct Case {
    const char* title;
    ULONG panel;
  };
  for (const Case& c : {Case{"WPFolder", 20026}, Case{"wpfolder", 20026}, Case{"WPFOLDER", 20026},
                        Case{"somobject", 20001}, Case{"jo", 20032}, Case{"wprootFOLDER", 20040}}) {
    SCOPED_TRACE(c.title);
    // Each in a folder of its own: the titles differ only in case, as names on the disk do not.
    WPObject* folder = NewLorebook(c.title, dynamic_cast<WPFolder*>(Make("WPFolder", c.title)));
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(folder->wpQueryTitle(), c.title);
    Journal();
    EXPECT_EQ(folder->wpOpen(NULLHANDLE, OPEN_USER, 0), NULLHANDLE);
    EXPECT_EQ(folder->wpMenuItemSelected(NULLHANDLE, 1), TRUE);
    EXPECT_EQ(Journal(), (std::vector<std::string>{HelpLine(c.panel), HelpLine(c.panel)}));
  }
}

TEST_F(LorebookReferenceTest, ATitleOutsideTheTableOpensNothingAndShowsNothing) {
  for (const char* title : {"Lorebook", "WPFolders", "WP Folder", "ClassNotebook", "SOM"}) {
    SCOPED_TRACE(title);
    WPObject* folder = NewLorebook(title);
    ASSERT_NE(folder, nullptr);
    Journal();
    EXPECT_EQ(folder->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0), NULLHANDLE);
    EXPECT_EQ(folder->wpMenuItemSelected(NULLHANDLE, 1), TRUE);  // handled all the same
    EXPECT_EQ(Journal(), std::vector<std::string>{});
    EXPECT_FALSE(HasView(folder));
  }
}

TEST_F(LorebookReferenceTest, TheContentsViewIsRefusedAndTheOtherViewsOpenAsForAnyFolder) {
  WPObject* folder = NewLorebook("WPFolder");
  Journal();
  EXPECT_EQ(folder->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0), NULLHANDLE);
  EXPECT_FALSE(HasView(folder));
  for (ULONG view : {OPEN_TREE, OPEN_DETAILS, OPEN_SETTINGS}) {
    SCOPED_TRACE(view);
    HWND frame = folder->wpOpen(NULLHANDLE, view, 0);
    ASSERT_NE(frame, NULLHANDLE);
    WpsView* open = Shell().views().byFrame(frame);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->object, folder);
    EXPECT_EQ(open->view, view);
  }
  EXPECT_EQ(Journal("help"), std::vector<std::string>{});
}

TEST_F(LorebookReferenceTest, MenuOffersClassHelpAndProductInformationWithoutTheLeftOutItems) {
  WPObject* folder = NewLorebook("WPFolder");
  // Open (with its views and settings), delete, find, select and sort are filtered out; copy,
  // move, shadow and "Create another" go with the style. The platform menu has no print item.
  EXPECT_EQ(MenuLines(folder),
            (std::vector<std::string>{"item 28700 \"~Product Information\"",
                                      "item 1 \"Help for ~SOM Classes\"", "item 105 \"~Help\"",
                                      "separator", "item 122 \"~Arrange\"",
                                      "item 503 \"~Refresh now\""}));
  HWND menu = Shell().popupMenuWindow();
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(1, TRUE),
                                    MPFROMSHORT(MIA_CHECKED))),
            MIA_CHECKED);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(28700, TRUE),
                                    MPFROMSHORT(MIA_CHECKED))),
            0);
  // The filter clears exactly the left-out flags of what the folder keeps.
  ULONG everything = 0x3FFFFF;
  ULONG kept = folder->wpFilterPopupMenu(everything, NULLHANDLE, FALSE);
  EXPECT_EQ(kept & 0x580A2, 0u);
  EXPECT_EQ(kept, static_cast<ULONG>(CTXT_HELP | CTXT_SETTINGS | CTXT_ICON | CTXT_TREE |
                                     CTXT_DETAILS | CTXT_ARRANGE));
}

TEST_F(LorebookReferenceTest, ChoosingClassHelpShowsThePanelAndProductInformationTheDialog) {
  WPObject* folder = NewLorebook("WPFolder");
  HWND menu = Shell().popupMenu(folder, NULLHANDLE, NULLHANDLE);
  Journal();
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 1), pm::input::Result::Done);
  EXPECT_EQ(Journal(), (std::vector<std::string>{HelpLine(20026)}));

  menu = Shell().popupMenu(folder, NULLHANDLE, NULLHANDLE);
  HWND shown = NULLHANDLE;
  driver_.queueInput([&] {
    shown = pm::Core::get().modalStack().back();
    pm::input::click(WinWindowFromID(shown, DID_CANCEL));
  });
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 28700), pm::input::Result::Done);
  EXPECT_NE(shown, NULLHANDLE);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"dialog 1 opened", "dialog 1 closed"}));
  EXPECT_EQ(pm::Core::get().window(shown), nullptr);
}

TEST_F(LorebookReferenceTest, OtherMenuItemsAreTheFolders) {
  WPObject* folder = NewLorebook("WPFolder");
  Journal();
  // Arrange refreshes the folder's views; an id that no one knows is not handled.
  EXPECT_EQ(folder->wpMenuItemSelected(NULLHANDLE, 122), TRUE);
  EXPECT_EQ(folder->wpMenuItemSelected(NULLHANDLE, 2), FALSE);
  EXPECT_EQ(Journal(), std::vector<std::string>{});
}

TEST_F(LorebookReferenceTest, APersonOpeningTheFolderInAViewSeesItsHelp) {
  WPObject* folder = NewLorebook("WPShadow");
  HWND frame = Shell().desktop()->wpOpen(NULLHANDLE, OPEN_DETAILS, 0);
  ASSERT_NE(frame, NULLHANDLE);
  HWND container = WinWindowFromID(frame, FID_CLIENT);
  PRECORDCORE record = nullptr;
  for (auto* at = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
           container, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
       at != nullptr && record == nullptr;
       at = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
           container, CM_QUERYRECORD, MPFROMP(at), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER)))))
    if (OBJECT_FROM_PREC(at) == folder) record = at;
  ASSERT_NE(record, nullptr);
  Journal();
  EXPECT_EQ(pm::input::openRecord(container, record), pm::input::Result::Done);
  EXPECT_EQ(Journal(), (std::vector<std::string>{HelpLine(20019)}));
  EXPECT_FALSE(HasView(folder));
}

}  // namespace

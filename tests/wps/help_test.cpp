// Help as a person reaches it: the Help item of an object's pop-up menu, F1 on its record in a
// folder view, F1 and the Help button in its settings notebook all show the help that the
// object's wpQueryDefaultHelp gives: for the shell's classes the panel of the class in the
// shell's library, for the class libraries' classes their own; F1 on a class notebook's page
// shows that page's panel.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/classes.h"
#include "platform/wps/help.h"
#include "platform/wps/menus.h"
#include "platform/wps/resources.h"
#include "platform/wps/views.h"
#include "quillery/records/pagestore.h"

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::IsEmpty;

namespace {

class HelpTest : public WpsTest {
 protected:
  HelpTest() { windowSystem_ = true; }

  static HWND Client(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }
  static PRECORDCORE RecordOf(HWND frame, WPObject* object) {
    for (PRECORDCORE record : WpsLevelRecords(Client(frame), nullptr))
      if (OBJECT_FROM_PREC(record) == object) return record;
    return nullptr;
  }
  // The page in front of a settings notebook.
  static HWND TopPage(HWND frame) {
    HWND notebook = Client(frame);
    ULONG top =
        LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_TOP, 0)));
    return static_cast<HWND>(
        LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), MPVOID)));
  }
  // The first entry field of a page.
  static HWND FirstField(HWND page) {
    for (HWND child : pm::Core::get().window(page)->children)
      if (pm::Core::get().window(child)->kind == pm::WindowKind::EntryField) return child;
    return 0;
  }
  // The help panels and message boxes of the journal since it was last cleared.
  std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    for (const std::string& line : driver_.journal())
      if (line.rfind("help ", 0) == 0 || line.rfind("message ", 0) == 0) lines.push_back(line);
    driver_.clearJournal();
    return lines;
  }
  static std::string Panel(ULONG panel, const char* library = kWpsHelpLibrary) {
    return "help " + std::to_string(panel) + " \"" + library + "\"";
  }
};

TEST_F(HelpTest, EveryClassOfTheShellShowsItsPanelFromItsMenuItsRecordAndItsSettings) {
  Start();
  New("WPDataFile", "notes.txt", Desktop());
  struct Case {
    const char* className;
    const char* title;
    const char* setup;
    ULONG panel;
  };
  const Case cases[] = {
      {"WPFolder", "Work", nullptr, 30006},
      {"WPDataFile", "plan.txt", nullptr, 30005},
      {"WPShadow", "notes link", "SHADOWID=C:\\DESKTOP\\notes.txt", 30003},
      // A class of a library shows the panel of the nearest class of the shell's.
      {"TestFolder", "Tested", nullptr, 30006},
  };
  HWND desktopView = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    WPObject* object = New(c.className, c.title, Desktop(), c.setup);
    ASSERT_NE(object, nullptr);
    driver_.clearJournal();

    HWND menu = shell_->popupMenu(object, 0, 0);
    USHORT help = WpsMenuItemByText(menu, "Help");
    EXPECT_EQ(help, WPMENUID_HELP);
    pm::input::chooseMenuItem(menu, help);

    ASSERT_EQ(pm::input::selectRecord(Client(desktopView), RecordOf(desktopView, object), false),
              pm::input::Result::Done);
    pm::input::help();

    HWND settings = object->wpOpen(0, OPEN_SETTINGS, 0);
    ASSERT_NE(settings, NULLHANDLE);
    pm::input::focus(Client(settings));
    pm::input::help();
    // The Help button of a shell page, or F1 on a page that has none, goes the same way.
    if (HWND button = WinWindowFromID(TopPage(settings), WPS_ID_HELP)) {
      pm::input::click(button);
    } else {
      pm::input::focus(FirstField(TopPage(settings)));
      pm::input::help();
    }
    std::vector<std::string> shown = Shown();
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_THAT(shown, Each(Panel(c.panel)));
    WinDestroyWindow(settings);
  }
}

TEST_F(HelpTest, TheClassLibrariesObjectsShowTheHelpTheirClassesGive) {
  std::ofstream(Host("OS2/CLASSES.LST"), std::ios::app)
      << "ClassNotebook Quillery\nClassTree Lineage\nLorebook Lore\n";
  Start();
  struct Case {
    const char* className;
    const char* title;
    ULONG view;  // a folder view to press F1 in with nothing selected, or 0
    ULONG panel;
    const char* library;
  };
  const Case cases[] = {
      {"ClassNotebook", "Counter", 0, 10000, "Quillery.HLP"},
      {"ClassTree", "Classes", OPEN_TREE, 40001, "Lineage.HLP"},
      {"Lorebook", "WPFolder", OPEN_DETAILS, 20026, "Lore.HLP"},
      // A class folder whose title names no class: the overview of the class folders.
      {"Lorebook", "Notes", OPEN_TREE, 20000, "Lore.HLP"},
      {"WPFolder", "Work", OPEN_DETAILS, 30006, kWpsHelpLibrary},
  };
  HWND desktopView = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.title);
    WPObject* object = New(c.className, c.title, Desktop());
    ASSERT_NE(object, nullptr);
    // Through the method's token, as code that does not link to the class asks.
    ULONG panel = 0;
    char library[CCHMAXPATH] = "";
    ASSERT_TRUE(somCall<BOOL>(object, _WPObjectClassData.wpQueryDefaultHelp, &panel,
                              static_cast<PSZ>(library)));
    EXPECT_EQ(panel, c.panel);
    EXPECT_STREQ(library, c.library);
    // The panel is in its library, worth reading.
    std::optional<WpsHelpLibrary> loaded = WpsLoadHelpLibrary(shell_->dataDirectory(), library);
    ASSERT_TRUE(loaded.has_value());
    auto found = loaded->panels.find(panel);
    ASSERT_NE(found, loaded->panels.end());
    EXPECT_FALSE(found->second.heading.empty());
    EXPECT_GT(found->second.text.size(), 200u);
    driver_.clearJournal();

    pm::input::chooseMenuItem(shell_->popupMenu(object, 0, 0), WPMENUID_HELP);
    ASSERT_EQ(pm::input::selectRecord(Client(desktopView), RecordOf(desktopView, object), false),
              pm::input::Result::Done);
    pm::input::help();
    EXPECT_THAT(Shown(), ElementsAre(Panel(c.panel, c.library), Panel(c.panel, c.library)));
    if (c.view != 0) {
      HWND view = object->wpOpen(0, c.view, 0);
      ASSERT_NE(view, NULLHANDLE);
      ASSERT_EQ(pm::input::selectRecord(Client(view), nullptr, false), pm::input::Result::Done);
      ASSERT_TRUE(pm::Core::get().isDescendant(WinQueryFocus(HWND_DESKTOP), view));
      driver_.clearJournal();
      pm::input::help();
      EXPECT_THAT(Shown(), ElementsAre(Panel(c.panel, c.library)));
    }
  }
}

TEST_F(HelpTest, F1WithNothingSelectedShowsTheFoldersOwnHelp) {
  Start();
  HWND view = Desktop()->wpOpen(0, OPEN_DETAILS, 0);
  pm::input::selectRecord(Client(view), nullptr, false);
  driver_.clearJournal();
  pm::input::help();
  EXPECT_THAT(Shown(), ElementsAre(Panel(30006)));
  // Several selected objects have no Help item: help is for one object.
  New("WPDataFile", "a.txt", Desktop());
  New("WPDataFile", "b.txt", Desktop());
  HWND icons = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  for (PRECORDCORE record : WpsLevelRecords(Client(icons), nullptr))
    pm::input::selectRecord(Client(icons), record, true);
  pm::input::contextMenu(Client(icons), WpsLevelRecords(Client(icons), nullptr).front());
  EXPECT_EQ(WpsMenuItemByText(shell_->popupMenuWindow(), "Help"), 0);
}

TEST_F(HelpTest, TheShellsLibraryHasAPanelForEachClassTheKeysAndTheHelpWindow) {
  Start();
  std::vector<pm::HelpTopic> contents = WpsHelpContents(kWpsHelpLibrary);
  std::vector<ULONG> panels;
  for (const pm::HelpTopic& topic : contents) {
    SCOPED_TRACE(topic.panel);
    panels.push_back(topic.panel);
    EXPECT_FALSE(topic.heading.empty());
    EXPECT_GT(topic.text.size(), 200u);  // worth reading
  }
  EXPECT_THAT(panels, ElementsAre(30001, 30002, 30003, 30004, 30005, 30006, kWpsHelpKeys, 30011));
  EXPECT_THAT(WpsHelpContents("NOSUCH.HLP"), IsEmpty());
}

TEST_F(HelpTest, F1OnAClassNotebooksPageShowsThatPagesPanel) {
  std::ofstream(Host("OS2/CLASSES.LST"), std::ios::app) << "ClassNotebook Quillery\n";
  Start();
  WPObject* notebook = New("ClassNotebook", "Counter", Desktop());
  ASSERT_NE(notebook, nullptr);
  HWND settings = notebook->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_NE(settings, NULLHANDLE);
  HWND book = Client(settings);
  struct Case {
    ULONG page;  // a page of the page table, or the shell's General page after them
    bool onTheTab;
    std::string shown;
  };
  const Case cases[] = {
      {1, false, Panel(10001, "Quillery.HLP")},
      {19, false, Panel(10019, "Quillery.HLP")},
      {19, true, Panel(10019, "Quillery.HLP")},
      // The General page has no help of its own: the notebook's.
      {kLastPage + 1, true, Panel(10000, "Quillery.HLP")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_EQ(pm::input::turnPage(book, c.page - 1), pm::input::Result::Done);
    // Turning the page leaves the focus on the notebook's tab.
    if (!c.onTheTab) {
      ASSERT_EQ(pm::input::focus(FirstField(TopPage(settings))), pm::input::Result::Done);
    }
    driver_.clearJournal();
    pm::input::help();
    EXPECT_THAT(Shown(), ElementsAre(c.shown));
  }
}

}  // namespace

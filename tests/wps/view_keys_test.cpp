// The keys of folder views as a person presses them on a selected object: Delete (after the
// confirmation), F2 (rename in place: Enter takes the title, Escape keeps the old one),
// Shift+F10 (the pop-up menu of the selection), and the reasons a rename is refused.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/container.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/menus.h"
#include "platform/wps/resources.h"
#include "platform/wps/views.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class ViewKeys : public WpsTest {
 protected:
  ViewKeys() { windowSystem_ = true; }

  void SetUp() override {
    WpsTest::SetUp();
    Start();
    view_ = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  }
  HWND Client() const { return WinWindowFromID(view_, FID_CLIENT); }
  PRECORDCORE RecordOf(const std::string& title) const {
    for (PRECORDCORE record : WpsLevelRecords(Client(), nullptr))
      if (title == OBJECT_FROM_PREC(record)->wpQueryTitle()) return record;
    return nullptr;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (PRECORDCORE record : WpsLevelRecords(Client(), nullptr))
      titles.push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
    return titles;
  }
  // A click on the record (the first one alone, the others added), then the key.
  void Press(const std::vector<std::string>& selected, USHORT vkey, USHORT shifts = 0) {
    pm::input::selectRecord(Client(), nullptr, false);
    for (const std::string& title : selected) {
      ASSERT_NE(RecordOf(title), nullptr) << title;
      pm::input::selectRecord(Client(), RecordOf(title), &title != &selected.front());
    }
    driver_.clearJournal();
    ASSERT_EQ(pm::input::key(vkey, shifts), pm::input::Result::Done);
  }
  HWND Editor() const { return WinWindowFromID(Client(), CID_CNREDIT); }
  // F2 on the record, the text typed into its editor, then Enter or Escape.
  void RenameInPlace(const std::string& title, const std::string& typed, bool take = true) {
    Press({title}, VK_F2);
    ASSERT_NE(Editor(), NULLHANDLE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Editor());
    pm::input::type(Editor(), typed);
    if (take) pm::input::enter(Editor());
    else pm::input::escape();
    EXPECT_EQ(Editor(), NULLHANDLE);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> lines;
    for (const std::string& line : driver_.journal())
      if (line.rfind("message ", 0) == 0) lines.push_back(line);
    return lines;
  }

  HWND view_ = 0;
};

TEST_F(ViewKeys, DeleteAsksOnceForTheSelectionAndDeletesOnYes) {
  New("WPFolder", "One", Desktop());
  New("WPDataFile", "two.txt", Desktop());
  pm::input::answerMessageBox(MBID_NO);
  Press({"One"}, VK_DELETE);
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("delete the folder \\\"One\\\"")));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/One")));

  pm::input::answerMessageBox(MBID_YES);
  Press({"One", "two.txt"}, VK_DELETE);
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("delete the 2 selected objects")));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/One")));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/two.txt")));
  EXPECT_THAT(Titles(), Not(Contains("One")));

  // Nothing selected: nothing to ask; the shell's own folders say that they stay.
  Press({}, VK_DELETE);
  EXPECT_THAT(Messages(), IsEmpty());
  Press({"Templates"}, VK_DELETE);
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("\\\"Templates\\\" cannot be deleted.")));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Templates")));
}

TEST_F(ViewKeys, F2RenamesInPlaceAndTheSettingsTitleFollows) {
  WPObject* object = New("WPDataFile", "draft.txt", Desktop());
  HWND settings = object->wpOpen(0, OPEN_SETTINGS, 0);
  pm::input::focus(Client());
  RenameInPlace("draft.txt", "final.txt");
  EXPECT_STREQ(object->wpQueryTitle(), "final.txt");
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/final.txt")));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/draft.txt")));
  EXPECT_NE(RecordOf("final.txt"), nullptr);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Client());
  char title[CCHMAXPATH];
  WinQueryWindowText(settings, sizeof title, title);
  EXPECT_STREQ(title, "final.txt - Settings");

  // Escape keeps the title.
  RenameInPlace("final.txt", "other.txt", false);
  EXPECT_STREQ(object->wpQueryTitle(), "final.txt");
  EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ViewKeys, ARefusedRenameSaysWhyAndKeepsTheTitle) {
  New("WPDataFile", "Existing", Desktop());
  New("WPDataFile", "mine.txt", Desktop());
  struct Case {
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"existing", "An object named \\\"existing\\\" already exists in this folder."},
      {"bad*name", "A name cannot contain the character '*'."},
      {"a\\b", "A name cannot contain the character '\\\\'."},
      {"", "A name cannot be empty."},
      {"..", "A name cannot be \\\".\\\" or \\\"..\\\"."},
      {std::string(256, 'x'), "A name cannot be longer than 255 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RenameInPlace("mine.txt", c.typed);
    EXPECT_THAT(Messages(), ElementsAre("message \"Rename\" \"" + c.message + "\" -> OK"));
    EXPECT_NE(RecordOf("mine.txt"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/mine.txt")));
  }
  // The General page's title says the same.
  WPObject* mine = shell_->objectFromPath("C:\\DESKTOP\\mine.txt");
  HWND settings = mine->wpOpen(0, OPEN_SETTINGS, 0);
  HWND title = pm::input::findShowing(settings, WPS_ID_TITLE);
  for (ULONG page = 0; title == 0; ++page) {
    ASSERT_EQ(pm::input::turnPage(WinWindowFromID(settings, FID_CLIENT), page),
              pm::input::Result::Done);
    title = pm::input::findShowing(settings, WPS_ID_TITLE);
  }
  driver_.clearJournal();
  pm::input::type(title, "Existing");
  pm::input::focus(WinWindowFromID(settings, FID_CLIENT));
  EXPECT_THAT(Messages(), ElementsAre("message \"Rename\" \"An object named \\\"Existing\\\" "
                                      "already exists in this folder.\" -> OK"));
  EXPECT_EQ(pm::Core::get().window(title)->text, "mine.txt");
  WinDestroyWindow(settings);

  // The shell's own folders are not renamed at all: F2 says so and opens no editor.
  Press({"Templates"}, VK_F2);
  EXPECT_EQ(Editor(), NULLHANDLE);
  EXPECT_THAT(Messages(),
              ElementsAre("message \"Rename\" \"\\\"Templates\\\" cannot be renamed.\" -> OK"));
}

TEST_F(ViewKeys, ShiftF10ShowsTheMenuOfTheSelectionOrOfTheFolder) {
  New("WPDataFile", "notes.txt", Desktop());
  Press({"notes.txt"}, VK_F10, KC_SHIFT);
  std::vector<std::string> lines = WpsMenuLines(shell_->popupMenuWindow());
  // A data file's menu: no views of a folder, no folder items.
  EXPECT_THAT(lines, Contains("item 114 \"~Delete...\""));
  EXPECT_THAT(lines, Not(Contains("item 123 \"~Find...\"")));
  driver_.clearJournal();
  pm::input::chooseMenuItem(shell_->popupMenuWindow(), WPMENUID_HELP);
  EXPECT_THAT(driver_.journal(), Contains("help 30005 \"PMWP.HLP\""));

  Press({}, VK_F10, KC_SHIFT);
  EXPECT_THAT(WpsMenuLines(shell_->popupMenuWindow()), Contains("item 123 \"~Find...\""));
  // F10 without Shift is no menu key.
  pm::input::dismissMenu(shell_->popupMenuWindow());
  Press({"notes.txt"}, VK_F10);
  EXPECT_FALSE(WinIsWindowVisible(shell_->popupMenuWindow()));
}

}  // namespace

// The desktop's window cannot be lost: closing it asks whether to end the shell (Yes ends
// it with every view saved as open, No and no answer keep it), and every other folder
// window's own menu brings it back.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/desktopwindow.h"
#include "platform/wps/menus.h"
#include "platform/wps/resources.h"

#include <optional>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

class DesktopWindow : public WpsTest {
 protected:
  HWND Frame(WPObject* object, ULONG view) {
    WpsView* open = shell_->views().find(object, view);
    return open != nullptr ? open->frame : 0;
  }
  // The views open now, as "TITLE VIEW".
  std::vector<std::string> OpenViews() {
    std::vector<std::string> open;
    for (WpsView* view : shell_->views().all())
      open.push_back(std::string(view->object->wpQueryTitle()) + " " + std::to_string(view->view));
    return open;
  }
  // The questions asked so far, as "TITLE: TEXT".
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const RecordingUi::Box& box : ui_.boxes) asked.push_back(box.title + ": " + box.text);
    return asked;
  }
  // The pop-up menu shown on the background of the folder's window.
  HWND BackgroundMenu(WPFolder* folder, ULONG view) {
    HWND frame = Frame(folder, view);
    return shell_->popupMenu(folder, frame, WinWindowFromID(frame, FID_CLIENT));
  }
};

TEST_F(DesktopWindow, ClosingTheDesktopAsksAndOnlyYesEndsWithTheViewsSavedAsOpen) {
  const std::string question = std::string(kWpsEndTitle) + ": " + kWpsEndQuestion;
  struct Case {
    const char* name;
    std::optional<ULONG> answer;  // none: the question goes unanswered
    bool ends;
  };
  for (const Case& c : {Case{"no answer", std::nullopt, false}, Case{"No", MBID_NO, false},
                        Case{"Yes", MBID_YES, true}}) {
    SCOPED_TRACE(c.name);
    Start();
    bool ended = false;
    shell_->setEndHandler([&ended] { ended = true; });
    auto* work = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
    ASSERT_NE(Desktop()->wpOpen(0, OPEN_CONTENTS, 0), 0u);
    ASSERT_NE(work->wpOpen(0, OPEN_DETAILS, 0), 0u);
    ui_.boxes.clear();
    if (c.answer) ui_.answers.push_back(*c.answer);

    ASSERT_EQ(pm::input::close(Frame(Desktop(), OPEN_CONTENTS)), pm::input::Result::Done);
    EXPECT_THAT(Questions(), ElementsAre(question));
    EXPECT_EQ(ui_.boxes.front().style, ULONG{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 |
                                             MB_MOVEABLE});
    EXPECT_EQ(ended, c.ends);
    if (c.ends) {
      EXPECT_THAT(OpenViews(), IsEmpty());
    } else {
      EXPECT_THAT(OpenViews(), UnorderedElementsAre("DESKTOP 1", "Work 102"));
    }
    // Both windows come back at the next start, whatever was answered.
    Restart();
    EXPECT_THAT(OpenViews(), UnorderedElementsAre("DESKTOP 1", "Work 102"));
    shell_.reset();
    std::filesystem::remove_all(Host("DESKTOP/Work"));
  }
}

TEST_F(DesktopWindow, OnlyTheDesktopsLastFolderWindowAsks) {
  Start();
  auto* work = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
  ASSERT_NE(Desktop()->wpOpen(0, OPEN_CONTENTS, 0), 0u);
  ASSERT_NE(Desktop()->wpOpen(0, OPEN_TREE, 0), 0u);
  ASSERT_NE(Desktop()->wpOpen(0, OPEN_SETTINGS, 0), 0u);
  ASSERT_NE(work->wpOpen(0, OPEN_CONTENTS, 0), 0u);
  // Another folder's window, the desktop's settings and one of two desktop windows close
  // without a question.
  for (HWND frame : {Frame(work, OPEN_CONTENTS), Frame(Desktop(), OPEN_SETTINGS),
                     Frame(Desktop(), OPEN_CONTENTS)})
    ASSERT_EQ(pm::input::close(frame), pm::input::Result::Done);
  EXPECT_THAT(Questions(), IsEmpty());
  EXPECT_THAT(OpenViews(), ElementsAre("DESKTOP 101"));
  // The last one asks, and stays unanswered.
  ASSERT_EQ(pm::input::close(Frame(Desktop(), OPEN_TREE)), pm::input::Result::Done);
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_THAT(OpenViews(), ElementsAre("DESKTOP 101"));
}

TEST_F(DesktopWindow, EveryOtherFolderWindowsOwnMenuShowsTheDesktop) {
  Start();
  auto* work = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
  New("WPFolder", "Inner", work);
  TestFolder* test = NewTest("Tested", Desktop());
  HWND desktop = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_NE(work->wpOpen(0, OPEN_TREE, 0), 0u);
  ASSERT_NE(test->wpOpen(0, OPEN_CONTENTS, 0), 0u);
  const std::string showDesktop = "item 130 \"Show ~desktop\"";
  // At the end of a folder window's own menu, after the items a class adds or takes away.
  for (WPFolder* folder : {static_cast<WPFolder*>(work), static_cast<WPFolder*>(test)}) {
    std::vector<std::string> lines =
        WpsMenuLines(BackgroundMenu(folder, folder == work ? OPEN_TREE : OPEN_CONTENTS));
    ASSERT_GE(lines.size(), 2u) << folder->wpQueryTitle();
    EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()),
                ElementsAre("separator", showDesktop))
        << folder->wpQueryTitle();
  }
  // Not on the desktop's own menu, nor on an object's menu inside a folder window.
  EXPECT_THAT(WpsMenuLines(BackgroundMenu(Desktop(), OPEN_CONTENTS)), Not(Contains(showDesktop)));
  HWND tree = Frame(work, OPEN_TREE);
  EXPECT_THAT(WpsMenuLines(shell_->popupMenu(At("C:\\DESKTOP\\Work\\Inner"), tree,
                                             WinWindowFromID(tree, FID_CLIENT))),
              Not(Contains(showDesktop)));

  // Chosen in the folder's window, it makes the desktop's window the active one.
  ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), Frame(test, OPEN_CONTENTS));
  ASSERT_EQ(pm::input::chooseMenuItem(BackgroundMenu(work, OPEN_TREE), WPMENUID_SHOWDESKTOP),
            pm::input::Result::Done);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), desktop);
  EXPECT_THAT(OpenViews(), UnorderedElementsAre("DESKTOP 1", "Work 101", "Tested 1"));
}

}  // namespace

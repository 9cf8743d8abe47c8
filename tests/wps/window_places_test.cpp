// Where windows open: folder views and settings notebooks at the places saved with their
// objects, the views that were open coming back after a restart (and after the shell was
// ended by force), and new windows cascading from the window they were opened from.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/frame.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/resources.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr LONG kStep = 24;  // a title bar's height

class WindowPlaces : public WpsTest {
 protected:
  WPFolder* NewFolder(const char* title, WPFolder* in) {
    return dynamic_cast<WPFolder*>(New("WPFolder", title, in));
  }
  HWND Frame(WPObject* object, ULONG view) {
    WpsView* open = shell_->views().find(object, view);
    return open != nullptr ? open->frame : 0;
  }
  static WpsPlace PlaceOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
  }
  static pm::input::Result Put(HWND frame, const WpsPlace& p) {
    return pm::input::placeFrame(frame, p.x, p.y, p.cx, p.cy);
  }
  // The views open now, as "TITLE VIEW".
  std::vector<std::string> OpenViews() {
    std::vector<std::string> open;
    for (WpsView* view : shell_->views().all())
      open.push_back(std::string(view->object->wpQueryTitle()) + " " + std::to_string(view->view));
    return open;
  }
  // Opens the record of `object` in the folder window `frame`, as a double click does.
  HWND OpenFrom(HWND frame, WPObject* object) {
    WpsView* view = shell_->views().byFrame(frame);
    EXPECT_EQ(pm::input::openRecord(WinWindowFromID(frame, FID_CLIENT), view->records.at(object)),
              pm::input::Result::Done);
    return Frame(object, OPEN_CONTENTS);
  }
  static bool OnScreen(const WpsPlace& p) {
    return p.x >= 0 && p.y >= 0 && p.x + p.cx <= WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) &&
           p.y + p.cy <= WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  }
  static LONG Top(const WpsPlace& p) { return p.y + p.cy; }
};

TEST_F(WindowPlaces, TheViewsThatWereOpenComeBackAtTheirPlacesAfterARestart) {
  Start();
  WPFolder* work = NewFolder("Work", Desktop());
  WPFolder* projects = NewFolder("Projects", Desktop());
  ASSERT_NE(Desktop()->wpOpen(0, OPEN_CONTENTS, 0), 0u);
  ASSERT_NE(work->wpOpen(0, OPEN_DETAILS, 0), 0u);
  ASSERT_NE(work->wpOpen(0, OPEN_TREE, 0), 0u);
  const WpsPlace desktopPlace{10, 300, 500, 400};
  const WpsPlace detailsPlace{200, 40, 600, 300};
  const WpsPlace treePlace{420, 120, 300, 500};
  ASSERT_EQ(Put(Frame(Desktop(), OPEN_CONTENTS), desktopPlace), pm::input::Result::Done);
  ASSERT_EQ(Put(Frame(work, OPEN_DETAILS), detailsPlace), pm::input::Result::Done);
  ASSERT_EQ(Put(Frame(work, OPEN_TREE), treePlace), pm::input::Result::Done);
  // The client follows the frame's size.
  EXPECT_EQ(PlaceOf(WinWindowFromID(Frame(work, OPEN_DETAILS), FID_CLIENT)),
            (WpsPlace{0, 0, 600, 300}));
  // Closed by the person: it stays closed, but keeps its place. The folder moves while its
  // details view is open.
  ASSERT_EQ(pm::input::close(Frame(work, OPEN_TREE)), pm::input::Result::Done);
  ASSERT_TRUE(work->wpMoveObject(projects));

  Restart();
  work = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Projects\\Work"));
  ASSERT_NE(work, nullptr);
  EXPECT_THAT(OpenViews(), UnorderedElementsAre("DESKTOP 1", "Work 102"));
  EXPECT_EQ(PlaceOf(Frame(Desktop(), OPEN_CONTENTS)), desktopPlace);
  EXPECT_EQ(PlaceOf(Frame(work, OPEN_DETAILS)), detailsPlace);
  EXPECT_EQ(PlaceOf(WinWindowFromID(Frame(work, OPEN_DETAILS), FID_CLIENT)),
            (WpsPlace{0, 0, 600, 300}));
  ASSERT_NE(work->wpOpen(0, OPEN_TREE, 0), 0u);
  EXPECT_EQ(PlaceOf(Frame(work, OPEN_TREE)), treePlace);

  // Every window closed by the person but the desktop, whose close asks whether to end and
  // keeps it unanswered: a start opens the desktop alone.
  for (WpsView* view : shell_->views().all()) pm::input::close(view->frame);
  Restart();
  EXPECT_THAT(OpenViews(), ElementsAre("DESKTOP 1"));
}

TEST_F(WindowPlaces, AMoveIsOnTheDiskWhenItEndsSoThatAKillLosesNothing) {
  const WpsPlace moved{250, 60, 520, 380};
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ended by force right after the move: no shutdown, no close.
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{&ui_, {}});
    if (!shell_->startup()) ::_exit(2);
    WPFolder* work = NewFolder("Work", Desktop());
    if (work == nullptr || work->wpOpen(0, OPEN_CONTENTS, 0) == 0) ::_exit(3);
    ::_exit(Put(Frame(work, OPEN_CONTENTS), moved) == pm::input::Result::Done ? 0 : 4);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  Start();
  WPObject* work = At("C:\\DESKTOP\\Work");
  ASSERT_NE(work, nullptr);
  EXPECT_THAT(OpenViews(), ElementsAre("Work 1"));
  EXPECT_EQ(PlaceOf(Frame(work, OPEN_CONTENTS)), moved);
}

TEST_F(WindowPlaces, TheSettingsNotebookOpensWhereItWasLeft) {
  Start();
  WPObject* notes = New("WPDataFile", "notes.txt", Desktop());
  HWND frame = notes->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_NE(frame, 0u);
  const WpsPlace place{300, 200, 700, 420};
  ASSERT_EQ(Put(frame, place), pm::input::Result::Done);
  EXPECT_EQ(PlaceOf(WinWindowFromID(frame, FID_CLIENT)), (WpsPlace{0, 0, 700, 420}));
  ASSERT_EQ(pm::input::close(frame), pm::input::Result::Done);
  // Saved with the object, in its folder's record.
  WpsRecordFile records;
  std::string problem;
  ASSERT_EQ(testsupport::ReadStoredRecords(Host("DESKTOP"), &records, &problem),
            WpsRecordStatus::Good);
  EXPECT_EQ(records.objects.at("notes.txt").state["WPObject"][WPS_KEY_SETTINGSPLACE].bytes,
            "300 200 700 420");

  Restart();
  frame = At("C:\\DESKTOP\\notes.txt")->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_NE(frame, 0u);
  EXPECT_EQ(PlaceOf(frame), place);
  EXPECT_EQ(PlaceOf(WinWindowFromID(frame, FID_CLIENT)), (WpsPlace{0, 0, 700, 420}));
  // A settings notebook is not opened again by a start.
  Restart();
  EXPECT_THAT(OpenViews(), ElementsAre());
}

TEST_F(WindowPlaces, ASavedPlaceThatIsNoPlaceIsIgnored) {
  Start();
  WPObject* notes = New("WPDataFile", "notes.txt", Desktop());
  HWND first = notes->wpOpen(0, OPEN_SETTINGS, 0);
  const WpsPlace opened = PlaceOf(first);
  pm::input::close(first);
  for (const char* text : {"", "1 2 3", "1 2 3 4 5", "1  2 3 4", "1 2 0 40", "a b c d",
                           "1 2 3 4x", "99999999999 2 3 4"}) {
    char cls[] = "WPObject";
    notes->wpSaveString(cls, WPS_KEY_SETTINGSPLACE, const_cast<PSZ>(text));
    HWND frame = notes->wpOpen(0, OPEN_SETTINGS, 0);
    EXPECT_EQ(PlaceOf(frame), opened) << '"' << text << '"';
    pm::input::close(frame);
  }
}

TEST_F(WindowPlaces, ANewWindowCascadesFromTheWindowItWasOpenedFromAndStaysOnTheScreen) {
  Start();
  struct Case {
    const char* title;
    WpsPlace origin;
    LONG left, top;  // the new window's top left corner
  };
  // The default size of a folder window is 768 by 576 on the 1024 by 768 screen.
  const Case cases[] = {
      {"Middle", {100, 150, 600, 450}, 100 + kStep, 600 - kStep},
      {"Right edge", {240, 150, 600, 450}, 0, 600 - kStep},
      {"Bottom edge", {100, 0, 600, 590}, 100 + kStep, 768},
      {"Corner", {1000, 0, 600, 590}, 0, 768},
  };
  WPFolder* from = NewFolder("From", Desktop());
  HWND origin = from->wpOpen(0, OPEN_CONTENTS, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WPFolder* opened = NewFolder(c.title, from);
    ASSERT_EQ(Put(origin, c.origin), pm::input::Result::Done);
    HWND frame = OpenFrom(origin, opened);
    ASSERT_NE(frame, 0u);
    WpsPlace place = PlaceOf(frame);
    EXPECT_EQ(place.x, c.left);
    EXPECT_EQ(Top(place), c.top);
    EXPECT_EQ(place.cx, 768);
    EXPECT_TRUE(OnScreen(place));
    pm::input::close(frame);
  }

  // A second window opened from the same one does not cover the first it opened.
  const WpsPlace high{100, 300, 600, 400};
  ASSERT_EQ(Put(origin, high), pm::input::Result::Done);
  HWND second = OpenFrom(origin, NewFolder("Second", from));
  HWND third = OpenFrom(origin, NewFolder("Third", from));
  EXPECT_EQ(PlaceOf(third).x, PlaceOf(second).x + kStep);
  EXPECT_EQ(Top(PlaceOf(third)), Top(PlaceOf(second)) - kStep);

  // A settings notebook chosen from a window's menu steps from that window, also when
  // another window was the active one.
  pm::input::close(second);
  ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), third);
  WPObject* notes = New("WPDataFile", "notes.txt", from);
  HWND menu = shell_->popupMenu(notes, origin, WinWindowFromID(origin, FID_CLIENT));
  ASSERT_EQ(pm::input::chooseMenuItem(menu, WPMENUID_SETTINGS), pm::input::Result::Done);
  WpsPlace settings = PlaceOf(Frame(notes, OPEN_SETTINGS));
  EXPECT_EQ(settings.x, high.x + kStep);
  EXPECT_EQ(Top(settings), Top(high) - kStep);
}

}  // namespace

// A person's move or size of a frame window: the frame takes the place, its client follows,
// and the frame is told WM_SIZE and WM_MOVE for what changed; only shown top-level frames
// take the input.
#include "tests/pm/pm_test_support.h"

#include "platform/pm/frame.h"

namespace pmtest {
namespace {

using Messages = std::vector<std::string>;

// The log of what the frame was told, shared because the recording procedure cannot reach the
// fixture. SetUp and each placing case clear it, so a comparison sees only the messages since
// then.
Messages& told() {
  static Messages messages;
  return messages;
}

// The procedure the frame had before subclassing. RecordingFrameProc calls it unconditionally, so
// it must be set before the frame gets its next message.
PFNWP frameProc = nullptr;

// WM_SIZE carries the old size in mp1 and the new one in mp2, each with the width in the low half,
// giving "size 300x200 to 360x240". Passing the message on keeps the frame working.
MRESULT EXPENTRY RecordingFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto size = [](MPARAM mp) {
    return std::to_string(SHORT1FROMMP(mp)) + "x" + std::to_string(SHORT2FROMMP(mp));
  };
  if (msg == WM_SIZE) told().push_back("size " + size(mp1) + " to " + size(mp2));
  if (msg == WM_MOVE) told().push_back("move");
  return frameProc(hwnd, msg, mp1, mp2);
}

class FramePlaceTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    told().clear();
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_STATIC, "Placed", 0, 0, 0, &client);
    // Placing comes before subclassing, so these first moves and sizes do not reach the log.
    WinSetWindowPos(frame, HWND_TOP, 10, 20, 300, 200, SWP_MOVE | SWP_SIZE);
    WinSetWindowPos(client, HWND_TOP, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE);
    frameProc = WinSubclassWindow(frame, RecordingFrameProc);
    WinShowWindow(frame, TRUE);
  }
  static SWP Place(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
  }

  HWND frame = 0;
  HWND client = 0;
};

TEST_F(FramePlaceTest, TheFrameTakesThePlaceAndIsToldWhatChanged) {
  struct Case {
    LONG x, y, cx, cy;
    Messages told;
  };
  // The cases build on one another, starting from 10, 20, 300, 200: only the place changes, then
  // only the size, then both with the size told first, then nothing.
  const Case cases[] = {
      {40, 60, 300, 200, {"move"}},
      {40, 60, 360, 240, {"size 300x200 to 360x240"}},
      {0, 0, 200, 100, {"size 360x240 to 200x100", "move"}},
      {0, 0, 200, 100, {}},
  };
  for (const Case& c : cases) {
    told().clear();
    ASSERT_EQ(pm::input::placeFrame(frame, c.x, c.y, c.cx, c.cy), pm::input::Result::Done);
    EXPECT_EQ(told(), c.told) << c.x << " " << c.y << " " << c.cx << " " << c.cy;
    SWP at = Place(frame);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y, at.cx, at.cy}),
              (std::vector<LONG>{c.x, c.y, c.cx, c.cy}));
    // The client's place is relative to the frame, so it stays 0, 0 wherever the frame goes.
    SWP inside = Place(client);
    EXPECT_EQ((std::vector<LONG>{inside.x, inside.y, inside.cx, inside.cy}),
              (std::vector<LONG>{0, 0, c.cx, c.cy}));
  }
}

TEST_F(FramePlaceTest, OnlyAShownTopLevelFrameOfSomeSizeIsPlaced) {
  EXPECT_EQ(pm::input::placeFrame(client, 0, 0, 50, 50), pm::input::Result::NotApplicable);
  EXPECT_EQ(pm::input::placeFrame(frame, 0, 0, 0, 50), pm::input::Result::NotApplicable);
  EXPECT_EQ(pm::input::placeFrame(0x7777, 0, 0, 50, 50), pm::input::Result::NoWindow);
  WinShowWindow(frame, FALSE);
  EXPECT_EQ(pm::input::placeFrame(frame, 0, 0, 50, 50), pm::input::Result::Hidden);
  EXPECT_TRUE(told().empty());
  // The width from SetUp shows that no refused call changed the frame.
  EXPECT_EQ(Place(frame).cx, 300);
}

}  // namespace
}  // namespace pmtest

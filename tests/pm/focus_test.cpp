// Focus: one window has it; moving it tells the old control's owner first, then the new
// one's; clicking focuses unless BS_NOPOINTERFOCUS; closing a window lets its field report
// the loss before it goes.
#include "tests/pm/pm_test_support.h"

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

class FocusTest : public PmTest {};

TEST_F(FocusTest, EachMoveTellsTheLossBeforeTheGain) {
  struct Step {
    USHORT target;
    Events expected;
  };
  const Step steps[] = {
      {101, {"control 101 1"}},                    // EN_SETFOCUS
      {102, {"control 101 2", "control 102 8"}},   // EN_KILLFOCUS, MLN_SETFOCUS
      {120, {"control 102 9", "control 120 2"}},   // MLN_KILLFOCUS, LN_SETFOCUS
      {111, {"control 120 3"}},                    // LN_KILLFOCUS; buttons tell nothing
      {101, {"control 101 1"}},
      {101, {}},                                   // already there
  };
  HWND dlg = open(kFormDialog);
  takeEvents();
  for (const Step& step : steps) {
    HWND target = WinWindowFromID(dlg, step.target);
    ASSERT_EQ(pm::input::focus(target), pm::input::Result::Done);
    EXPECT_EQ(takeEvents(), step.expected) << "focus " << step.target;
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), target);
  }
}

TEST_F(FocusTest, ClickingFocusesUnlessTheButtonTakesNoPointerFocus) {
  HWND dlg = open(kFormDialog);
  HWND entry = WinWindowFromID(dlg, 101);
  pm::input::focus(entry);
  takeEvents();

  pm::input::click(WinWindowFromID(dlg, 110));  // BS_NOPOINTERFOCUS: the field keeps it
  EXPECT_EQ(takeEvents(), Events({"syscommand 110 1"}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry);

  pm::input::click(WinWindowFromID(dlg, 103));
  EXPECT_EQ(takeEvents(), Events({"control 101 2", "control 103 1"}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, 103));
}

TEST_F(FocusTest, ControlsThatCannotBeReachedRefuseInput) {
  HWND dlg = open(kFormDialog);
  using pm::input::Result;
  EXPECT_EQ(pm::input::focus(WinWindowFromID(dlg, 130)), Result::NoFocus);
  EXPECT_EQ(pm::input::click(WinWindowFromID(dlg, 131)), Result::Disabled);
  WinShowWindow(WinWindowFromID(dlg, 102), FALSE);
  EXPECT_EQ(pm::input::type(WinWindowFromID(dlg, 102), "x"), Result::Hidden);
  EXPECT_EQ(pm::input::type(WinWindowFromID(dlg, 103), "x"), Result::NotApplicable);
  EXPECT_EQ(pm::input::focus(0x7777), Result::NoWindow);
}

TEST_F(FocusTest, ClosingAWindowLetsTheFocusedFieldReportFirst) {
  HWND dlg = open(kFormDialog);
  pm::input::type(WinWindowFromID(dlg, 101), "typed");
  takeEvents();
  WinDestroyWindow(dlg);
  EXPECT_EQ(takeEvents(), Events({"control 101 2", "destroy 100"}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), HWND_DESKTOP);
}

}  // namespace
}  // namespace pmtest

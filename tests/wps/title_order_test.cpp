// Folder views sort titles as people read them: letter case does not count and numbers count
// as numbers ("Item 2" before "Item 10").
#include "tests/wps/wps_fixture.h"

#include "platform/pm/pmwin.h"
#include "platform/wps/titleorder.h"
#include "platform/wps/views.h"

using ::testing::ElementsAre;

namespace {

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

TEST(TitleOrder, NumbersCountAsNumbersAndLetterCaseDoesNot) {
  struct Case {
    const char* first;
    const char* second;
    int order;  // -1: first comes first
  };
  const Case cases[] = {
      {"Item 2", "Item 10", -1},
      {"item 2", "Item 10", -1},
      {"Item 9", "item 10", -1},
      {"Item 10", "Item 10a", -1},
      {"Item 10b", "Item 11", -1},
      {"2024-3-9", "2024-10-1", -1},
      {"Notes", "notes 1", -1},
      {"apple", "Banana", -1},
      {"x9y", "x10", -1},
      {"file 99999999999999999999", "file 100000000000000000000", -1},
      // Equal but for leading zeros or case: still one order, the same both ways.
      {"Item 2", "Item 02", -1},
      {"ITEM", "item", -1},
      {"Same", "Same", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    EXPECT_EQ(Sign(WpsCompareTitlesNaturally(c.first, c.second)), c.order);
    EXPECT_EQ(Sign(WpsCompareTitlesNaturally(c.second, c.first)), -c.order);
  }
}

class TitleOrderView : public WpsTest {};

TEST_F(TitleOrderView, AnIconViewShowsItsObjectsInNaturalOrder) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Items", Desktop()));
  for (const char* title : {"Item 10", "item 2", "Item 1", "Alpha", "Item 20"})
    New("WPDataFile", title, folder);
  HWND frame = folder->wpOpen(0, OPEN_CONTENTS, 0);
  std::vector<std::string> titles;
  for (PRECORDCORE record : WpsLevelRecords(WinWindowFromID(frame, FID_CLIENT), nullptr))
    titles.push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
  EXPECT_THAT(titles, ElementsAre("Alpha", "Item 1", "item 2", "Item 10", "Item 20"));
}

}  // namespace

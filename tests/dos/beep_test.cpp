// DosBeep goes to the installed handler.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/beep.h"

namespace {

// Installs a recording function as the beep handler and checks that, of several DosBeep calls,
// just the valid one made while it was installed reached this list.
std::vector<std::pair<ULONG, ULONG>> heard;

void Record(ULONG frequency, ULONG duration) { heard.emplace_back(frequency, duration); }

TEST(BeepTest, GoesToTheHandler) {
  heard.clear();
  DosBeepHandler previous = DosSetBeepHandler(Record);
  EXPECT_EQ(DosBeep(200, 200), NO_ERROR);
  // 0x24 lies just below the lowest frequency, 0x25, and 0x8000 just above the highest, 0x7FFF;
  // neither reaches the handler.
  EXPECT_EQ(DosBeep(0x24, 10), ERROR_INVALID_FREQUENCY);
  EXPECT_EQ(DosBeep(0x8000, 10), ERROR_INVALID_FREQUENCY);
  EXPECT_EQ(DosSetBeepHandler(previous), Record);
  EXPECT_EQ(DosBeep(200, 200), NO_ERROR);  // nobody listens: not an error
  EXPECT_EQ(heard, (std::vector<std::pair<ULONG, ULONG>>{{200, 200}}));
}

}  // namespace

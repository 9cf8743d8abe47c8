// The release order's changes from the one a class was released with: one change for one
// edit, whatever it shifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "quillery/check/releasecompat.h"

namespace {

using Names = std::vector<std::string_view>;

// Writes each change as "kind name old>new", such as "moved d 4>1". Places count from 1, and 0
// means the name has no place in that order. The texts in kKinds are picked by the value of
// change.kind, so they must stay in the order of that enumeration.
std::vector<std::string> Told(const Names& released, const Names& next) {
  static const char* const kKinds[] = {"removed", "moved", "inserted", "appended"};
  std::vector<std::string> told;
  for (const ReleaseOrderChange& change : CompareReleaseOrders(released, next))
    told.push_back(std::string(kKinds[change.kind]) + " " + change.name + " " +
                   std::to_string(change.releasedPlace) + ">" + std::to_string(change.newPlace));
  return told;
}

// Names that merely shift are not told. With d moved to the front, a, b and c each go up by one
// place but keep their order, so d is the one change. A new name is "inserted" if a released name
// follows it and "appended" if none does.
TEST(ReleaseOrderChanges, OneEditIsOneChange) {
  const Names abcd = {"a", "b", "c", "d"};
  struct Case {
    const char* what;
    Names next;
    std::vector<std::string> told;
  } cases[] = {
      {"unchanged", abcd, {}},
      {"appended", {"a", "b", "c", "d", "e"}, {"appended e 0>5"}},
      {"the first removed shifts the others, told once", {"b", "c", "d"}, {"removed a 1>0"}},
      {"the last removed", {"a", "b", "c"}, {"removed d 4>0"}},
      {"inserted in the middle", {"a", "x", "b", "c", "d"}, {"inserted x 0>2"}},
      {"one moved to the front", {"d", "a", "b", "c"}, {"moved d 4>1"}},
      {"two swapped", {"b", "a", "c", "d"}, {"moved b 2>1"}},
      {"one replaced", {"a", "x", "c", "d"}, {"removed b 2>0", "inserted x 0>2"}},
      {"a name twice counts where it comes first", {"a", "b", "c", "d", "a"}, {}},
      {"all gone", {}, {"removed a 1>0", "removed b 2>0", "removed c 3>0", "removed d 4>0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Told(abcd, c.next), c.told) << c.what;
  EXPECT_EQ(Told({}, {"a"}), std::vector<std::string>{"appended a 0>1"});
}

}  // namespace

// Whatever the edit, the clients keep working exactly when the new order begins with the
// released one (a name given twice counting where it comes first), and every released name
// that is gone is told as removed.
TEST(ReleaseOrderChanges, BreakExactlyWhenTheReleasedOrderIsNoLongerItsStart) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(20270104);
  const std::string_view pool[] = {"a", "b", "c", "d", "e", "f", "g"};
  for (int round = 0; round < 2000; ++round) {
    Names released, next;
    // Both bounds are included: up to six names, drawn from all seven in the pool. Such short
    // lists often share names, repeat one or are empty.
    std::uniform_int_distribution<int> length(0, 6), pick(0, 6);
    for (int n = length(random); n > 0; --n) released.push_back(pool[pick(random)]);
    for (int n = length(random); n > 0; --n) next.push_back(pool[pick(random)]);
    auto firsts = [](const Names& names) {
      Names unique;
      for (std::string_view name : names)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
      return unique;
    };
    Names oldNames = firsts(released), newNames = firsts(next);
    // The sizes are compared first because std::equal reads as many names from the new order as
    // the released one has. Released a, b and next a, b, c is kept; next a, c, b is not.
    bool kept = newNames.size() >= oldNames.size() &&
                std::equal(oldNames.begin(), oldNames.end(), newNames.begin());
    std::vector<ReleaseOrderChange> changes = CompareReleaseOrders(released, next);
    bool breaks = std::any_of(changes.begin(), changes.end(), BreaksClients);
    EXPECT_EQ(breaks, !kept) << ::testing::PrintToString(released) << " -> "
                             << ::testing::PrintToString(next);
    for (std::string_view name : oldNames) {
      bool gone = std::find(newNames.begin(), newNames.end(), name) == newNames.end();
      bool told = std::any_of(changes.begin(), changes.end(), [&](const ReleaseOrderChange& c) {
        return c.kind == ReleaseOrderChange::kRemoved && c.name == name;
      });
      // Compared both ways: a name that is gone must be told as removed, and one that is still
      // there must not be.
      EXPECT_EQ(told, gone) << name;
    }
  }
}

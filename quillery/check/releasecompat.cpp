/*
 * Compares two release orders by name and labels each difference. Both lists become maps from a
 * name to its first place, by which later repeats are skipped. Names gone from the new order are
 * reported first. The shared names are then reduced to their released places, and a longest
 * increasing subsequence of those decides which names stayed put; a last pass over the new order
 * labels the others.
 */
#include "quillery/check/releasecompat.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Places = std::unordered_map<std::string_view, std::size_t>;

// emplace leaves an existing key alone, so a repeated name keeps its first index.
Places FirstPlaces(const std::vector<std::string_view>& names) {
  Places places;
  for (std::size_t i = 0; i < names.size(); ++i) places.emplace(names[i], i);
  return places;
}

// Which entries of the sequence belong to a longest strictly increasing subsequence.
std::vector<bool> LongestIncreasing(const std::vector<std::size_t>& values) {
  std::vector<std::size_t> tails;  // index into values of the smallest tail of each length
  std::vector<std::size_t> before(values.size(), SIZE_MAX);
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                               [&](std::size_t tail, std::size_t v) { return values[tail] < v; });
    // For released A B C and new C A B the values are 2 0 1: the 0 replaces the 2 as the smallest
    // tail, the 1 extends it, and following before from the end keeps 0 and 1. C alone is then
    // moved.
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  std::vector<bool> kept(values.size(), false);
  for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i])
    kept[i] = true;
  return kept;
}

}  // namespace

std::vector<ReleaseOrderChange> CompareReleaseOrders(const std::vector<std::string_view>& released,
                                                     const std::vector<std::string_view>& next) {
  Places releasedPlaces = FirstPlaces(released);
  Places nextPlaces = FirstPlaces(next);
  std::vector<ReleaseOrderChange> changes;
  for (std::size_t i = 0; i < released.size(); ++i)
    if (releasedPlaces.at(released[i]) == i && !nextPlaces.count(released[i]))
      changes.push_back({ReleaseOrderChange::kRemoved, std::string(released[i]), i + 1, 0});

  // The names of both, in the new order, by their released places.
  std::vector<std::size_t> common, commonAt;
  for (std::size_t i = 0; i < next.size(); ++i) {
    auto found = releasedPlaces.find(next[i]);
    if (nextPlaces.at(next[i]) != i || found == releasedPlaces.end()) continue;
    common.push_back(found->second);
    commonAt.push_back(i);
  }
  std::vector<bool> kept = LongestIncreasing(common);
  // With no shared name this is 0, so new names all count as appended.
  std::size_t lastCommon = commonAt.empty() ? 0 : commonAt.back() + 1;
  std::size_t c = 0;
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (nextPlaces.at(next[i]) != i) continue;
    auto found = releasedPlaces.find(next[i]);
    if (found == releasedPlaces.end()) {
      auto kind = i < lastCommon ? ReleaseOrderChange::kInserted : ReleaseOrderChange::kAppended;
      changes.push_back({kind, std::string(next[i]), 0, i + 1});
      continue;
    }
    if (!kept[c])
      changes.push_back({ReleaseOrderChange::kMoved, std::string(next[i]), found->second + 1, i + 1});
    // Counts shared names exactly as the loop that filled common did; both loops must skip the
    // same entries, or kept is read at the wrong index.
    ++c;
  }
  return changes;
}

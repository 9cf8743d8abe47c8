// The binary compatibility of a release order with the one a class was last released with.
// A SOM class gives each name of its release order the slot of its place, and a client
// compiled against the class calls through those slots: a name that leaves the list, moves,
// or is put before names that were there breaks every such client; a name appended at the
// end keeps them working.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ReleaseOrderChange {
  enum Kind {
    kRemoved,   // in the released order, no longer in the new one
    kMoved,     // in both, at another place relative to the other names
    kInserted,  // new, before a name that the released order has
    kAppended,  // new, after every name that the released order has
  };
  Kind kind;
  std::string name;
  std::size_t releasedPlace;  // 1-based; 0 for a new name
  std::size_t newPlace;       // 1-based; 0 for a removed name
};

// The changes from the released order to the new one, in the new order's sequence (removed
// names in the released order's, first). The names that keep their relative order are the
// longest such sequence, so a single move is told as one moved name. A name given twice
// counts where it comes first.
std::vector<ReleaseOrderChange> CompareReleaseOrders(const std::vector<std::string_view>& released,
                                                     const std::vector<std::string_view>& next);

// Whether a change breaks clients compiled against the released class.
inline bool BreaksClients(const ReleaseOrderChange& change) {
  return change.kind != ReleaseOrderChange::kAppended;
}

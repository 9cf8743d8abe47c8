// The notebook ID: five digits 0 to 8 that prefix the names of a notebook's page files.
//
// A new ID is drawn at random, but never one whose page files already lie in the notebook
// directory: after a number of draws that all hit used IDs the first free ID in order is
// taken, and with none free the draw fails rather than share another notebook's files.
#pragma once

#include <functional>
#include <string>

#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"

inline constexpr int kNotebookIdCount = 59049;  // 9 to the power 5
inline constexpr int kRandomIdDraws = 64;

// The ID of an index 0 .. 59048, read as five base-9 digits: 0 gives "00000".
std::string NotebookIdFromIndex(int index);

// Which IDs have at least one page file in a directory (case ignored, a directory of that name
// being none), from one look at the directory's names: each ID asked costs look-ups in that
// index only, whatever else the directory holds. No ID is used when it cannot be read.
class UsedNotebookIds {
 public:
  explicit UsedNotebookIds(const std::string& directory);
  bool operator()(int index) const;

 private:
  DosResolvedPath directory_;
  bool readable_;
  DosNameSnapshot names_;
};

// Whether the ID of an index 0 .. 59048 is used.
using NotebookIdUsed = std::function<bool(int index)>;

// A source of non-negative pseudo-random numbers.
using NotebookIdRandom = std::function<unsigned()>;

// Draws an ID that is not used; false when every ID is used.
bool DrawFreeNotebookId(const NotebookIdUsed& used, const NotebookIdRandom& random,
                        std::string* id);

// Draws a new ID for a notebook in `directory`; false when the directory holds the page
// files of every possible ID.
bool DrawNotebookId(const std::string& directory, std::string* id);

// The seeded generator of script lines: steps a person could take on the shell (create,
// open every view, close, copy, move, shadow, drag and drop of one or several objects,
// rename on the settings notebook's General page, delete with either answer, menus and their
// items, attributes and folder settings), mostly valid ones picked from what the drive holds
// and the views that are open, and a few invalid ones (a missing path, a protected folder, a
// title no name can hold), now and then a restart of the shell, and pauses in which time
// passes (the only time that passes). The same seed gives the same steps on the same shell.
#pragma once

#include "platform/dos/os2def.h"
#include "tests/shell_random/drive_snapshot.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A line of the script, made when the runner asks for it, so that it can look at the windows
// that the step's earlier lines opened (the page of the General tab, say).
using LineMaker = std::function<std::string()>;

// The end of a line that must give a script error (a missing path, an unknown class): a
// comment, so the runner does not see it.
inline constexpr const char* kMustFailMark = "# must fail";

// A command of this test's own beside the script runner's: the shell ends and starts again on
// the same drive (what it kept on the disk is all that comes back).
inline constexpr const char* kRestartCommand = "restart";

// Another of this test's commands: `wait MS` moves the run's clock on (it stands still
// otherwise), and what comes due meanwhile runs, the shell's gathering of the disk changes
// among it. Time is part of the script, so a script does the same whatever the machine's load.
inline constexpr const char* kWaitCommand = "wait";

// A view the shell has open, as the generator sees it.
struct OpenView {
  std::string path;
  std::string view;  // settings, contents, tree or details: the word of the open command
};

// The word of the open command for a view (OPEN_SETTINGS ...).
const char* ViewWord(ULONG view);

class ScriptGenerator {
 public:
  explicit ScriptGenerator(std::uint64_t seed);

  // The lines of the next step.
  std::vector<LineMaker> next(const DriveSnapshot& disk, const std::vector<OpenView>& views);
  // A line for a modal dialog that the step's own lines left up: it puts the dialog away.
  std::string dialogLine() const;

 private:
  using Lines = std::vector<LineMaker>;

  Lines create();
  Lines fromTemplate();
  Lines open();
  Lines close();
  Lines copyMoveShadow();
  Lines dragDrop();
  Lines rename();
  Lines remove();
  Lines menu();
  Lines choose();
  Lines look();
  Lines settingsPage();
  Lines invalid();
  Lines protectedFolder();
  Lines restart();
  Lines wait();

  std::size_t below(std::size_t n);
  bool percent(int chance);
  template <typename T>
  const T& any(const std::vector<T>& items) {
    return items[below(items.size())];
  }

  std::string title();
  std::string invalidTitle();
  // A path of the drive as a person may write it: mostly as spelled, sometimes in other letter
  // case or with '/', always in the script's quotes.
  std::string spell(const std::string& path);
  std::string missingPath();
  const SnapshotEntry& object();
  const SnapshotEntry& folder();
  const SnapshotEntry* withKind(SnapshotEntry::Kind kind);
  std::vector<const SnapshotEntry*> siblingsOf(const SnapshotEntry& entry);
  int subtreeSize(const SnapshotEntry& entry) const;

  std::mt19937_64 random_;
  const DriveSnapshot* disk_ = nullptr;
  const std::vector<OpenView>* views_ = nullptr;
};

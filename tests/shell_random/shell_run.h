// One run of the shell on a fresh temporary drive C:, driven by script lines through the
// script runner with the window and object commands, on the null driver, in this process.
//
// Before every step (when no modal dialog waits for input) and after the last, the invariants
// (checker.h) are checked. Besides, a line marked kMustFailMark has to give a script error, and
// what a command reports (created, moved, deleted, kept) has to agree with the disk. Beside the
// runner's commands a run takes `restart` (kRestartCommand): the shell ends and starts again on
// the drive, and every object whose record could be kept comes back with its title and class;
// and `wait` (kWaitCommand): the run's clock, held on the null driver, moves on, and what falls
// due meanwhile runs. After the last line the shell shuts down and the disk is checked once
// more.
//
// The first failure, a crash, a SOM error or a hang is reported at once: the run's name, the
// step and script line, a "signature:" line naming the fault (the same for the same fault),
// the tail of the script (all of it is written to the run's script file) and the one command
// that runs it again. The process then ends with status 1, without the shell's shutdown,
// which the broken state could crash.
#pragma once

#include "tests/shell_random/drive_snapshot.h"
#include "tests/shell_random/generator.h"

#include <optional>
#include <string>
#include <vector>

// Where the lines of a run come from.
class LineFeed {
 public:
  virtual ~LineFeed() = default;
  // The next line, or nullopt at the end. modal: a modal dialog waits for it.
  virtual std::optional<std::string> next(const DriveSnapshot& disk,
                                          const std::vector<OpenView>& views, bool modal) = 0;
  // The step of the last line given.
  virtual int step() const = 0;
  // Whether the next line begins a step: the invariants are checked before it.
  virtual bool atStepStart() const = 0;
  // The command line (after the program) that gives the lines up to that step again.
  virtual std::string reproduce(int step) const = 0;
};

struct RunSetup {
  std::string name;        // "seed 1234", "script found/x.script"
  std::string program;     // this program, for the command that runs it again
  std::string scriptFile;  // where the script so far is written when the run fails (or not)
  bool keepScript = false;  // the whole script is written there when the run passes too
};

struct RunSummary {
  std::size_t lines = 0;
  std::size_t scriptErrors = 0;  // lines that gave a clean script error
};

// Runs the feed to its end; returns only when nothing failed.
RunSummary RunShell(LineFeed& feed, const RunSetup& setup);

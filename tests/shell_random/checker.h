// The invariants of the shell, checked once an input's work is done (its deferred saves and
// posted messages ran):
//   - the drive's root, the desktop and its Templates folder exist;
//   - the awake objects form a tree from the root: each is held by its own folder under its
//     name, found by its path, and has its file, directory or link on the disk;
//   - every open view belongs to an awake object and has its window; a folder view shows the
//     awake objects of its folder (a tree view the folders below it, each under its folder)
//     and nothing else, each once, with its title (hidden ones it may leave out);
//   - every object below the desktop has a DOS path (no longer than a DOS path may be);
//   - below the desktop the record files and the directories agree: every directory has a
//     good record with its folder's entry (unless it lies too deep for one), every file and
//     link its entry, no entry lacks its file; an awake object's record names its class and
//     its title;
//   - no shadow (symbolic link) points at nothing or out of the drive.
// The checks only look: they awaken nothing and write nothing.
#pragma once

#include "tests/shell_random/drive_snapshot.h"

#include <optional>
#include <string>

class WpsShell;

struct Violation {
  std::string invariant;  // the same text for every break of one invariant
  std::string detail;     // what broke it
};

// Every invariant, while the shell runs.
std::optional<Violation> CheckRunningShell(WpsShell& shell, const DriveSnapshot& disk);
// The invariants of the disk alone (after the shell ended).
std::optional<Violation> CheckDrive(const DriveSnapshot& disk);

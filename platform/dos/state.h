// The DOS world of the process, shared by every DOS call: the drive map, the current drive,
// the current directory of each drive and the environment. Internal to platform/dos.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct DosDrive {
  std::string root;     // canonical absolute host directory, no trailing slash
  std::string current;  // current directory below the root, "" or "SOM\BIN" (no leading '\')
};

struct DosState {
  std::mutex mutex;
  std::array<std::optional<DosDrive>, 26> drives;  // index 0 is A:
  int currentDrive = 2;                            // C:
  std::vector<std::string> environment;            // "NAME=VALUE", names as first spelled
};

DosState& DosGlobalState();

// What the path resolver needs of the state, copied under the lock so that the host file
// system is never touched while the lock is held.
struct DosDriveView {
  int drive = -1;
  std::string root;
  std::string current;
};

std::optional<DosDriveView> DosViewDrive(int drive);  // drive -1 means the current drive

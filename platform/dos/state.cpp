// The single DOS state of the process and its locked snapshot for the path resolver.
#include "platform/dos/state.h"

DosState& DosGlobalState() {
  static DosState state;
  return state;
}

std::optional<DosDriveView> DosViewDrive(int drive) {
  DosState& state = DosGlobalState();
  std::lock_guard lock(state.mutex);
  if (drive < 0) drive = state.currentDrive;
  if (drive >= 26 || !state.drives[drive]) return std::nullopt;
  return DosDriveView{drive, state.drives[drive]->root, state.drives[drive]->current};
}

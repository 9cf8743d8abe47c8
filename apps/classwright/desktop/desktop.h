// The desktop for people: the shell on the Qt driver, with C:\DESKTOP open in its icon view.
#pragma once

namespace desktop {

// Runs until the person ends it by closing the desktop (or the last window closes), or a
// signal or the desktop session ends it (WpsSessionEnd), then ends the shell cleanly
// (deferred saves done, awake objects made dormant). A desktop that already shows the drive
// is brought to the front instead (desktop_handover.h), and this returns 0. Without a display
// it says so in one line; 0, or 2 on a failure, or 128 and its number after a signal.
int run(int argc, char** argv);

}  // namespace desktop

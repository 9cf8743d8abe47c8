// The desktop for people: the shell on the Qt driver, with C:\DESKTOP open in its icon view.
#pragma once

namespace desktop {

// Runs until the last window closes, then ends the shell cleanly (deferred saves done, awake
// objects made dormant). Without a display it says so in one line; 0, or 2 on a failure.
int run(int argc, char** argv);

}  // namespace desktop

// The program's way to the desktop module (desktop/entries.h): loaded only when a command needs
// a display.
#pragma once

#include <string>

namespace desktop {

// Loads the desktop module and runs the desktop; 2 with one line on stderr when the module
// cannot be loaded.
int runLoaded(int argc, char** argv);

// Loads the desktop module and shows a module's dialog in a window; as runLoaded.
int runDialogLoaded(int argc, char** argv, const std::string& module, const std::string& id,
                    const std::string& procedure);

}  // namespace desktop

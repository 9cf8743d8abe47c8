// The program's use of the Qt driver: whether there is a display, and a module's dialog
// shown in a real window.
#pragma once

#include <string>

namespace qtdriver {

// Whether Qt can open windows here: a display, or a Qt platform chosen in QT_QPA_PLATFORM.
bool displayAvailable();

// Shows a module's dialog template modally with the module's exported procedure (or the
// default one) until a person closes it; 0, or 2 with a one-line error on stderr.
int runDialog(int argc, char** argv, const std::string& module, const std::string& id,
              const std::string& procedure);

}  // namespace qtdriver

// Help libraries. A library is a file of the installation's help directory, named as the
// library ("Lore.HLP", looked up without regard to letter case), in a small subset of IPF
// tagging: each panel starts with a heading ":h1 res=NNNNN." (optionally followed by its
// heading text on the same line), and the lines after it up to the next heading are its
// text. Other tags (lines starting with ':') are left out of the text.
#pragma once

#include "platform/dos/os2def.h"

#include <map>
#include <optional>
#include <string>

class WpsShell;

struct WpsHelpPanel {
  std::string heading;
  std::string text;
};

struct WpsHelpLibrary {
  std::map<ULONG, WpsHelpPanel> panels;
};

// Parses the text of a library.
WpsHelpLibrary WpsParseHelpLibrary(const std::string& source);
// Reads a library from the help directory under the data directory; nothing when there is
// no such file.
std::optional<WpsHelpLibrary> WpsLoadHelpLibrary(const std::string& dataDirectory,
                                                 const std::string& library);
// Shows the panel through the shell's user interface, or reports a help error there (title
// "Help error.") when the library or the panel is missing; FALSE then.
bool WpsShowHelp(WpsShell& shell, ULONG panel, const std::string& library);

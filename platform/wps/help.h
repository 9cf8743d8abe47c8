// Help libraries. A library is a file of the installation's help directory, named as the
// library ("Lore.HLP", looked up without regard to letter case), in a small subset of IPF
// tagging: each panel starts with a heading ":h1 res=NNNNN." (optionally followed by its
// heading text on the same line), and the lines after it up to the next heading are its
// text. Other tags (lines starting with ':') are left out of the text.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/pm/driver.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class WpsShell;
class WPObject;

// The shell's own library: a panel for each of its classes, the keys and the help window.
inline constexpr const char kWpsHelpLibrary[] = "PMWP.HLP";
inline constexpr ULONG kWpsHelpKeys = 30010;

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
// The panel of the shell's library for the object: the panel of its nearest class of the
// shell's (a class of a library that gives no help of its own, a folder, shows the
// folder's). WPObject's wpQueryDefaultHelp gives it.
ULONG WpsObjectHelpPanel(WPObject* object);
// What a wpQueryDefaultHelp gives: the panel into *pHelpPanelId and the library's name into
// HelpLibrary (a buffer of CCHMAXPATH characters); FALSE, with nothing given, for a null
// pointer or a name that does not fit.
BOOL WpsGiveHelp(PULONG pHelpPanelId, PSZ HelpLibrary, ULONG panel, PCSZ library);
// Shows the help that the object's wpQueryDefaultHelp gives through its wpDisplayHelp;
// FALSE when it gives none or it cannot be shown.
bool WpsShowObjectHelp(WPObject* object);
// Every panel of a library of the current shell's help directory, in the order of their
// numbers, for the help window's contents; empty without a shell or library.
std::vector<pm::HelpTopic> WpsHelpContents(const std::string& library);

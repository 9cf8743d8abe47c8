// Help libraries in the IPF subset, and showing their panels.
#include "platform/wps/help.h"

#include "platform/pm/pmdef.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdataf.h"
#include "platform/wps/wpfolder.h"
#include "platform/wps/wpshadow.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The panel of each class of the shell's, the nearest class first.
struct ClassPanel {
  bool (*is)(WPObject*);
  ULONG panel;
};
template <class T>
bool Is(WPObject* object) {
  // True for classes derived from T as well, and false for a null object.
  return dynamic_cast<T*>(object) != nullptr;
}
// The first match wins, so a derived class must stand before its bases: a folder also passes the
// WPObject test, and would get 30001 if that entry came first. A new class goes above the classes
// it derives from.
constexpr ClassPanel kClassPanels[] = {
    {&Is<WPFolder>, 30006},     {&Is<WPDataFile>, 30005}, {&Is<WPFileSystem>, 30004},
    {&Is<WPShadow>, 30003},     {&Is<WPAbstract>, 30002}, {&Is<WPObject>, 30001},
};

// ":h1 res=20026." or ":h1 res=20026.Heading"; the panel id and the heading.
bool ParseHeading(const std::string& line, ULONG* panel, std::string* heading) {
  // The lowered copy serves only to find the tag and its parts. Letters are replaced one for one,
  // so its positions also hold in the original line, from which the heading is cut with its letter
  // case kept.
  std::string lower = line;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower.rfind(":h1", 0) != 0) return false;
  std::size_t res = lower.find("res=");
  std::size_t dot = lower.find('.', 3);
  // A "res=" after the first dot is part of the heading's text and gives no panel id.
  if (res == std::string::npos || dot == std::string::npos || res > dot) return false;
  // In ":h1 res=20026.Heading" res is 4 and dot is 13, so five characters are taken from position
  // 8: "20026".
  std::string digits = line.substr(res + 4, dot - res - 4);
  // With one to nine digits the value is at most 999999999, so std::stoul cannot throw and the
  // result fits 32 bits.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      digits.size() > 9)
    return false;
  *panel = static_cast<ULONG>(std::stoul(digits));
  *heading = line.substr(dot + 1);
  return true;
}

}  // namespace

WpsHelpLibrary WpsParseHelpLibrary(const std::string& source) {
  WpsHelpLibrary library;
  std::istringstream in(source);
  std::string line;
  // Points into library.panels; a std::map leaves its elements in place when others are added, so
  // the pointer stays good. Lines before the first heading find it null and are dropped.
  WpsHelpPanel* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ULONG panel = 0;
    std::string heading;
    if (ParseHeading(line, &panel, &heading)) {
      // A panel number that comes again starts over: the later heading and text replace the
      // earlier ones.
      current = &library.panels[panel];
      current->heading = heading;
      current->text.clear();
      continue;
    }
    // Tags and comments are no text.
    if (current == nullptr || line.rfind(":", 0) == 0 || line.rfind(".*", 0) == 0) continue;
    // The line break goes before a line, and only when there is text already, so blank lines at
    // the start vanish while those between stay: "a", "", "b" becomes "a\n\nb".
    if (!current->text.empty()) current->text += '\n';
    current->text += line;
  }
  // Blank lines before the next heading have left line breaks at the end of the text, which go
  // here.
  for (auto& entry : library.panels) {
    std::string& text = entry.second.text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
  }
  return library;
}

std::optional<WpsHelpLibrary> WpsLoadHelpLibrary(const std::string& dataDirectory,
                                                 const std::string& library) {
  // A library is a plain file name within the help directory, so a name with a separator or a
  // colon gives nothing.
  if (library.empty() || library.find_first_of("/\\:") != std::string::npos ||
      library == "." || library == "..")
    return std::nullopt;
  std::error_code error;
  std::filesystem::path directory = std::filesystem::path(dataDirectory) / "help";
  // With the error code given, a help directory that is missing yields no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.is_regular_file(error)) continue;
    // Host names may differ from the library's in letter case, so the entries are compared one by
    // one; the first match decides, even when it cannot be opened.
    if (!WpsSameName(entry.path().filename().string(), library)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return WpsParseHelpLibrary(text.str());
  }
  return std::nullopt;
}

bool WpsShowHelp(WpsShell& shell, ULONG panel, const std::string& library) {
  std::optional<WpsHelpLibrary> loaded = WpsLoadHelpLibrary(shell.dataDirectory(), library);
  const ULONG style = MB_OK | MB_ERROR | MB_MOVEABLE;
  if (!loaded) {
    shell.ui().messageBox("The help library \"" + library + "\" could not be found.",
                          "Help error.", style);
    return false;
  }
  auto found = loaded->panels.find(panel);
  if (found == loaded->panels.end()) {
    shell.ui().messageBox(
        "The help library \"" + library + "\" has no panel " + std::to_string(panel) + ".",
        "Help error.", style);
    return false;
  }
  shell.ui().helpPanel(panel, library, found->second.heading, found->second.text);
  return true;
}

ULONG WpsObjectHelpPanel(WPObject* object) {
  for (const ClassPanel& entry : kClassPanels)
    if (entry.is(object)) return entry.panel;
  // Reached for a null object, which passes none of the tests; it gets the general panel, 30001.
  return kClassPanels[std::size(kClassPanels) - 1].panel;
}

BOOL WpsGiveHelp(PULONG pHelpPanelId, PSZ HelpLibrary, ULONG panel, PCSZ library) {
  if (pHelpPanelId == nullptr || HelpLibrary == nullptr || library == nullptr) return FALSE;
  std::size_t length = std::strlen(library);
  // The ending zero needs a place too, so the longest name is CCHMAXPATH - 1 characters. The
  // checks come before both writes, which leaves the caller's values untouched on FALSE.
  if (length >= CCHMAXPATH) return FALSE;
  std::memcpy(HelpLibrary, library, length + 1);
  *pHelpPanelId = panel;
  return TRUE;
}

bool WpsShowObjectHelp(WPObject* object) {
  if (object == nullptr) return false;
  ULONG panel = 0;
  char library[CCHMAXPATH] = "";
  if (!object->wpQueryDefaultHelp(&panel, library)) return false;
  return object->wpDisplayHelp(panel, library) != FALSE;
}

std::vector<pm::HelpTopic> WpsHelpContents(const std::string& library) {
  std::vector<pm::HelpTopic> contents;
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr) return contents;
  std::optional<WpsHelpLibrary> loaded = WpsLoadHelpLibrary(shell->dataDirectory(), library);
  if (!loaded) return contents;
  for (const auto& [panel, entry] : loaded->panels)
    contents.push_back(pm::HelpTopic{panel, entry.heading, entry.text});
  return contents;
}

// The help table of the class folders, as data, and its lookup by folder title.
#include "lore/object/helptable.h"

#include <iterator>

namespace {

// The panel numbers are all nonzero, which leaves 0 free as the answer for no match. Lookup goes
// from the top, so if a name appeared twice the earlier row would win.
const LoreHelpEntry kTable[] = {
    {"SOMObject", 20001},       {"SOMClass", 20002},        {"SOMClassMgr", 20003},
    {"WPObject", 20004},        {"WPAbstract", 20005},      {"WPFileSystem", 20006},
    {"WPTransient", 20007},     {"WPClock", 20008},         {"WPCountry", 20009},
    {"WPDisk", 20010},          {"WPKeyboard", 20011},      {"WPMouse", 20012},
    {"WPPalette", 20013},       {"WPColorPalette", 20014},  {"WPFontPalette", 20015},
    {"WPSchemePalette", 20016}, {"WPPrinter", 20017},       {"WPProgram", 20018},
    {"WPShadow", 20019},        {"WPShredder", 20020},      {"WPSound", 20021},
    {"WPSpecialNeeds", 20022},  {"WPSpool", 20023},         {"WPSystem", 20024},
    {"WPDataFile", 20025},      {"WPFolder", 20026},        {"WPDesktop", 20027},
    {"WPDrives", 20028},        {"WPStartup", 20029},       {"WPTemplates", 20030},
    {"WPProgramFile", 20031},   {"JO", 20032},              {"PORT", 20033},
    {"PDR", 20034},             {"QDR", 20035},             {"WPBitmap", 20036},
    {"WPCommandFile", 20037},   {"WPIcon", 20038},          {"WPPointer", 20039},
    {"WPRootFolder", 20040},
};
// Stops the build when a row is added or dropped without this count being changed too.
static_assert(std::size(kTable) == 40);

// Letter case folded in ASCII only, whatever the locale.
bool SameName(PCSZ a, PCSZ b) {
  // Only a to z change; other bytes, such as accented letters, must be identical to match.
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (fold(*a) != fold(*b)) return false;
  // The loop ends once either name runs out, so this holds only if both did: "WPDisk" against
  // "WPDiskX" compares the terminator with 'X' and fails.
  return *a == *b;
}

}  // namespace

std::span<const LoreHelpEntry> LoreHelpTable() { return kTable; }

ULONG LoreHelpPanel(PCSZ title) {
  // A null title counts as no match, since SameName reads through both pointers.
  if (title == nullptr) return 0;
  for (const LoreHelpEntry& entry : kTable)
    if (SameName(entry.className, title)) return entry.panel;
  return 0;
}

/*
 * Keeps the class tree as a constant table whose size and order are checked while compiling, so
 * that the code creating the folders can go through it once from top to bottom.
 */
#include "lineage/object/treetable.h"

#include <string_view>

namespace {

constexpr ClassTreeEntry kTree[] = {
    {"SOMObject", nullptr},
    {"SOMClass", "SOMObject"},
    {"SOMClassMgr", "SOMObject"},
    {"WPObject", "SOMObject"},
    {"WPAbstract", "WPObject"},
    {"WPFileSystem", "WPObject"},
    {"WPTransient", "WPObject"},
    {"WPClock", "WPAbstract"},
    {"WPCountry", "WPAbstract"},
    {"WPDisk", "WPAbstract"},
    {"WPKeyboard", "WPAbstract"},
    {"WPMouse", "WPAbstract"},
    {"WPPalette", "WPAbstract"},
    {"WPColorPalette", "WPPalette"},
    {"WPFontPalette", "WPPalette"},
    {"WPSchemePalette", "WPPalette"},
    {"WPPrinter", "WPAbstract"},
    {"WPProgram", "WPAbstract"},
    {"WPShadow", "WPAbstract"},
    {"WPShredder", "WPAbstract"},
    {"WPSound", "WPAbstract"},
    {"WPSpecialNeeds", "WPAbstract"},
    {"WPSpool", "WPAbstract"},
    {"WPSystem", "WPAbstract"},
    {"WPDataFile", "WPFileSystem"},
    {"WPBitmap", "WPDataFile"},
    {"WPIcon", "WPDataFile"},
    {"WPPointer", "WPDataFile"},
    {"WPFolder", "WPFileSystem"},
    {"WPDesktop", "WPFolder"},
    {"WPDrives", "WPFolder"},
    {"WPStartup", "WPFolder"},
    {"WPTemplates", "WPFolder"},
    {"WPRootFolder", "WPFolder"},
    {"WPProgramFile", "WPFileSystem"},
    {"WPCommandFile", "WPProgramFile"},
    {"JO", "WPTransient"},
    {"PORT", "WPTransient"},
    {"PDR", "WPTransient"},
    {"QDR", "WPTransient"},
};
// A row added to or taken from the table needs kClassTreeFolders changed with it.
static_assert(std::size(kTree) == kClassTreeFolders);

// The build passes each folder on as the holder of the later ones: a holder must come first.
constexpr bool HoldersComeFirst() {
  // Row 0 has to be the one row without a holder; each later row needs its holder's title in some
  // row above it. WPColorPalette passes because WPPalette stands directly before it; with the two
  // swapped, earlier stays false and the build fails.
  for (std::size_t i = 0; i < std::size(kTree); ++i) {
    if (kTree[i].holder == nullptr) {
      if (i != 0) return false;
      continue;
    }
    bool earlier = false;
    for (std::size_t j = 0; j < i; ++j)
      earlier = earlier || std::string_view(kTree[j].title) == kTree[i].holder;
    if (!earlier) return false;
  }
  return true;
}
static_assert(HoldersComeFirst());

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const ClassTreeEntry> ClassTreeEntries() { return kTree; }

/*
 * Gives the tests a flat table of the folder hierarchy, one row per class folder, from which a
 * path is found by following holders upward until a null one.
 */
#include "tests/lineage/expected_tree.h"

// Titles must be unique and each holder must match an earlier title exactly, or a path search
// stops short. Order matters too: the deep tree test takes the first seven rows as the folders
// made before WPClock, the eighth, fails.
const std::vector<ExpectedFolder> kExpectedTree = {
    {"SOMObject", nullptr},         {"SOMClass", "SOMObject"},
    {"SOMClassMgr", "SOMObject"},   {"WPObject", "SOMObject"},
    {"WPAbstract", "WPObject"},     {"WPFileSystem", "WPObject"},
    {"WPTransient", "WPObject"},    {"WPClock", "WPAbstract"},
    {"WPCountry", "WPAbstract"},    {"WPDisk", "WPAbstract"},
    {"WPKeyboard", "WPAbstract"},   {"WPMouse", "WPAbstract"},
    {"WPPalette", "WPAbstract"},    {"WPColorPalette", "WPPalette"},
    {"WPFontPalette", "WPPalette"}, {"WPSchemePalette", "WPPalette"},
    {"WPPrinter", "WPAbstract"},    {"WPProgram", "WPAbstract"},
    {"WPShadow", "WPAbstract"},     {"WPShredder", "WPAbstract"},
    {"WPSound", "WPAbstract"},      {"WPSpecialNeeds", "WPAbstract"},
    {"WPSpool", "WPAbstract"},      {"WPSystem", "WPAbstract"},
    {"WPDataFile", "WPFileSystem"}, {"WPBitmap", "WPDataFile"},
    {"WPIcon", "WPDataFile"},       {"WPPointer", "WPDataFile"},
    {"WPFolder", "WPFileSystem"},   {"WPDesktop", "WPFolder"},
    {"WPDrives", "WPFolder"},       {"WPStartup", "WPFolder"},
    {"WPTemplates", "WPFolder"},    {"WPRootFolder", "WPFolder"},
    {"WPProgramFile", "WPFileSystem"}, {"WPCommandFile", "WPProgramFile"},
    {"JO", "WPTransient"},          {"PORT", "WPTransient"},
    {"PDR", "WPTransient"},         {"QDR", "WPTransient"},
};

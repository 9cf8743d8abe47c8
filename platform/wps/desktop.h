// The desktop of drive C: and what a new drive gets on its first start:
//   C:\DESKTOP            the shell's root folder, with its Templates folder and, when the
//                         class list names ClassTree, a Class Tree ready to open
//   C:\OS2\CLASSES.LST    the class list, one "CLASSNAME MODULENAME" a line
//   C:\SOM                the system classes' method lists and include table, copied from
//                         the installation's SOM directory; every start puts back those
//                         that are missing or empty
//   C:\CONFIG.SYS         "SET PATH=C:\SOM;C:\OS2"
// A later start keeps what is there; only what is missing is made.
#pragma once

#include <string>
#include <utility>
#include <vector>

class WpsShell;
class WPObject;

inline constexpr const char* kWpsDesktopPath = "C:\\DESKTOP";
inline constexpr const char* kWpsTemplatesPath = "C:\\DESKTOP\\Templates";
inline constexpr const char* kWpsClassListPath = "C:\\OS2\\CLASSES.LST";

// Whether the object is one of the folders the shell stands on: a drive's root folder, the
// desktop or its Templates folder. The shell never deletes, moves or renames them.
bool WpsIsShellFolder(WPObject* object);

// The classes that a new class list names, with their modules.
const std::vector<std::pair<std::string, std::string>>& WpsDefaultClassList();

// Makes what drive C: misses; false, with the reason, when C: is not mapped or the disk
// refuses.
bool WpsLayOutDrive(const std::string& dataDirectory, std::string* problem);

// Reads C:\OS2\CLASSES.LST into the class manager's class list (lines that are not two
// words are passed over).
void WpsLoadClassList();
std::vector<std::pair<std::string, std::string>> WpsReadClassList();

// Puts one template of every class of the class list that allows templates into the
// Templates folder, unless the folder already holds one of that class. A class that cannot
// be loaded is reported once and passed over. On the start that made the desktop, the desktop
// also gets its objects (a Class Tree).
void WpsFillTemplates(WpsShell& shell);

// The layout of a new drive, the class list and the Templates folder.
#include "platform/wps/desktop.h"

#include "platform/dos/dos.h"
#include "platform/som/module.h"
#include "platform/som/module_file.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/names.h"
#include "platform/wps/record.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"
#include "platform/wps/views.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What a new desktop gets on the first start, made by class name when the class list names
// the class and its module can be loaded; a null title takes the class's own title.
struct DesktopObject {
  const char* className;
  const char* title;
};
const DesktopObject kNewDesktopObjects[] = {{"ClassTree", nullptr}};

// Set by the layout when it makes the desktop, so that the start after it puts the new
// desktop's objects in place once.
bool desktopIsNew = false;

bool WriteTextFile(const std::string& path, const std::string& text) {
  DosReplaceFile file;
  if (file.open(path.c_str(), DosMode::Text) != NO_ERROR) return false;
  if (file.file().puts(text.c_str()) != 0) return false;
  return file.commit() == NO_ERROR;
}

bool MakeDirectory(const std::string& path) {
  return DosPathExists(path.c_str()) || DosCreateDir(path.c_str(), nullptr) == NO_ERROR;
}

// A folder with its record, so that its class is known from the start.
bool MakeFolder(const std::string& path) {
  if (DosPathExists(path.c_str())) return true;
  if (DosCreateDir(path.c_str(), nullptr) != NO_ERROR) return false;
  WpsRecordFile records;
  records.folder = WpsObjectRecord{"WPFolder", 0, std::nullopt, {}};
  return WpsWriteRecordFile(path, records) == NO_ERROR;
}

// Whether a file of the installation is to be put (back) in place: it is missing or empty. A
// file that holds anything else is the user's. The file under its own name in the directory
// open as `directory` answers at once (one lstat, the common case at every start); anything
// else (a name in another case, a link, an empty file) is looked at through its DOS path.
bool NeedsInstalling(int directory, const std::string& name, const std::string& path) {
  struct stat info;
  if (directory >= 0 && ::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(info.st_mode) && info.st_size > 0)
    return false;
  FILESTATUS3 status{};
  return DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status) != NO_ERROR ||
         status.cbFile == 0;
}

// Writes a copy of a host file through the atomic replace, so that a kill or a full disk
// never leaves a part of it.
bool InstallFile(const fs::path& source, const std::string& target) {
  std::ifstream in(source, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  DosReplaceFile file;
  if (file.open(target.c_str(), DosMode::Binary) != NO_ERROR) return false;
  if (file.file().write(bytes.data(), bytes.size()) != bytes.size()) return false;
  return file.commit() == NO_ERROR;
}

// Puts the installation's SOM files that C:\SOM misses (or holds empty) in place.
bool InstallSomData(const std::string& dataDirectory) {
  if (!MakeDirectory("C:\\SOM")) return false;
  std::string hostDirectory;
  int directory = DosPathToHost("C:\\SOM", &hostDirectory) == NO_ERROR
                      ? ::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                      : -1;
  bool installed = true;
  std::string source = (fs::path(dataDirectory) / "SOM").string();
  for (const WpsHostEntry& entry : WpsHostEntries(source)) {
    if (entry.isDirectory) continue;
    struct stat linked;  // a link in the installation counts as the file it leads to
    if (entry.isLink &&
        (::stat((source + "/" + entry.name).c_str(), &linked) != 0 || !S_ISREG(linked.st_mode)))
      continue;
    std::string target = "C:\\SOM\\" + entry.name;
    if (NeedsInstalling(directory, entry.name, target) &&
        !InstallFile(source + "/" + entry.name, target)) {
      installed = false;
      break;
    }
  }
  if (directory >= 0) ::close(directory);
  return installed;
}

char kFolderClass[] = "WPFolder";

// What a module file is on the disk now ("SIZE MTIME INODE"); empty for a module that is no
// file (the shell's own) or that cannot be found.
std::string ModuleFileIdentity(const std::string& module) {
  if (module == kWpsShellModule) return std::string();
  struct stat info;
  if (som_modules::findModuleFile(DosQueryModuleDirectory(), module.c_str(), &info).empty())
    return std::string();
  WpsFileIdentity identity = WpsIdentityOf(info);
  return std::to_string(identity.size) + " " + std::to_string(identity.modifiedNs) + " " +
         std::to_string(identity.inode);
}

// The classes that the Templates folder remembers as taking no template: class -> identity.
std::map<std::string, std::string> ClassesWithoutTemplates(WPFolder* templates) {
  std::map<std::string, std::string> classes;
  for (const std::string& line : WpsSavedLines(templates, WPS_KEY_NOTEMPLATECLASSES)) {
    std::size_t cut = line.find(' ');
    if (cut != std::string::npos && cut > 0) classes[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return classes;
}

void RememberClassesWithoutTemplates(WpsShell& shell, WPFolder* templates,
                                     const std::map<std::string, std::string>& classes) {
  std::string text;
  for (const auto& [className, identity] : classes) text += className + " " + identity + "\n";
  templates->wpSaveString(kFolderClass, WPS_KEY_NOTEMPLATECLASSES, text.data());
  shell.saveNow(templates);
}

bool InClassList(const std::string& className) {
  for (const auto& entry : SOMClassMgrObject->somGetClassModules())
    if (entry.first == className) return true;
  return false;
}

// The objects of a new desktop; a class that cannot be loaded is passed over, as it is for
// the templates.
void PlaceNewDesktopObjects(WpsShell& shell) {
  WPFolder* desktop = shell.desktop();
  if (desktop == nullptr) return;
  for (const DesktopObject& object : kNewDesktopObjects) {
    if (!InClassList(object.className)) continue;
    auto* cls = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString(object.className), 0, 0));
    if (cls == nullptr) continue;
    std::string title = object.title != nullptr ? object.title : "";
    cls->wpclsNew(title.data(), nullptr, desktop, FALSE);
  }
}

}  // namespace

bool WpsIsShellFolder(WPObject* object) {
  WPFolder* folder = object->wpQueryFolder();
  if (folder == nullptr) return true;  // a drive's root folder
  // The desktop lies right below C:\, its Templates folder one level further down.
  WPFolder* above = folder->wpQueryFolder();
  if (above == nullptr) return WpsSameName(object->realPath(), kWpsDesktopPath);
  if (above->wpQueryFolder() != nullptr) return false;
  return WpsSameName(object->realPath(), kWpsTemplatesPath);
}

const std::vector<std::pair<std::string, std::string>>& WpsDefaultClassList() {
  static const std::vector<std::pair<std::string, std::string>> list{
      {"ClassNotebook", "Quillery"}, {"ClassTree", "Lineage"}, {"Lorebook", "Lore"}};
  return list;
}

bool WpsLayOutDrive(const std::string& dataDirectory, std::string* problem) {
  if (DosDriveRoot('C').empty()) {
    *problem = "Drive C: is not mapped; the shell has no desktop.";
    return false;
  }
  auto fail = [&](const std::string& what) {
    *problem = "The shell could not make " + what + " on drive C:.";
    return false;
  };
  if (!MakeDirectory("C:\\OS2")) return fail("C:\\OS2");
  if (!InstallSomData(dataDirectory)) return fail("C:\\SOM");
  if (!DosPathExists("C:\\CONFIG.SYS")) {
    if (!WriteTextFile("C:\\CONFIG.SYS", "SET PATH=C:\\SOM;C:\\OS2\n"))
      return fail("C:\\CONFIG.SYS");
    DosLoadEnvironment();
  }
  if (!DosPathExists(kWpsClassListPath)) {
    std::string text;
    for (const auto& [className, module] : WpsDefaultClassList())
      text += className + " " + module + "\n";
    if (!WriteTextFile(kWpsClassListPath, text)) return fail(kWpsClassListPath);
  }
  desktopIsNew = !DosPathExists(kWpsDesktopPath);
  if (!MakeFolder(kWpsDesktopPath)) return fail(kWpsDesktopPath);
  if (!MakeFolder(kWpsTemplatesPath)) return fail(kWpsTemplatesPath);
  return true;
}

std::vector<std::pair<std::string, std::string>> WpsReadClassList() {
  std::vector<std::pair<std::string, std::string>> list;
  DosFile file;
  if (file.open(kWpsClassListPath, DosAccess::Read, DosMode::Text) != NO_ERROR) return list;
  char line[512];
  while (file.gets(line, sizeof line) != nullptr) {
    std::istringstream words(line);
    std::string className, module, extra;
    if (words >> className >> module && !(words >> extra)) list.emplace_back(className, module);
  }
  return list;
}

void WpsLoadClassList() {
  for (const auto& [className, module] : WpsReadClassList())
    SOMClassMgrObject->somSetClassModule(somIdFromString(className.c_str()), module.c_str());
}

void WpsFillTemplates(WpsShell& shell) {
  WPFolder* templates = shell.templatesFolder();
  if (templates == nullptr) return;
  // Which classes have a template is read from the records, so that a start loads the
  // module of no class whose template is there already.
  std::vector<std::string> present;
  for (const WpsObjectRecord& record : shell.storedRecords(templates))
    if (record.style & OBJSTYLE_TEMPLATE) present.push_back(record.className);

  // The shell's own classes first, then those of the class list.
  std::vector<std::pair<std::string, std::string>> classes;
  for (const auto& entry : SOMClassMgrObject->somGetClassModules())
    if (entry.second == kWpsShellModule) classes.push_back(entry);
  for (const auto& entry : SOMClassMgrObject->somGetClassModules())
    if (entry.second != kWpsShellModule) classes.push_back(entry);

  // A class known to take no template is not loaded again while its module file is the same.
  std::map<std::string, std::string> remembered = ClassesWithoutTemplates(templates);
  std::map<std::string, std::string> withoutTemplates;
  std::map<std::string, std::string> identities;  // of the module files, by module
  for (const auto& [className, module] : classes) {
    if (className.rfind("M_", 0) == 0) continue;  // metaclasses make no objects
    bool have = false;
    for (const std::string& name : present) have = have || name == className;
    if (have) continue;
    auto [entry, fresh] = identities.try_emplace(module);
    if (fresh) entry->second = ModuleFileIdentity(module);
    const std::string& identity = entry->second;
    if (auto known = remembered.find(className);
        !identity.empty() && known != remembered.end() && known->second == identity) {
      withoutTemplates[className] = identity;
      continue;
    }
    SOMClass* found = SOMClassMgrObject->somFindClass(somIdFromString(className.c_str()), 0, 0);
    // A class whose module cannot be loaded has no template; it is reported when one of
    // its objects is met, not at every start.
    auto* cls = dynamic_cast<M_WPObject*>(found);
    if (cls == nullptr) continue;
    if (cls->wpclsQueryStyle() & CLSSTYLE_NEVERTEMPLATE) {
      if (!identity.empty()) withoutTemplates[className] = identity;
      continue;
    }
    static char setup[] = "TEMPLATE=YES";
    cls->wpclsNew(nullptr, setup, templates, FALSE);
  }
  if (withoutTemplates != remembered)
    RememberClassesWithoutTemplates(shell, templates, withoutTemplates);
  // The first start after the layout made the desktop also gives it its objects.
  if (desktopIsNew) {
    desktopIsNew = false;
    PlaceNewDesktopObjects(shell);
  }
}

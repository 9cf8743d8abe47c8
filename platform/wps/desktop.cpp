// The layout of a new drive, the class list and the Templates folder.
#include "platform/wps/desktop.h"

#include "platform/dos/dos.h"
#include "platform/wps/names.h"
#include "platform/wps/record.h"
#include "platform/wps/shell.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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

// Copies the installation's SOM files into C:\SOM (made here, so it was missing).
bool InstallSomData(const std::string& dataDirectory) {
  if (DosCreateDir("C:\\SOM", nullptr) != NO_ERROR) return false;
  std::string target;
  if (DosPathToHost("C:\\SOM", &target) != NO_ERROR) return false;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(dataDirectory) / "SOM", error)) {
    if (!entry.is_regular_file(error)) continue;
    fs::copy_file(entry.path(), fs::path(target) / entry.path().filename(),
                  fs::copy_options::skip_existing, error);
    if (error) return false;
  }
  return true;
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
  if (!DosPathExists("C:\\SOM") && !InstallSomData(dataDirectory)) return fail("C:\\SOM");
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
  std::vector<std::string> present;
  for (WPObject* object : shell.contents(templates, true))
    if (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) present.push_back(object->somGetClassName());

  // The shell's own classes first, then those of the class list.
  std::vector<std::pair<std::string, std::string>> classes;
  for (const auto& entry : SOMClassMgrObject->somGetClassModules())
    if (entry.second == "PMWP") classes.push_back(entry);
  for (const auto& entry : SOMClassMgrObject->somGetClassModules())
    if (entry.second != "PMWP") classes.push_back(entry);

  for (const auto& [className, module] : classes) {
    if (className.rfind("M_", 0) == 0) continue;  // metaclasses make no objects
    SOMClass* found = SOMClassMgrObject->somFindClass(somIdFromString(className.c_str()), 0, 0);
    // A class whose module cannot be loaded has no template; it is reported when one of
    // its objects is met, not at every start.
    auto* cls = dynamic_cast<M_WPObject*>(found);
    if (cls == nullptr) continue;
    if (cls->wpclsQueryStyle() & CLSSTYLE_NEVERTEMPLATE) continue;
    bool have = false;
    for (const std::string& name : present) have = have || name == className;
    if (have) continue;
    static char setup[] = "TEMPLATE=YES";
    cls->wpclsNew(nullptr, setup, templates, FALSE);
  }
}

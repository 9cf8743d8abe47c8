// Renames that a person asks for, and the reasons of a refusal.
#include "platform/wps/rename.h"

#include "platform/dos/dos.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"

std::string WpsRenameRefusal(WPObject* object, const std::string& title) {
  std::string quoted = "\"" + std::string(object->wpQueryTitle()) + "\"";
  if (object->wpQueryStyle() & OBJSTYLE_NORENAME) return quoted + " cannot be renamed.";
  if (std::string problem = WpsTitleProblem(title); !problem.empty()) return problem;
  // Another name of the folder that the title's name is, whatever its letter case.
  if (WPFolder* folder = object->wpQueryFolder()) {
    std::string path = WpsJoinPath(folder->realPath(), WpsNameFromTitle(title));
    FILESTATUS3 info{};
    if (!WpsSameName(WpsNameFromTitle(title), object->diskName()) &&
        DosQueryPathInfo(path.c_str(), FIL_STANDARD, &info, sizeof info) == NO_ERROR)
      return "An object named \"" + title + "\" already exists in this folder.";
  }
  return quoted + " cannot be renamed to \"" + title + "\".";
}

bool WpsRenameAsked(WPObject* object, const std::string& title) {
  if (title == object->wpQueryTitle()) return true;
  std::string taken = title;
  if (object->wpSetTitle(taken.data())) return true;
  if (WpsShell* shell = WpsShell::current())
    shell->ui().messageBox(WpsRenameRefusal(object, title), "Rename",
                           MB_OK | MB_ERROR | MB_MOVEABLE);
  return false;
}

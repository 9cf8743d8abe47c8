// The icon that an object's records show: its class's icon, changed for what the object is
// (a program file, a shadow, a template).
#include "platform/pm/pmwin.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpdataf.h"
#include "platform/wps/wpshadow.h"

#include <algorithm>
#include <cctype>

namespace {

// Whether the object's name ends in the extension of a program the command processor runs.
bool IsProgramFile(WPObject* object) {
  std::string path = object->realPath();
  std::size_t dot = path.find_last_of(".\\");
  if (dot == std::string::npos || path[dot] != '.') return false;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == "EXE" || extension == "COM" || extension == "CMD" || extension == "BAT";
}

}  // namespace

HPOINTER WpsShell::objectIcon(WPObject* object) {
  HPOINTER icon = classIcon(object);
  if (auto* shadow = dynamic_cast<WPShadow*>(object)) {
    // A shadow looks like its object, marked; a shadow whose object is gone keeps its own.
    WPObject* target = shadow->wpQueryShadowedObject(FALSE);
    if (target != nullptr && dynamic_cast<WPShadow*>(target) == nullptr)
      icon = markedIcon(objectIcon(target), WPS_ICON_SHADOWMARK);
  } else if (dynamic_cast<WPDataFile*>(object) != nullptr && icon != 0 &&
             icon == shellIcon(WPS_ICON_DATAFILE) && IsProgramFile(object)) {
    // Only a data file that shows the plain data file icon: a class's own icon stays.
    icon = shellIcon(WPS_ICON_PROGRAM);
  }
  if (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) icon = markedIcon(icon, WPS_ICON_TEMPLATEMARK);
  return icon;
}

HPOINTER WpsShell::shellIcon(ULONG resid) {
  HMODULE shellModule = 0;
  if (DosQueryModuleHandle(kWpsShellModule, &shellModule) != NO_ERROR) return 0;
  auto key = std::make_pair(shellModule, resid);
  auto found = icons_.find(key);
  if (found == icons_.end())
    found = icons_.emplace(key, WinLoadPointer(HWND_DESKTOP, shellModule, resid)).first;
  return found->second;
}

HPOINTER WpsShell::markedIcon(HPOINTER icon, ULONG mark) {
  if (icon == 0) return 0;
  auto key = std::make_pair(icon, mark);
  auto found = markedIcons_.find(key);
  if (found == markedIcons_.end()) {
    HPOINTER marked = PmOverlayPointer(icon, shellIcon(mark));
    found = markedIcons_.emplace(key, marked != 0 ? marked : icon).first;
  }
  return found->second;
}

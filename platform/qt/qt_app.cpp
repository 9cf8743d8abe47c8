/*
 * Runs one dialog of a module from start to finish: checks the display and the id, sets up Qt and
 * the driver, loads the module, looks up the procedure and hands over to WinDlgBox. A failure on
 * the way goes through fail, which gives the result 2.
 */
#include "platform/qt/qt_app.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "platform/som/module.h"

#include <QApplication>

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace qtdriver {
namespace {

int fail(const std::string& message) {
  std::cerr << "classwright: " << message << std::endl;
  return 2;
}

}  // namespace

bool displayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int runDialog(int argc, char** argv, const std::string& module, const std::string& id,
              const std::string& procedure) {
  if (!displayAvailable())
    return fail("no display to show the dialog on; use --driver null with a script");
  // strtol sets errno on overflow but does not clear it otherwise.
  errno = 0;
  char* end = nullptr;
  long dialogId = std::strtol(id.c_str(), &end, 10);
  // The whole text must be a number from 0 to 65535: "12x" stops at the x, and an empty id needs
  // its own test because end then points at the terminator.
  if (id.empty() || *end != '\0' || errno == ERANGE || dialogId < 0 || dialogId > 0xffff)
    return fail("not a dialog id: \"" + id + "\"");
  // Made before the driver and so destroyed after it: the driver's widgets go while Qt still runs.
  QApplication app(argc, argv);
  QtDriver driver;
  char failName[CCHMAXPATH] = "";
  HMODULE hmod = 0;
  if (DosLoadModule(failName, sizeof failName, module.c_str(), &hmod) != NO_ERROR)
    return fail("cannot load module \"" + module + "\"");
  PFNWP dialogProc = nullptr;
  if (!procedure.empty()) {
    PVOID address = nullptr;
    if (DosQueryProcAddr(hmod, 0, procedure.c_str(), &address) != NO_ERROR)
      return fail("module \"" + module + "\" exports no \"" + procedure + "\"");
    dialogProc = reinterpret_cast<PFNWP>(address);
  }
  ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, dialogProc, hmod,
                           static_cast<ULONG>(dialogId), nullptr);
  if (result == DID_ERROR) return fail("module \"" + module + "\" has no dialog " + id);
  return 0;
}

}  // namespace qtdriver

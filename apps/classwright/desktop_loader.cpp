/*
 * Reaches the desktop through a module that is loaded at run time by name. Both functions get
 * their entry's address from Entry, cast it to the type that entries.h declares, and pass on the
 * call; without an address they return 2.
 */
#include "apps/classwright/desktop_loader.h"

#include "apps/classwright/desktop/entries.h"
#include "platform/som/module.h"

#include <iostream>

namespace desktop {
namespace {

// The entry of the desktop module, or null after a line that says why there is none.
void* Entry(const char* name) {
  char failName[CCHMAXPATH] = {};
  HMODULE module = NULLHANDLE;
  APIRET rc = DosLoadModule(failName, sizeof failName, DESKTOP_MODULE_NAME, &module);
  if (rc != NO_ERROR) {
    // The name that the load filled in is shown when there is one, else the code: with an empty
    // failName and rc 2 the line ends in "(error 2)".
    std::cerr << "classwright: the desktop module cannot be loaded from "
              << DosQueryModuleDirectory() << " (" << (failName[0] ? failName : "error ")
              << (failName[0] ? "" : std::to_string(rc)) << ")" << std::endl;
    return nullptr;
  }
  void* entry = nullptr;
  if (DosQueryProcAddr(module, 0, name, &entry) != NO_ERROR) {
    std::cerr << "classwright: the desktop module has no entry " << name << std::endl;
    return nullptr;
  }
  return entry;
}

}  // namespace

int runLoaded(int argc, char** argv) {
  auto run = reinterpret_cast<DesktopRunFn>(Entry(DESKTOP_RUN_ENTRY));
  return run ? run(argc, argv) : 2;
}

int runDialogLoaded(int argc, char** argv, const std::string& module, const std::string& id,
                    const std::string& procedure) {
  auto run = reinterpret_cast<DesktopDialogFn>(Entry(DESKTOP_DIALOG_ENTRY));
  return run ? run(argc, argv, module.c_str(), id.c_str(), procedure.c_str()) : 2;
}

}  // namespace desktop

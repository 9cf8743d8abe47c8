// The desktop module's definition: its two entries, by name.
#include "apps/classwright/desktop/desktop.h"
#include "apps/classwright/desktop/entries.h"
#include "platform/qt/qt_app.h"
#include "platform/som/module.h"

namespace {

extern "C" int RunDesktop(int argc, char** argv) { return desktop::run(argc, argv); }

extern "C" int RunDialog(int argc, char** argv, const char* module, const char* id,
                         const char* procedure) {
  return qtdriver::runDialog(argc, argv, module, id, procedure);
}

// The addresses travel as void* and the loader casts them back to DesktopRunFn and
// DesktopDialogFn, so the compiler cannot check the match: a signature changed here must be
// changed in entries.h too.
const ModuleExport kExports[] = {
    {1, DESKTOP_RUN_ENTRY, reinterpret_cast<void*>(&RunDesktop)},
    {2, DESKTOP_DIALOG_ENTRY, reinterpret_cast<void*>(&RunDialog)},
};

// The count follows from the array, so a new entry needs only its row.
const ModuleDefinition kDefinition = {
    DESKTOP_MODULE_NAME, "Classwright desktop: the shell on the Qt driver", kExports,
    sizeof kExports / sizeof kExports[0], nullptr, 0};

}  // namespace

CLASSWRIGHT_MODULE(kDefinition)

// The entries of the desktop module, which holds everything of the program that needs Qt: the
// program loads it by name only for the desktop and for a dialog shown in a window, so that
// its headless commands (run, cmd, compile) start without loading Qt at all.
#pragma once

#define DESKTOP_MODULE_NAME "ClasswrightDesktop"

// Runs the desktop (desktop::run).
#define DESKTOP_RUN_ENTRY "ClasswrightRunDesktop"
extern "C" typedef int (*DesktopRunFn)(int argc, char** argv);

// Shows a module's dialog in a window (qtdriver::runDialog); an empty procedure is none.
#define DESKTOP_DIALOG_ENTRY "ClasswrightRunDialog"
extern "C" typedef int (*DesktopDialogFn)(int argc, char** argv, const char* module,
                                          const char* id, const char* procedure);

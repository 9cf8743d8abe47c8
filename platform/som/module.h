// Modules: the loadable libraries of the system and the platform's own built-in ones.
//
// A module is a shared object named after it (module Quillery is libQuillery.so) in the
// modules directory: the installation's (the program's own directory in the build tree), or
// CLASSWRIGHT_MODULES when set. It is loaded once by name. Its exports are found by name or by
// ordinal through the table that the module itself declares, as a module definition file does
// on OS/2; nothing else of the shared object is visible. A module also carries its description
// text and its resource tables (dialog templates, menu templates, icons, strings), looked up by
// module handle, type and id.
//
// Each loadable module defines its table with CLASSWRIGHT_MODULE(definition). The platform
// layers that are linked into the program register theirs with DosRegisterModule.
#pragma once

#include "platform/dos/os2def.h"

// Resource types (their OS/2 values).
#define RT_POINTER 1  // icons and pointers
#define RT_BITMAP 2
#define RT_MENU 3
#define RT_DIALOG 4
#define RT_STRING 5

// A resource or module id that is not known.
#define ERROR_RESOURCE_NOT_FOUND 5003

struct ModuleExport {
  ULONG ordinal;
  const char* name;
  void* address;
};

struct ModuleResource {
  ULONG type;
  ULONG id;
  const void* data;  // the layer that owns the type knows its structure
};

struct ModuleDefinition {
  const char* name;
  const char* description;
  const ModuleExport* exports;
  ULONG exportCount;
  const ModuleResource* resources;
  ULONG resourceCount;
};

#define CLASSWRIGHT_MODULE_SYMBOL "ClasswrightModuleDefinition"
extern "C" typedef const ModuleDefinition* (*ClasswrightModuleDefinitionFn)();
#define CLASSWRIGHT_MODULE(definition)                                                   \
  extern "C" __attribute__((visibility("default"))) const ModuleDefinition*              \
  ClasswrightModuleDefinition() {                                                        \
    return &(definition);                                                                \
  }

// Module names are compared without regard to ASCII letter case, as on OS/2; a name is a
// plain name, never a path: "", names with "/", "\", ":" or ".." give ERROR_INVALID_NAME.
// Handles are never 0; a handle that no module has gives ERROR_INVALID_HANDLE.

// Loads the module of that name (once) and gives its handle: a registered built-in module, or
// lib<Name>.so from the modules directory (looked up without regard to letter case), opened
// with its platform symbols resolved against the program. Errors: ERROR_MOD_NOT_FOUND (no
// such file), ERROR_PROC_NOT_FOUND (a symbol the module needs is missing from the program;
// failName gets the symbol), ERROR_BAD_EXE_FORMAT (not a module: no definition, or one
// naming another module). On failure the name of what could not be found is copied into
// failName (at most cbName bytes with its zero); on success failName is untouched.
APIRET DosLoadModule(PSZ failName, ULONG cbName, PCSZ moduleName, PHMODULE phmod);
// The handle of a module that is loaded or registered; ERROR_MOD_NOT_FOUND otherwise.
APIRET DosQueryModuleHandle(PCSZ moduleName, PHMODULE phmod);
// The module's name as its definition spells it; ERROR_BUFFER_OVERFLOW when it does not fit.
APIRET DosQueryModuleName(HMODULE hmod, ULONG cbName, PSZ name);
// An export by ordinal (ERROR_INVALID_ORDINAL when the table has none), or by name when the
// ordinal is 0 (ERROR_PROC_NOT_FOUND); only the module's export table is searched.
APIRET DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ procName, PVOID* ppfn);
// A resource by type and id; ERROR_RESOURCE_NOT_FOUND when the module has none.
APIRET DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, const void** ppb);
// The module's description text, or null for an unknown handle.
PCSZ DosQueryModuleDescription(HMODULE hmod);
// Registers a module that is linked into the program; gives its handle, or NULLHANDLE for a
// malformed definition. A second registration of the same name gives the handle of the first.
// A built-in module's classes name it in the class list (SOMClassMgr::somSetClassModule), so
// that somFindClass can call its "<ClassName>NewClass" export and somLocateClassFile finds it.
HMODULE DosRegisterModule(const ModuleDefinition* definition);
// The directory searched for modules (a host path): CLASSWRIGHT_MODULES when set, else the
// installation's modules directory (DosQueryInstalledModuleDirectory); read once, at the
// first use.
const char* DosQueryModuleDirectory();

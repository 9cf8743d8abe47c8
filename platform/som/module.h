// Modules: the loadable libraries of the system and the platform's own built-in ones.
//
// A module is a shared object named after it (module Quillery is libQuillery.so) in the
// modules directory: the program's own directory, or CLASSWRIGHT_MODULES when set. It is
// loaded once by name. Its exports are found by name or by ordinal through the table that the
// module itself declares, as a module definition file does on OS/2; nothing else of the shared
// object is visible. A module also carries its description text and its resource tables
// (dialog templates, menu templates, icons, strings), looked up by module handle, type and id.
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

// Loads the module of that name (once) and gives its handle. On failure the name of what
// could not be found is copied into failName (at most cbName bytes with its zero).
APIRET DosLoadModule(PSZ failName, ULONG cbName, PCSZ moduleName, PHMODULE phmod);
// The handle of a module that is loaded or registered; ERROR_MOD_NOT_FOUND otherwise.
APIRET DosQueryModuleHandle(PCSZ moduleName, PHMODULE phmod);
APIRET DosQueryModuleName(HMODULE hmod, ULONG cbName, PSZ name);
// An export by ordinal, or by name when the ordinal is 0.
APIRET DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ procName, PVOID* ppfn);
APIRET DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, const void** ppb);
// The module's description text, or null for an unknown handle.
PCSZ DosQueryModuleDescription(HMODULE hmod);
// Registers a module that is linked into the program; gives its handle. A second
// registration of the same name gives the handle of the first.
HMODULE DosRegisterModule(const ModuleDefinition* definition);
// The directory searched for modules (a host path).
const char* DosQueryModuleDirectory();

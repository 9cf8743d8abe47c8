// The module table: loadable modules found in the modules directory and the built-in
// modules that the program's layers register. Handles are positions in the table, from 1.
#include "platform/som/module.h"

#include "platform/som/module_file.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Shared objects stay open for the life of the process: their classes live as long.
struct Module {
  std::string name;  // as the definition spells it
  const ModuleDefinition* definition;
};

// Entries are only appended, never removed or reordered, so the handle a module gets keeps naming
// it. The member functions take no lock themselves; each caller holds the lock for the whole
// lookup or lookup-then-add.
struct ModuleTable {
  // Recursive: loading a module may run code that registers or loads another.
  std::recursive_mutex lock;
  std::vector<Module> modules;

  // The pointer leads into the vector, and a later add() may move its elements, so use it only
  // under the lock and before anything is added.
  const Module* byHandle(HMODULE handle) const {
    // With three modules, handles 1 to 3 map to positions 0 to 2, and 4 gives null.
    if (handle == NULLHANDLE || handle > modules.size()) return nullptr;
    return &modules[handle - 1];
  }

  // Position 0 is reported as handle 1, which leaves 0 free to mean that nothing matched.
  HMODULE byName(const char* name) const {
    for (size_t i = 0; i < modules.size(); ++i) {
      if (som_modules::sameModuleName(modules[i].name, name)) return static_cast<HMODULE>(i + 1);
    }
    return NULLHANDLE;
  }

  // Does not look for duplicates, so callers try byName() first under the same lock. The name is
  // copied but the definition is kept by pointer, so it must outlive the table. The size after the
  // append is the new handle: the first module gets 1.
  HMODULE add(const ModuleDefinition* definition) {
    modules.push_back(Module{definition->name, definition});
    return static_cast<HMODULE>(modules.size());
  }
};

// The table is created at the first call, so a registration that runs during static initialisation
// finds it ready.
ModuleTable& table() {
  static ModuleTable* modules = new ModuleTable;  // handles stay valid to the very end
  return *modules;
}

void copyName(PSZ target, ULONG size, const char* text) {
  if (target == nullptr || size == 0) return;
  // strncpy writes no terminator when the text fills the space, hence the explicit zero in the
  // last byte. A long text is cut: with size 4, "Quillery" becomes "Qui". The text itself must not
  // be null.
  std::strncpy(target, text, size - 1);
  target[size - 1] = '\0';
}

// The tables that a definition points to must be there for the counts it gives.
bool wellFormed(const ModuleDefinition* definition) {
  // The null tests come first because the later ones read through the pointers. A table pointer
  // may be null as long as its count is 0.
  return definition != nullptr && definition->name != nullptr &&
         som_modules::checkModuleName(definition->name) == NO_ERROR &&
         (definition->exportCount == 0 || definition->exports != nullptr) &&
         (definition->resourceCount == 0 || definition->resources != nullptr);
}

// The reason dlopen gave: the missing symbol when there is one, else the module's name.
APIRET openFailure(PSZ failName, ULONG cbName, PCSZ moduleName) {
  // dlerror() also clears the pending error, so it is called once, before any other dl function
  // can replace the text.
  const char* reason = ::dlerror();
  const char* marker = reason != nullptr ? std::strstr(reason, "undefined symbol: ") : nullptr;
  if (marker != nullptr) {
    std::string symbol(marker + std::strlen("undefined symbol: "));
    // Cuts off what the loader adds after the symbol: "WinFoo, version X" and "WinFoo (libX.so)"
    // both give "WinFoo". If none of these characters occurs, find_first_of gives npos and the
    // whole rest is kept.
    symbol = symbol.substr(0, symbol.find_first_of(" ,("));
    copyName(failName, cbName, symbol.c_str());
    return ERROR_PROC_NOT_FOUND;
  }
  copyName(failName, cbName, moduleName);
  return ERROR_BAD_EXE_FORMAT;
}

}  // namespace

// The lock is held from the first lookup to the final add, so two threads asking for the same
// module cannot both add it. Code that the module runs on this thread while it starts can still
// enter the table, because the lock is recursive.
APIRET DosLoadModule(PSZ failName, ULONG cbName, PCSZ moduleName, PHMODULE phmod) {
  if (phmod == nullptr) return ERROR_INVALID_PARAMETER;
  *phmod = NULLHANDLE;
  // A null module name is reported as an empty text, since copyName needs a real string.
  auto fail = [&](APIRET rc) {
    copyName(failName, cbName, moduleName != nullptr ? moduleName : "");
    return rc;
  };
  if (APIRET rc = som_modules::checkModuleName(moduleName); rc != NO_ERROR) return fail(rc);

  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  // The table is consulted before the directory, so a registered built-in module wins over a file
  // of the same name.
  if (HMODULE loaded = modules.byName(moduleName); loaded != NULLHANDLE) {
    *phmod = loaded;
    return NO_ERROR;
  }

  std::string path = som_modules::findModuleFile(DosQueryModuleDirectory(), moduleName);
  if (path.empty()) return fail(ERROR_MOD_NOT_FOUND);
  // RTLD_NOW makes an unresolved function fail here, where openFailure can name it, and not at its
  // first call. RTLD_LOCAL keeps the module's symbols out of the resolution of objects loaded
  // later.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return openFailure(failName, cbName, moduleName);

  // dlsym on the handle searches this shared object (and what it links), not the program.
  void* symbol = ::dlsym(library, CLASSWRIGHT_MODULE_SYMBOL);
  // Stays null when the symbol is missing, so the wellFormed test below covers that case too.
  const ModuleDefinition* definition = nullptr;
  if (symbol != nullptr) {
    definition = reinterpret_cast<ClasswrightModuleDefinitionFn>(symbol)();
  }
  // wellFormed must come first, as the comparison reads definition->name. The names must agree
  // because the table is searched by the definition's name: a libFoo.so that calls itself Bar
  // would not be found as Foo at the next load.
  if (!wellFormed(definition) || !som_modules::sameModuleName(definition->name, moduleName)) {
    ::dlclose(library);
    return fail(ERROR_BAD_EXE_FORMAT);
  }
  // Another module of that name may have been registered while this one started.
  if (HMODULE loaded = modules.byName(moduleName); loaded != NULLHANDLE) {
    ::dlclose(library);
    *phmod = loaded;
    return NO_ERROR;
  }
  *phmod = modules.add(definition);
  return NO_ERROR;
}

APIRET DosQueryModuleHandle(PCSZ moduleName, PHMODULE phmod) {
  if (phmod == nullptr) return ERROR_INVALID_PARAMETER;
  *phmod = NULLHANDLE;
  if (APIRET rc = som_modules::checkModuleName(moduleName); rc != NO_ERROR) return rc;
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  *phmod = modules.byName(moduleName);
  // Only the table is searched, so a module file that has not been loaded yet counts as not found.
  return *phmod != NULLHANDLE ? NO_ERROR : ERROR_MOD_NOT_FOUND;
}

APIRET DosQueryModuleName(HMODULE hmod, ULONG cbName, PSZ name) {
  if (name == nullptr || cbName == 0) return ERROR_INVALID_PARAMETER;
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  const Module* module = modules.byHandle(hmod);
  if (module == nullptr) return ERROR_INVALID_HANDLE;
  // Equality is already too long because the zero needs a byte: "Quillery" has 8 characters and
  // needs cbName 9. The buffer is left untouched in that case.
  if (module->name.size() >= cbName) return ERROR_BUFFER_OVERFLOW;
  copyName(name, cbName, module->name.c_str());
  return NO_ERROR;
}

APIRET DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ procName, PVOID* ppfn) {
  if (ppfn == nullptr) return ERROR_INVALID_PARAMETER;
  *ppfn = nullptr;
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  const Module* module = modules.byHandle(hmod);
  if (module == nullptr) return ERROR_INVALID_HANDLE;
  // Tested after the handle, so an unknown handle is reported even when both selectors are absent.
  if (ordinal == 0 && procName == nullptr) return ERROR_INVALID_PARAMETER;
  const ModuleDefinition* definition = module->definition;
  for (ULONG i = 0; i < definition->exportCount; ++i) {
    const ModuleExport& entry = definition->exports[i];
    // A non-zero ordinal decides alone and procName is ignored. Export names are compared with
    // letter case, unlike module names. An entry without a name can be reached only by its
    // ordinal, one with ordinal 0 only by its name; the first match wins.
    bool match = ordinal != 0 ? entry.ordinal == ordinal
                              : entry.name != nullptr && std::strcmp(entry.name, procName) == 0;
    if (match) {
      *ppfn = entry.address;
      return NO_ERROR;
    }
  }
  return ordinal != 0 ? ERROR_INVALID_ORDINAL : ERROR_PROC_NOT_FOUND;
}

APIRET DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, const void** ppb) {
  if (ppb == nullptr) return ERROR_INVALID_PARAMETER;
  *ppb = nullptr;
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  const Module* module = modules.byHandle(hmod);
  if (module == nullptr) return ERROR_INVALID_HANDLE;
  const ModuleDefinition* definition = module->definition;
  for (ULONG i = 0; i < definition->resourceCount; ++i) {
    const ModuleResource& entry = definition->resources[i];
    // Type and id must both match, so a menu and a dialog may share id 100. The caller receives
    // the module's own data, not a copy.
    if (entry.type == idType && entry.id == idName) {
      *ppb = entry.data;
      return NO_ERROR;
    }
  }
  return ERROR_RESOURCE_NOT_FOUND;
}

PCSZ DosQueryModuleDescription(HMODULE hmod) {
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  const Module* module = modules.byHandle(hmod);
  // wellFormed does not look at the description, so null can also come from a known module that
  // has none.
  return module != nullptr ? module->definition->description : nullptr;
}

HMODULE DosRegisterModule(const ModuleDefinition* definition) {
  if (!wellFormed(definition)) return NULLHANDLE;
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock);
  // The first definition stays in force; the new one is dropped even if its tables differ.
  if (HMODULE known = modules.byName(definition->name); known != NULLHANDLE) return known;
  return modules.add(definition);
}

// SOMClassMgr: the registry of class objects, the class list and loading classes on demand.
#include "platform/som/module.h"
#include "platform/som/som.h"

#include <algorithm>

// Keeps the registered class objects and a separate class list that maps class names to module
// names, and joins the two so that a class can be built when it is first asked for. somFindClass
// tries the registered classes first; on a miss it takes the module name from the class list and
// passes it to loadClass, which runs the creation function there and looks again. What counts is
// that the class is registered by then, as the creation function's return value is ignored. While
// it runs, two stacks, loading_ and loadingModules_, stop recursion and tell somRegisterClass
// which module a new class came from.
SOMClassMgr* SOMClassMgrObject = nullptr;

BOOL somVersionSatisfies(LONG classMajor, LONG classMinor, LONG majorVersion,
                         LONG minorVersion) {
  // Major version 0 accepts any major version, but the minor version is still compared. For a
  // class at 1.1, requests for 0.1 and 1.0 pass, while 2.0 and 1.2 fail.
  if (majorVersion != 0 && majorVersion != classMajor) return FALSE;
  return minorVersion <= classMinor;
}

namespace {

bool satisfies(const SOMClass* c, LONG majorVersion, LONG minorVersion) {
  LONG classMajor = 0;
  LONG classMinor = 0;
  c->somGetVersionNumbers(&classMajor, &classMinor);
  return somVersionSatisfies(classMajor, classMinor, majorVersion, minorVersion);
}

}  // namespace

SOMClass* SOMClassMgr::somFindClass(somId classId, LONG majorVersion, LONG minorVersion) {
  if (classId == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return nullptr;
  }
  SOMClass* found = somClassFromId(classId);
  if (found == nullptr) {
    // A copy: the creation function may change the class list while it runs.
    const std::string* listed = classModule(classId);
    if (listed != nullptr) {
      found = loadClass(classId, std::string(*listed), majorVersion, minorVersion);
    }
  }
  // A freshly loaded class is checked too, because loadClass finds it by name alone. A registered
  // class of the wrong version gives null without a load, since its name is already taken.
  if (found == nullptr || !satisfies(found, majorVersion, minorVersion)) return nullptr;
  return found;
}

// Loads the module and calls its "<ClassName>NewClass" export, found through the module's
// own export table, then looks the class up again.
SOMClass* SOMClassMgr::loadClass(somId classId, const std::string& moduleName,
                                 LONG majorVersion, LONG minorVersion) {
  // A creation function that asks for its own class while building it gets null, not a loop.
  for (const std::string& building : loading_) {
    if (building == *classId) return nullptr;
  }
  CHAR failName[CCHMAXPATHCOMP];
  HMODULE module = NULLHANDLE;
  if (DosLoadModule(failName, sizeof failName, moduleName.c_str(), &module) != NO_ERROR) {
    return nullptr;
  }
  PVOID entry = nullptr;
  std::string creator = *classId + "NewClass";
  // Ordinal 0 makes the lookup go by name; for the class WPFolder that name is WPFolderNewClass.
  if (DosQueryProcAddr(module, 0, creator.c_str(), &entry) != NO_ERROR) return nullptr;
  CHAR name[CCHMAXPATHCOMP];
  if (DosQueryModuleName(module, sizeof name, name) != NO_ERROR) return nullptr;

  // Both stacks are pushed and popped together around the call. A creation function may load
  // further classes, and the last entry then belongs to the innermost load.
  loading_.push_back(*classId);
  loadingModules_.push_back(name);
  reinterpret_cast<somNewClassFunction>(entry)(majorVersion, minorVersion);
  loadingModules_.pop_back();
  loading_.pop_back();
  return somClassFromId(classId);
}

// Compares the text of the names and checks no version; it never loads anything, so it can be
// called while a class is being built.
SOMClass* SOMClassMgr::somClassFromId(somId classId) const {
  if (classId == nullptr) return nullptr;
  for (SOMClass* c : classes_) {
    if (*classId == c->somGetName()) return c;
  }
  return nullptr;
}

// Answers without loading the class. A registered class of the wrong version gives null even if it
// is listed; otherwise the class list goes before the module recorded at registration. An
// unregistered class has no version to ask for, so its list entry is returned unchecked. The
// result points into the manager's own strings and may dangle once the class list changes or the
// class is unregistered.
const char* SOMClassMgr::somLocateClassFile(somId classId, LONG majorVersion,
                                            LONG minorVersion) {
  if (classId == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return nullptr;
  }
  SOMClass* registered = somClassFromId(classId);
  if (registered != nullptr && !satisfies(registered, majorVersion, minorVersion)) return nullptr;
  if (const std::string* listed = classModule(classId)) return listed->c_str();
  if (registered != nullptr) {
    auto it = registeredBy_.find(registered);
    if (it != registeredBy_.end()) return it->second.c_str();
  }
  return nullptr;
}

BOOL SOMClassMgr::somRegisterClass(SOMClass* classObject) {
  if (classObject == nullptr) {
    SOMError(SOMERROR_BadObject, __FILE__, __LINE__);
    return FALSE;
  }
  if (!classObject->somIsReady()) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return FALSE;
  }
  SOMClass* same = somClassFromId(somIdFromString(classObject->somGetName()));
  // Registering the same object again succeeds and changes nothing; only a different object under
  // a taken name is an error.
  if (same == classObject) return TRUE;
  if (same != nullptr) {
    SOMError(SOMERROR_BadClass, __FILE__, __LINE__);
    return FALSE;
  }
  classes_.push_back(classObject);
  // Classes registered outside a load get no module here, so somLocateClassFile can answer for
  // them only from the class list.
  if (!loadingModules_.empty()) registeredBy_[classObject] = loadingModules_.back();
  return TRUE;
}

// The class object is not deleted, and its entry in the class list stays.
BOOL SOMClassMgr::somUnregisterClass(SOMClass* classObject) {
  auto it = std::find(classes_.begin(), classes_.end(), classObject);
  if (it == classes_.end()) return FALSE;
  classes_.erase(it);
  registeredBy_.erase(classObject);
  return TRUE;
}

const std::vector<SOMClass*>& SOMClassMgr::somGetRegisteredClasses() const { return classes_; }

// classId must not be null, as it is dereferenced unchecked; somFindClass and somLocateClassFile
// test it first.
const std::string* SOMClassMgr::classModule(somId classId) const {
  for (const auto& entry : classModules_) {
    if (entry.first == *classId) return &entry.second;
  }
  return nullptr;
}

// A null or empty module name removes the entry. An existing entry is changed in place, so a class
// name is not listed twice. Classes already registered are not touched.
void SOMClassMgr::somSetClassModule(somId classId, const char* moduleName) {
  if (classId == nullptr) {
    SOMError(SOMERROR_NullId, __FILE__, __LINE__);
    return;
  }
  auto it = std::find_if(classModules_.begin(), classModules_.end(),
                         [&](const auto& entry) { return entry.first == *classId; });
  bool remove = moduleName == nullptr || *moduleName == '\0';
  if (it != classModules_.end()) {
    if (remove) {
      classModules_.erase(it);
    } else {
      it->second = moduleName;
    }
  } else if (!remove) {
    classModules_.emplace_back(*classId, moduleName);
  }
}

void SOMClassMgr::somClearClassModules() { classModules_.clear(); }

const std::vector<std::pair<std::string, std::string>>& SOMClassMgr::somGetClassModules()
    const {
  return classModules_;
}

// The SOM object model as plain C++.
//
// Every object knows its class object; a class object is itself an object of its metaclass.
// Instance methods are virtual member functions of the object's C++ class and class methods
// virtual member functions of the metaclass's C++ class; an override calls its parent's
// implementation explicitly (Parent::method(...)), as SOM's parent call does.
//
// Besides the C++ virtual calls, a class publishes each method that it introduces as a method
// token, in release order. A token lets code that does not link to the class's library call
// the method on an object: somResolve() checks the object and gives the method's entry point,
// which takes the object first and then the method's own arguments. An entry point is usually
// a small function that calls the virtual member function, so overrides are reached as well.
//
// Building a class, as a library's creation function XNewClass does it:
//   1. make sure the parent exists (ParentNewClass) and the metaclass (M_XNewClass);
//   2. X = metaclass->somNew() gives a new class object, a C++ object of the metaclass's C++
//      class (which derives from SOMClass);
//   3. X->somInitClass("X", parent, major, minor, factory), where the factory makes the C++
//      object of an instance of X (a C++ class derived from the parent's C++ class);
//   4. X->somAddStaticMethod(...) for each introduced method in release order, keeping the
//      tokens in the class data; X->somOverrideSMethod(...) for each override;
//   5. X->somClassReady() registers the class with the class manager.
// A metaclass is built the same way from SOMClass (or the parent's metaclass) as the
// metaclass of the metaclass.
//
// Ownership: class objects live until the end of the process (modules are never unloaded);
// objects made by somNew() are released with somFree(). Class creation happens on one thread
// at a time, as the shell does it; ids may be made from any thread.
#pragma once

#include "platform/dos/os2def.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SOMObject;
class SOMClass;
class SOMClassMgr;

// An interned name: equal texts give the same id. Names are compared with letter case.
typedef const std::string* somId;
// The id of a text; a null text is a SOMError (SOMERROR_NullId) and gives null.
somId somIdFromString(const char* text);
const char* somStringFromId(somId id);

// Type-erased entry point of a method; the real type is R (*)(SOMObject* self, A... args).
typedef void (*somMethodPtr)();

struct somMethodTokenRecord {
  somId methodId;
  somMethodPtr method;
  SOMClass* introducedBy;
};
typedef const somMethodTokenRecord* somMToken;

// Finds the instance data that a class keeps in an object (in this model, usually a member
// structure of the class's C++ object).
typedef void* (*somDataLocator)(SOMObject* self);
struct somDataTokenRecord {
  somDataLocator locate;
  SOMClass* introducedBy;
};
typedef const somDataTokenRecord* somDToken;

// The parent's method table as the class data structures carry it: in this model the
// parent class object, through which parent calls are made.
typedef SOMClass* somMethodTabs;

// Creates the C++ object of one class; the class object's somNew() calls it.
typedef SOMObject* (*somInstanceFactory)();

// A library's class-creation function, exported as "<ClassName>NewClass".
typedef SOMClass* (*somNewClassFunction)(LONG majorVersion, LONG minorVersion);

class SOMObject {
public:
  SOMObject() = default;
  SOMObject(const SOMObject&) = delete;
  SOMObject& operator=(const SOMObject&) = delete;
  virtual ~SOMObject();

  // Called by somNew() once the object knows its class, and by somFree() before it goes.
  virtual void somInit();
  virtual void somUninit();
  // somUninit(), then the object is deleted. A class object unregisters itself.
  void somFree();

  // The class object; for a class object, its metaclass. Null only for a C++ object that
  // was not made by somNew().
  SOMClass* somGetClass() const;
  const char* somGetClassName() const;
  // Whether the object is of aClass or of a class derived from it.
  BOOL somIsA(SOMClass* aClass) const;
  BOOL somIsInstanceOf(SOMClass* aClass) const;
  BOOL somRespondsTo(somId methodId) const;

private:
  friend class SOMClass;
  friend SOMClassMgr* somEnvironmentNew();
  SOMClass* classObject_ = nullptr;
};

class SOMClass : public SOMObject {
public:
  SOMClass();
  ~SOMClass() override;

  // Building a class (see the top of this file). Mistakes in the building (a second
  // somInitClass, a missing or unready parent, a metaclass that does not derive from the
  // parent's metaclass, a method added after somClassReady, a method id that the class or
  // an ancestor already introduces) are SOMErrors; the call then changes nothing.
  void somInitClass(const char* className, SOMClass* parentClass, LONG majorVersion,
                    LONG minorVersion, somInstanceFactory factory);
  // Adds an introduced method; gives its token, or null after a SOMError.
  somMToken somAddStaticMethod(somId methodId, somMethodPtr method);
  // Records that the class overrides a method that an ancestor introduces; the override
  // itself is the C++ virtual function. A method that no ancestor introduces is a SOMError
  // (SOMERROR_MethodNotFound).
  void somOverrideSMethod(somId methodId);
  // Declares the class's instance data; gives the token that somDataResolve() takes.
  somDToken somSetInstanceData(somDataLocator locate);
  somDToken somGetInstanceToken() const;
  // Registers the class with the class manager; a second call does nothing.
  virtual void somClassReady();

  // A new instance: made by the factory, given its class, then somInit(). Null after a
  // SOMError when the class is not ready.
  virtual SOMObject* somNew();

  const char* somGetName() const;
  void somGetVersionNumbers(LONG* majorVersion, LONG* minorVersion) const;
  SOMClass* somGetParent() const;
  // Whether this class is aClass or derived from it.
  BOOL somDescendedFrom(SOMClass* aClass) const;
  // The token of a method introduced by this class or an ancestor, or null.
  somMToken somGetMethodToken(somId methodId) const;
  // The tokens of the methods this class introduced, in release order.
  const std::vector<somMToken>& somGetIntroducedMethods() const;
  // The overridden methods, in the order the class installed them.
  const std::vector<somId>& somGetOverriddenMethods() const;
  BOOL somIsReady() const;

private:
  friend SOMClassMgr* somEnvironmentNew();
  bool checkBuilding() const;

  std::string name_;
  SOMClass* parent_ = nullptr;
  LONG major_ = 0;
  LONG minor_ = 0;
  somInstanceFactory factory_ = nullptr;
  std::vector<std::unique_ptr<somMethodTokenRecord>> methods_;
  std::vector<somMToken> tokens_;
  std::vector<somId> overrides_;
  std::unique_ptr<somDataTokenRecord> dataToken_;
  bool initialised_ = false;
  bool ready_ = false;
};

class SOMClassMgr : public SOMObject {
public:
  // A registered class of that name and version, else one that the class list's module
  // provides once loaded (its "<ClassName>NewClass"(major, minor) export is called); null
  // when neither. A non-zero major version must equal the class's, a minor version must not
  // exceed the class's.
  SOMClass* somFindClass(somId classId, LONG majorVersion, LONG minorVersion);
  // A registered class of that name, without loading anything.
  SOMClass* somClassFromId(somId classId) const;
  // The module that holds the class: the class list's entry, else the module whose loading
  // registered the class; null when unknown, or when the class is registered in a version
  // that does not satisfy the version rules. Classes that the program builds itself belong
  // to no module unless the class list names one (a built-in layer lists its classes with
  // its registered module). The text lives until the class list changes.
  const char* somLocateClassFile(somId classId, LONG majorVersion, LONG minorVersion);
  // Called by somClassReady(). A second class of a registered name is a SOMError
  // (SOMERROR_BadClass) and is not registered; gives whether the class is registered.
  BOOL somRegisterClass(SOMClass* classObject);
  BOOL somUnregisterClass(SOMClass* classObject);
  const std::vector<SOMClass*>& somGetRegisteredClasses() const;

  // The class list: class name -> module name, kept by the shell. Setting a name again
  // replaces its module; a null or empty module name removes the entry.
  void somSetClassModule(somId classId, const char* moduleName);
  void somClearClassModules();
  const std::vector<std::pair<std::string, std::string>>& somGetClassModules() const;

private:
  const std::string* classModule(somId classId) const;
  SOMClass* loadClass(somId classId, const std::string& moduleName, LONG majorVersion,
                      LONG minorVersion);

  std::vector<SOMClass*> classes_;
  std::vector<std::pair<std::string, std::string>> classModules_;
  // The module whose loading registered each class.
  std::unordered_map<const SOMClass*, std::string> registeredBy_;
  // The classes whose creation functions are running and their modules, innermost last.
  std::vector<std::string> loading_;
  std::vector<std::string> loadingModules_;
};

// The class manager of the process; null until somEnvironmentNew().
extern SOMClassMgr* SOMClassMgrObject;
// Creates the class objects of SOMObject, SOMClass and SOMClassMgr and the class manager once;
// later calls return the same manager.
SOMClassMgr* somEnvironmentNew();

// The kernel classes' creation functions, as a library calls them for its parent (WPObject's
// on SOMObject, M_WPObject's on SOMClass). They create the environment when needed; a version
// that the class does not satisfy is a SOMError (SOMERROR_BadVersion) and gives null.
#define SOMObject_MajorVersion 1
#define SOMObject_MinorVersion 1
#define SOMClass_MajorVersion 1
#define SOMClass_MinorVersion 1
#define SOMClassMgr_MajorVersion 1
#define SOMClassMgr_MinorVersion 1
SOMClass* SOMObjectNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* SOMClassNewClass(LONG majorVersion, LONG minorVersion);
SOMClass* SOMClassMgrNewClass(LONG majorVersion, LONG minorVersion);

// Whether a class of that version satisfies a request: a non-zero major must equal, a
// minor must not exceed.
BOOL somVersionSatisfies(LONG classMajor, LONG classMinor, LONG majorVersion,
                         LONG minorVersion);

// Fatal errors of the run time. SOMError prints its message and ends the process through the
// installed handler; tests replace the handler to observe it.
#define SOMERROR_MethodNotFound 20069
#define SOMERROR_BadVersion 20109
#define SOMERROR_NullId 20119
#define SOMERROR_ClassNotFound 20159
#define SOMERROR_NoClassMgr 20189
#define SOMERROR_NoParentClass 20199
#define SOMERROR_NoMetaclass 20209
#define SOMERROR_BadObject 20219
#define SOMERROR_BadClass 20229

typedef void (*somErrorHandler)(int code, const char* fileName, int lineNumber);
// Prints "SOM error <code> in <file>, line <line>." to standard error, then calls the
// handler. The default handler ends the process with exit status 1; a handler that returns
// lets the caller go on, and every caller then fails safely (a null or 0 result).
void SOMError(int code, const char* fileName, int lineNumber);
// Installs a handler and returns the previous one; null restores the default, which exits.
somErrorHandler somSetErrorHandler(somErrorHandler handler);
int somPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The entry point of a method token for this object; SOMError (SOMERROR_MethodNotFound)
// and null when the object's class does not have the method, SOMERROR_BadObject for a null
// object or one without a class.
somMethodPtr somResolve(SOMObject* object, somMToken token);
// The object's instance data of the token's class; SOMError and null when the object is not
// of that class.
void* somDataResolve(SOMObject* object, somDToken token);

// Calls a method through its token: somCall<ULONG>(obj, token, hwnd). When the method cannot
// be resolved (after the SOMError, if the handler returns) the result is R().
template <class R, class... A>
R somCall(SOMObject* object, somMToken token, A... args) {
  somMethodPtr method = somResolve(object, token);
  if (method == nullptr) return R();
  auto entry = reinterpret_cast<R (*)(SOMObject*, A...)>(method);
  return entry(object, args...);
}

// A method's entry point as the type-erased pointer that somAddStaticMethod() takes.
template <class R, class... A>
somMethodPtr somMethodEntry(R (*entry)(SOMObject*, A...)) {
  return reinterpret_cast<somMethodPtr>(entry);
}

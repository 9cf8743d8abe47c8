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
// which takes the object first and then the method's own arguments.
#pragma once

#include "platform/dos/os2def.h"

#include <string>
#include <vector>

class SOMObject;
class SOMClass;
class SOMClassMgr;

// An interned name: equal texts give the same id.
typedef const std::string* somId;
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

// Finds the instance data that a class keeps in an object.
typedef void* (*somDToken)(SOMObject* self);

// The parent's method table as the class data structures carry it: in this model the
// parent class object, through which parent calls are made.
typedef SOMClass* somMethodTabs;

// Creates the C++ object of one class; the class object's somNew() calls it.
typedef SOMObject* (*somInstanceFactory)();

class SOMObject {
public:
  SOMObject() = default;
  SOMObject(const SOMObject&) = delete;
  SOMObject& operator=(const SOMObject&) = delete;
  virtual ~SOMObject();

  // Called by somNew() once the object knows its class, and by somFree() before it goes.
  virtual void somInit();
  virtual void somUninit();
  void somFree();

  SOMClass* somGetClass() const;
  const char* somGetClassName() const;
  // Whether the object is of aClass or of a class derived from it.
  BOOL somIsA(SOMClass* aClass) const;
  BOOL somIsInstanceOf(SOMClass* aClass) const;
  BOOL somRespondsTo(somId methodId) const;

private:
  friend class SOMClass;
  SOMClass* classObject_ = nullptr;
};

class SOMClass : public SOMObject {
public:
  SOMClass();
  ~SOMClass() override;

  // Building a class, as a class-creation function does it: somInitClass, the introduced
  // methods in release order, the overrides, then somClassReady, which registers the class
  // with the class manager.
  void somInitClass(const char* className, SOMClass* parentClass, LONG majorVersion,
                    LONG minorVersion, somInstanceFactory factory);
  somMToken somAddStaticMethod(somId methodId, somMethodPtr method);
  // Records that the class overrides a method that an ancestor introduces; the override
  // itself is the C++ virtual function. A method that no ancestor introduces is a SOMError.
  void somOverrideSMethod(somId methodId);
  void somClassReady();

  SOMObject* somNew();

  const char* somGetName() const;
  void somGetVersionNumbers(LONG* majorVersion, LONG* minorVersion) const;
  SOMClass* somGetParent() const;
  BOOL somDescendedFrom(SOMClass* aClass) const;
  // The token of a method introduced by this class or an ancestor, or null.
  somMToken somGetMethodToken(somId methodId) const;
  // The tokens of the methods this class introduced, in release order.
  const std::vector<somMToken>& somGetIntroducedMethods() const;
  const std::vector<somId>& somGetOverriddenMethods() const;
  BOOL somIsReady() const;

private:
  std::string name_;
  SOMClass* parent_ = nullptr;
  LONG major_ = 0;
  LONG minor_ = 0;
  somInstanceFactory factory_ = nullptr;
  std::vector<somMethodTokenRecord*> methods_;
  std::vector<somMToken> tokens_;
  std::vector<somId> overrides_;
  bool ready_ = false;
};

class SOMClassMgr : public SOMObject {
public:
  // A registered class of that name and version, else one that the class list's module
  // provides once loaded; null when neither. A non-zero major version must equal the class's,
  // a minor version must not exceed the class's.
  SOMClass* somFindClass(somId classId, LONG majorVersion, LONG minorVersion);
  // A registered class of that name, without loading anything.
  SOMClass* somClassFromId(somId classId) const;
  // The module that holds the class: the class list's entry, or the module that registered
  // the class; null when unknown.
  const char* somLocateClassFile(somId classId, LONG majorVersion, LONG minorVersion);
  void somRegisterClass(SOMClass* classObject);
  BOOL somUnregisterClass(SOMClass* classObject);
  const std::vector<SOMClass*>& somGetRegisteredClasses() const;

  // The class list: class name -> module name, kept by the shell.
  void somSetClassModule(somId classId, const char* moduleName);
  void somClearClassModules();
  const std::vector<std::pair<std::string, std::string>>& somGetClassModules() const;

private:
  std::vector<SOMClass*> classes_;
  std::vector<std::pair<std::string, std::string>> classModules_;
};

// The class manager of the process; null until somEnvironmentNew().
extern SOMClassMgr* SOMClassMgrObject;
// Creates the class objects of SOMObject, SOMClass and SOMClassMgr and the class manager once;
// later calls return the same manager.
SOMClassMgr* somEnvironmentNew();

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

typedef void (*somErrorHandler)(int code, const char* fileName, int lineNumber);
void SOMError(int code, const char* fileName, int lineNumber);
// Installs a handler and returns the previous one; null restores the default, which exits.
somErrorHandler somSetErrorHandler(somErrorHandler handler);
int somPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The entry point of a method token for this object; SOMError when the object's class does
// not have the method.
somMethodPtr somResolve(SOMObject* object, somMToken token);
void* somDataResolve(SOMObject* object, somDToken token);

// Calls a method through its token: somCall<ULONG>(obj, token, hwnd).
template <class R, class... A>
R somCall(SOMObject* object, somMToken token, A... args) {
  auto entry = reinterpret_cast<R (*)(SOMObject*, A...)>(somResolve(object, token));
  return entry(object, args...);
}

// The SOM environment: the kernel classes SOMObject, SOMClass and SOMClassMgr and the
// class manager. SOMClass is its own metaclass: its class object is an instance of itself.
#include "platform/som/som.h"

namespace {

// Builds the three kernel classes and the one class manager by hand, because each of them needs
// the others before classes can be made in the normal way. somEnvironmentNew allocates the four
// objects, links them to their class objects and then completes SOMObject, SOMClass and
// SOMClassMgr in that order. The method tables pair a name with a small function that calls the
// C++ member, so that methods can be reached by id or token. The three creation functions build
// nothing of their own: they look their class up by name, starting the environment if necessary,
// and check the version.
struct KernelMethod {
  const char* name;
  somMethodPtr entry;
};

// The cast is unchecked, so self must really be a T. somResolve compares the object's class with
// the token's class before it hands out an entry.
template <class T>
T* as(SOMObject* self) {
  return static_cast<T*>(self);
}

// The tokens returned are dropped here, whereas the shell's classes keep theirs in class data
// structures.
void addMethods(SOMClass* c, const std::vector<KernelMethod>& methods) {
  for (const KernelMethod& m : methods) c->somAddStaticMethod(somIdFromString(m.name), m.entry);
}

// The plus sign turns each captureless lambda into a plain function pointer, which somMethodEntry
// then converts to the common pointer type.
std::vector<KernelMethod> objectMethods() {
  return {
      {"somInit", somMethodEntry(+[](SOMObject* s) { s->somInit(); })},
      {"somUninit", somMethodEntry(+[](SOMObject* s) { s->somUninit(); })},
      {"somFree", somMethodEntry(+[](SOMObject* s) { s->somFree(); })},
      {"somGetClass", somMethodEntry(+[](SOMObject* s) { return s->somGetClass(); })},
      {"somGetClassName", somMethodEntry(+[](SOMObject* s) { return s->somGetClassName(); })},
      {"somIsA", somMethodEntry(+[](SOMObject* s, SOMClass* c) { return s->somIsA(c); })},
      {"somIsInstanceOf",
       somMethodEntry(+[](SOMObject* s, SOMClass* c) { return s->somIsInstanceOf(c); })},
      {"somRespondsTo",
       somMethodEntry(+[](SOMObject* s, somId m) { return s->somRespondsTo(m); })},
  };
}

// Lists only what SOMClass adds to objectMethods; SOMObject is its parent and supplies the rest.
std::vector<KernelMethod> classMethods() {
  return {
      {"somNew", somMethodEntry(+[](SOMObject* s) { return as<SOMClass>(s)->somNew(); })},
      {"somClassReady",
       somMethodEntry(+[](SOMObject* s) { as<SOMClass>(s)->somClassReady(); })},
      {"somGetName",
       somMethodEntry(+[](SOMObject* s) { return as<SOMClass>(s)->somGetName(); })},
      {"somGetVersionNumbers", somMethodEntry(+[](SOMObject* s, LONG* major, LONG* minor) {
         as<SOMClass>(s)->somGetVersionNumbers(major, minor);
       })},
      {"somGetParent",
       somMethodEntry(+[](SOMObject* s) { return as<SOMClass>(s)->somGetParent(); })},
      {"somDescendedFrom", somMethodEntry(+[](SOMObject* s, SOMClass* c) {
         return as<SOMClass>(s)->somDescendedFrom(c);
       })},
      {"somGetMethodToken", somMethodEntry(+[](SOMObject* s, somId m) {
         return as<SOMClass>(s)->somGetMethodToken(m);
       })},
  };
}

std::vector<KernelMethod> classMgrMethods() {
  return {
      {"somFindClass", somMethodEntry(+[](SOMObject* s, somId c, LONG major, LONG minor) {
         return as<SOMClassMgr>(s)->somFindClass(c, major, minor);
       })},
      {"somClassFromId", somMethodEntry(+[](SOMObject* s, somId c) {
         return as<SOMClassMgr>(s)->somClassFromId(c);
       })},
      {"somLocateClassFile", somMethodEntry(+[](SOMObject* s, somId c, LONG major, LONG minor) {
         return as<SOMClassMgr>(s)->somLocateClassFile(c, major, minor);
       })},
      {"somRegisterClass", somMethodEntry(+[](SOMObject* s, SOMClass* c) {
         return as<SOMClassMgr>(s)->somRegisterClass(c);
       })},
      {"somUnregisterClass", somMethodEntry(+[](SOMObject* s, SOMClass* c) {
         return as<SOMClassMgr>(s)->somUnregisterClass(c);
       })},
  };
}

// The name must be that of a kernel class, because the result of the lookup is used at once. On a
// version that does not fit, null is returned only if the error handler comes back.
SOMClass* kernelClass(const char* name, LONG majorVersion, LONG minorVersion) {
  SOMClass* c = somEnvironmentNew()->somClassFromId(somIdFromString(name));
  LONG classMajor = 0;
  LONG classMinor = 0;
  c->somGetVersionNumbers(&classMajor, &classMinor);
  if (!somVersionSatisfies(classMajor, classMinor, majorVersion, minorVersion)) {
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  return c;
}

}  // namespace

SOMClassMgr* somEnvironmentNew() {
  if (SOMClassMgrObject != nullptr) return SOMClassMgrObject;

  auto* classClass = new SOMClass;
  // The three class objects are instances of SOMClass, so each points to classClass, and
  // classClass points to itself. This is done by hand because somNew needs a finished class to
  // work from.
  classClass->classObject_ = classClass;
  auto* objectClass = new SOMClass;
  objectClass->classObject_ = classClass;
  auto* classMgrClass = new SOMClass;
  classMgrClass->classObject_ = classClass;
  // The global is set before any class is completed, so a call to somEnvironmentNew during the
  // setup returns this manager and does not start a second one.
  SOMClassMgrObject = new SOMClassMgr;
  SOMClassMgrObject->classObject_ = classMgrClass;

  // The root has no parent, so it is set up here rather than through somInitClass.
  objectClass->name_ = "SOMObject";
  objectClass->major_ = SOMObject_MajorVersion;
  objectClass->minor_ = SOMObject_MinorVersion;
  objectClass->factory_ = +[]() -> SOMObject* { return new SOMObject; };
  objectClass->initialised_ = true;
  addMethods(objectClass, objectMethods());
  // Methods are added before the class is declared ready, and somRegisterClass refuses a class
  // that is not ready. SOMObject is finished first because the next two classes take it as their
  // parent.
  objectClass->somClassReady();

  classClass->somInitClass("SOMClass", objectClass, SOMClass_MajorVersion,
                           SOMClass_MinorVersion, +[]() -> SOMObject* { return new SOMClass; });
  addMethods(classClass, classMethods());
  classClass->somClassReady();

  // The factory makes a further manager object and leaves SOMClassMgrObject pointing to the one
  // created above.
  classMgrClass->somInitClass("SOMClassMgr", objectClass, SOMClassMgr_MajorVersion,
                              SOMClassMgr_MinorVersion,
                              +[]() -> SOMObject* { return new SOMClassMgr; });
  addMethods(classMgrClass, classMgrMethods());
  classMgrClass->somClassReady();

  // The manager was made with plain new, not through somNew, so its somInit has to be called
  // explicitly.
  SOMClassMgrObject->somInit();
  return SOMClassMgrObject;
}

SOMClass* SOMObjectNewClass(LONG majorVersion, LONG minorVersion) {
  return kernelClass("SOMObject", majorVersion, minorVersion);
}

SOMClass* SOMClassNewClass(LONG majorVersion, LONG minorVersion) {
  return kernelClass("SOMClass", majorVersion, minorVersion);
}

SOMClass* SOMClassMgrNewClass(LONG majorVersion, LONG minorVersion) {
  return kernelClass("SOMClassMgr", majorVersion, minorVersion);
}

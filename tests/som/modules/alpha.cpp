// Test module SomTestA: the class TestAlpha and its metaclass M_TestAlpha, built the way a
// class library builds its classes. Its creation function finds TestBeta, which another
// module provides, by name only, and calls its method through the token it looks up.
#include "platform/som/module.h"
#include "platform/som/som.h"

#include <string>

namespace {

HMODULE moduleHandle = NULLHANDLE;

// somInit sets counter to 7, replacing the 0 that C++ construction gives it. TestAlphaNewClass
// registers the address of this struct as the class's instance data.
struct TestAlphaData {
  LONG counter = 0;
};

class TestAlpha : public SOMObject {
public:
  // The parent part is initialised first. TestAlphaNewClass also names somInit as an override in
  // the class object.
  void somInit() override {
    SOMObject::somInit();
    data.counter = 7;
  }
  // The greeting of a TestBeta object, reached without linking to its library.
  virtual const char* alphaAskPartner();

  TestAlphaData data;
};

// TestAlphaNewClass makes the TestAlpha class object with this metaclass's somNew, so
// clsQueryModuleHandle is called on the class object and not on a TestAlpha instance.
class M_TestAlpha : public SOMClass {
public:
  // The handle of the module that holds the class, as the class libraries find theirs.
  virtual HMODULE clsQueryModuleHandle(const char* className, LONG major, LONG minor) {
    const char* file = SOMClassMgrObject->somLocateClassFile(somIdFromString(className), major,
                                                             minor);
    HMODULE handle = NULLHANDLE;
    // The null test comes first so that DosQueryModuleHandle is not called without a name. Either
    // failure gives NULLHANDLE and leaves moduleHandle as it was.
    if (file == nullptr || DosQueryModuleHandle(file, &handle) != NO_ERROR) return NULLHANDLE;
    moduleHandle = handle;
    return handle;
  }
};

// Exported so that other code can reach the class object and its method token. Static storage
// starts it at null, and TestAlphaNewClass relies on that to tell whether the class has been
// built.
struct TestAlphaClassDataStructure {
  SOMClass* classObject;
  somMToken alphaAskPartner;
} TestAlphaClassData;

struct TestAlphaCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
} TestAlphaCClassData;

struct M_TestAlphaClassDataStructure {
  SOMClass* classObject;
  somMToken clsQueryModuleHandle;
} M_TestAlphaClassData;

struct M_TestAlphaCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
} M_TestAlphaCClassData;

SOMClass* partnerClass = nullptr;
// Holds the greeting after the partner object is gone. Each call of alphaAskPartner overwrites it,
// so a returned pointer is good only until the next call.
std::string partnerGreeting;

const char* TestAlpha::alphaAskPartner() {
  SOMObject* partner = partnerClass->somNew();
  // The token is looked up by name because this module has no declaration of TestBeta. somCall
  // therefore has to be told the return type, which must agree with the method's real one.
  somMToken greeting = partnerClass->somGetMethodToken(somIdFromString("betaGreeting"));
  // The text is copied before somFree, so the result does not depend on the partner's lifetime.
  partnerGreeting = somCall<const char*>(partner, greeting);
  partner->somFree();
  return partnerGreeting.c_str();
}

// A method entry is a plain function that takes the object first. It calls the virtual method, so
// a C++ override in a subclass is still reached.
const char* alphaAskPartnerEntry(SOMObject* self) {
  return static_cast<TestAlpha*>(self)->alphaAskPartner();
}

HMODULE clsQueryModuleHandleEntry(SOMObject* self, const char* name, LONG major, LONG minor) {
  return static_cast<M_TestAlpha*>(self)->clsQueryModuleHandle(name, major, minor);
}

// Returns true when the request must be refused. 0.0, 1.0 and 1.1 pass; 1.2 and 2.0 do not. The
// return after SOMError matters when an installed error handler comes back instead of ending the
// process.
bool badVersion(const char* function, LONG majorVersion, LONG minorVersion) {
  if ((majorVersion == 0 || majorVersion == 1) && minorVersion <= 1) return false;
  somPrintf("%s: Error, bad version numbers.\n", function);
  SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
  return true;
}

SOMClass* M_TestAlphaNewClass(LONG majorVersion, LONG minorVersion) {
  if (badVersion("M_TestAlphaNewClass", majorVersion, minorVersion)) return nullptr;
  // Tested after the version, so a bad version gives null even when the class already exists.
  if (M_TestAlphaClassData.classObject != nullptr) return M_TestAlphaClassData.classObject;
  SOMClass* parent = SOMClassNewClass(1, 1);
  if (parent == nullptr) return nullptr;

  // The metaclass's own class is its parent's metaclass, SOMClass.
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  c->somInitClass("M_TestAlpha", parent, 1, 1, +[]() -> SOMObject* { return new M_TestAlpha; });
  M_TestAlphaClassData.clsQueryModuleHandle = c->somAddStaticMethod(
      somIdFromString("clsQueryModuleHandle"), somMethodEntry(&clsQueryModuleHandleEntry));
  M_TestAlphaCClassData.parentMtab = parent;
  c->somClassReady();
  // Set last, so a non-null classObject stands for a class that has its methods and is ready.
  M_TestAlphaClassData.classObject = c;
  return c;
}

SOMClass* TestAlphaNewClass(LONG majorVersion, LONG minorVersion) {
  if (badVersion("TestAlphaNewClass", majorVersion, minorVersion)) return nullptr;
  if (TestAlphaClassData.classObject != nullptr) return TestAlphaClassData.classObject;
  SOMClass* parent = SOMObjectNewClass(1, 1);
  if (parent == nullptr) return nullptr;
  // The result is not used: the metaclass is taken from the class manager by name, and a failed
  // build shows up there as null.
  M_TestAlphaNewClass(0, 0);
  SOMClass* metaclass = SOMClassMgrObject->somFindClass(somIdFromString("M_TestAlpha"), 0, 0);
  if (metaclass == nullptr) {
    SOMError(SOMERROR_NoMetaclass, __FILE__, __LINE__);
    return nullptr;
  }
  // Looked up before the class object is made. Without TestBeta nothing is left half built,
  // classObject stays null, and a later call tries again.
  partnerClass = SOMClassMgrObject->somFindClass(somIdFromString("TestBeta"), 0, 0);
  if (partnerClass == nullptr) {
    SOMError(SOMERROR_ClassNotFound, __FILE__, __LINE__);
    return nullptr;
  }

  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("TestAlpha", parent, 1, 1, +[]() -> SOMObject* { return new TestAlpha; });
  TestAlphaClassData.alphaAskPartner = c->somAddStaticMethod(
      somIdFromString("alphaAskPartner"), somMethodEntry(&alphaAskPartnerEntry));
  c->somOverrideSMethod(somIdFromString("somInit"));
  // The token's function maps an object to its data member, so callers get the data without
  // knowing the layout of TestAlpha.
  TestAlphaCClassData.instanceDataToken = c->somSetInstanceData(
      +[](SOMObject* self) -> void* { return &static_cast<TestAlpha*>(self)->data; });
  TestAlphaCClassData.parentMtab = parent;
  c->somClassReady();
  TestAlphaClassData.classObject = c;
  return c;
}

const char alphaStrings[] = "Alpha strings";

const ModuleExport exports[] = {
    {1, "TestAlphaCClassData", &TestAlphaCClassData},
    {2, "TestAlphaClassData", &TestAlphaClassData},
    {3, "TestAlphaNewClass", reinterpret_cast<void*>(&TestAlphaNewClass)},
    {4, "M_TestAlphaCClassData", &M_TestAlphaCClassData},
    {5, "M_TestAlphaClassData", &M_TestAlphaClassData},
    {6, "M_TestAlphaNewClass", reinterpret_cast<void*>(&M_TestAlphaNewClass)},
};

const ModuleResource resources[] = {
    {RT_STRING, 1, alphaStrings},
};

// The counts 6 and 1 are written by hand and have to agree with the exports and resources arrays
// when an entry is added or removed.
const ModuleDefinition definition = {"SomTestA", "TestAlpha Class Library", exports, 6,
                                     resources, 1};

}  // namespace

CLASSWRIGHT_MODULE(definition)

// Test module SomTestB: the class TestBeta, found by the other test module by name only.
#include "platform/som/module.h"
#include "platform/som/som.h"

namespace {

class TestBeta : public SOMObject {
public:
  virtual const char* betaGreeting() { return "TestBeta says hello"; }
};

// The entry behind the betaGreeting token. A caller needs only the token and an object, not the
// TestBeta type.
const char* betaGreetingEntry(SOMObject* self) {
  return static_cast<TestBeta*>(self)->betaGreeting();
}

struct TestBetaClassDataStructure {
  SOMClass* classObject;
  somMToken betaGreeting;
} TestBetaClassData;

struct TestBetaCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
} TestBetaCClassData;

// Builds TestBeta on the first call and returns the same class object afterwards. The class is
// version 1.2, so 0.0, 1.0 and 1.2 are accepted while 1.3 and 2.0 are refused with null.
SOMClass* TestBetaNewClass(LONG majorVersion, LONG minorVersion) {
  if ((majorVersion != 0 && majorVersion != 1) || minorVersion > 2) {
    somPrintf("TestBetaNewClass: Error, bad version numbers.\n");
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  if (TestBetaClassData.classObject != nullptr) return TestBetaClassData.classObject;
  SOMClass* parent = SOMObjectNewClass(1, 1);
  SOMClass* metaclass = SOMClassNewClass(1, 1);
  // Both kernel classes are needed before anything is created: SOMObject as the parent, and
  // SOMClass to make the class object.
  if (parent == nullptr || metaclass == nullptr) return nullptr;

  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("TestBeta", parent, 1, 2, +[]() -> SOMObject* { return new TestBeta; });
  // The name given here is the one a caller must use to look up the token, so renaming it breaks
  // callers that find the method by name.
  TestBetaClassData.betaGreeting =
      c->somAddStaticMethod(somIdFromString("betaGreeting"), somMethodEntry(&betaGreetingEntry));
  TestBetaCClassData.parentMtab = parent;
  c->somClassReady();
  // Stored only after somClassReady, so the early return above hands out a finished class.
  TestBetaClassData.classObject = c;
  return c;
}

// A second class of the module, with no methods of its own.
SOMClass* TestDeltaNewClass(LONG majorVersion, LONG minorVersion) {
  // Plays the part that classObject plays for TestBeta. It stays null after a failed attempt, so
  // the next call builds again.
  static SOMClass* made = nullptr;
  if ((majorVersion != 0 && majorVersion != 1) || minorVersion > 2) {
    somPrintf("TestDeltaNewClass: Error, bad version numbers.\n");
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  if (made != nullptr) return made;
  SOMClass* parent = SOMObjectNewClass(1, 1);
  if (parent == nullptr) return nullptr;
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  // With no methods or data to add, plain SOMObject instances serve; only the class object tells
  // them apart.
  c->somInitClass("TestDelta", parent, 1, 2, +[]() -> SOMObject* { return new SOMObject; });
  c->somClassReady();
  return made = c;
}

const ModuleExport exports[] = {
    {1, "TestBetaCClassData", &TestBetaCClassData},
    {2, "TestBetaClassData", &TestBetaClassData},
    {3, "TestBetaNewClass", reinterpret_cast<void*>(&TestBetaNewClass)},
    {4, "TestDeltaNewClass", reinterpret_cast<void*>(&TestDeltaNewClass)},
};

// The 4 must match the length of exports. There are no resources, hence the null pointer with a
// count of 0.
const ModuleDefinition definition = {"SomTestB", "TestBeta Class Library", exports, 4, nullptr, 0};

}  // namespace

CLASSWRIGHT_MODULE(definition)

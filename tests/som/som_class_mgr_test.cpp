// The class manager: version rules, the class list and where a class's module is.
#include "platform/som/som.h"
#include "tests/som/som_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A class of version 2.3 made by the program itself.
SOMClass* versionedClass() {
  // The static initialiser runs once per process, so tests in any order share one class object and
  // the name is registered once.
  static SOMClass* made = [] {
    SOMClass* object = SOMObjectNewClass(0, 0);
    auto* c = static_cast<SOMClass*>(object->somGetClass()->somNew());
    c->somInitClass("Versioned", object, 2, 3, +[]() -> SOMObject* { return new SOMObject; });
    c->somClassReady();
    return c;
  }();
  return made;
}

using SomClassMgr = SomErrorsRecorded;

TEST_F(SomClassMgr, FindClassKeepsTheVersionRules) {
  SOMClass* versioned = versionedClass();
  struct Case {
    LONG major;
    LONG minor;
    bool found;
  };
  // Major 0 accepts any major version; any other must be equal, so 1.0 fails although the class is
  // 2.3. The minor is the least that will do: 2.3 passes and 2.4 fails. Major 0 does not lift that
  // rule, so 0.4 fails too.
  const Case cases[] = {
      {0, 0, true},  {2, 0, true},  {2, 3, true},  {0, 3, true},
      {2, 4, false}, {1, 0, false}, {3, 0, false}, {0, 4, false},
  };
  somId id = somIdFromString("Versioned");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    EXPECT_EQ(SOMClassMgrObject->somFindClass(id, c.major, c.minor), c.found ? versioned : nullptr);
    // The program's own class belongs to no module.
    EXPECT_EQ(SOMClassMgrObject->somLocateClassFile(id, c.major, c.minor), nullptr);
  }
  EXPECT_EQ(SOMClassMgrObject->somFindClass(somIdFromString("NoSuchClass"), 0, 0), nullptr);
  // An unknown name or an unsuitable version is a plain null result and no error. Only the null id
  // below is reported.
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(SOMClassMgrObject->somFindClass(nullptr, 0, 0), nullptr);
  EXPECT_EQ(errors(), std::vector<int>{SOMERROR_NullId});
}

TEST_F(SomClassMgr, ClassListNamesTheModuleOfAClass) {
  SOMClassMgr* mgr = SOMClassMgrObject;
  somId versioned = somIdFromString("Versioned");
  versionedClass();
  mgr->somSetClassModule(versioned, "Builtins");
  // No class of this name is registered, so the lookup below has no version to compare and answers
  // from the recorded module alone.
  mgr->somSetClassModule(somIdFromString("Elsewhere"), "Remote");
  EXPECT_STREQ(mgr->somLocateClassFile(versioned, 2, 0), "Builtins");
  EXPECT_EQ(mgr->somLocateClassFile(versioned, 3, 0), nullptr);  // registered, wrong version
  EXPECT_STREQ(mgr->somLocateClassFile(somIdFromString("Elsewhere"), 0, 0), "Remote");

  // A second call for the same class replaces the module; it does not add another entry.
  mgr->somSetClassModule(versioned, "Replaced");
  EXPECT_STREQ(mgr->somLocateClassFile(versioned, 0, 0), "Replaced");
  mgr->somSetClassModule(versioned, nullptr);
  EXPECT_EQ(mgr->somLocateClassFile(versioned, 0, 0), nullptr);
  // Comparing the whole list shows that passing null removed the entry for Versioned instead of
  // keeping it with an empty module.
  EXPECT_EQ(mgr->somGetClassModules(),
            (std::vector<std::pair<std::string, std::string>>{{"Elsewhere", "Remote"}}));
  // Also keeps the Elsewhere entry from reaching later tests in the same process, since the
  // manager is shared.
  mgr->somClearClassModules();
  EXPECT_TRUE(mgr->somGetClassModules().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(SomClassMgr, FreedClassLeavesTheRegistry) {
  SOMClass* object = SOMObjectNewClass(0, 0);
  auto* c = static_cast<SOMClass*>(object->somGetClass()->somNew());
  c->somInitClass("Shortlived", object, 1, 0, +[]() -> SOMObject* { return new SOMObject; });
  c->somClassReady();
  somId id = somIdFromString("Shortlived");
  EXPECT_EQ(SOMClassMgrObject->somClassFromId(id), c);
  // Freeing the class object must take it out of the registry, or the manager would go on handing
  // out a dangling pointer. The id itself stays usable for the second lookup.
  c->somFree();
  EXPECT_EQ(SOMClassMgrObject->somClassFromId(id), nullptr);
}

}  // namespace

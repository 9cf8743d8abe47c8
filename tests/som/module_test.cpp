// The module loader: test modules loaded by name from the modules directory, their exports
// and resources, built-in modules, and classes that the class list finds in modules.
#include "platform/som/module.h"
#include "platform/som/som.h"
#include "tests/som/som_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The class data layouts of the test module SomTestA.
struct ClassData {
  // exportAt casts a raw address to this type, so the order and types of the fields have to match
  // what the module exports.
  SOMClass* classObject;
  somMToken method;
};
struct CClassData {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};

// A failed load is recorded but does not end the test, so callers that need the module check the
// handle themselves. failName goes into the failure message.
HMODULE load(const char* name) {
  CHAR failName[64] = "";
  HMODULE module = NULLHANDLE;
  EXPECT_EQ(DosLoadModule(failName, sizeof failName, name, &module), NO_ERROR) << failName;
  return module;
}

// Looks an export up by ordinal alone. The cast is unchecked: T has to be the type that the module
// has at that ordinal.
template <class T>
T* exportAt(HMODULE module, ULONG ordinal) {
  PVOID address = nullptr;
  EXPECT_EQ(DosQueryProcAddr(module, ordinal, nullptr, &address), NO_ERROR);
  return static_cast<T*>(address);
}

using Modules = SomErrorsRecorded;

TEST_F(Modules, ClassOfOneModuleFindsAClassOfAnotherByNameOnly) {
  SOMClassMgr* mgr = SOMClassMgrObject;
  mgr->somSetClassModule(somIdFromString("TestAlpha"), "SomTestA");
  mgr->somSetClassModule(somIdFromString("TestBeta"), "SomTestB");

  SOMClass* alpha = mgr->somFindClass(somIdFromString("TestAlpha"), 1, 1);
  ASSERT_NE(alpha, nullptr);
  // Version 0, 0 asks for no particular version, and a second find gives the same class object.
  EXPECT_EQ(mgr->somFindClass(somIdFromString("TestAlpha"), 0, 0), alpha);
  // Loading SomTestA loaded SomTestB, because TestAlpha's creation function asked for TestBeta.
  HMODULE a = NULLHANDLE;
  HMODULE b = NULLHANDLE;
  ASSERT_EQ(DosQueryModuleHandle("SomTestA", &a), NO_ERROR);
  // This query looks only at modules already loaded and loads nothing itself, so it can show that
  // SomTestB came in through SomTestA.
  ASSERT_EQ(DosQueryModuleHandle("SomTestB", &b), NO_ERROR);
  EXPECT_NE(a, b);
  ASSERT_NE(mgr->somClassFromId(somIdFromString("TestBeta")), nullptr);

  // The metaclass is in no class list entry: it belongs to the module whose loading made it.
  SOMClass* metaclass = alpha->somGetClass();
  EXPECT_STREQ(metaclass->somGetName(), "M_TestAlpha");
  EXPECT_STREQ(mgr->somLocateClassFile(somIdFromString("M_TestAlpha"), 0, 0), "SomTestA");
  EXPECT_STREQ(mgr->somLocateClassFile(somIdFromString("TestBeta"), 1, 2), "SomTestB");

  // The class data by ordinal: the class object and the method tokens in release order.
  auto* alphaData = exportAt<ClassData>(a, 2);
  // Ordinal 1 has the parent table and the data token, 2 the class object and method token of
  // TestAlpha, and 5 the same for its metaclass.
  auto* alphaCData = exportAt<CClassData>(a, 1);
  auto* metaData = exportAt<ClassData>(a, 5);
  ASSERT_NE(alphaData, nullptr);
  EXPECT_EQ(alphaData->classObject, alpha);
  EXPECT_EQ(alphaCData->parentMtab, SOMObjectNewClass(0, 0));
  EXPECT_EQ(metaData->classObject, metaclass);

  SOMObject* object = alpha->somNew();
  // The object is a TestAlpha, yet the answer names TestBeta: the method has reached the class in
  // the other module.
  EXPECT_STREQ(somCall<const char*>(object, alphaData->method), "TestBeta says hello");
  // The token leads to the part of the object that belongs to TestAlpha. The pointer goes into the
  // object itself, so it is read before somFree.
  auto* counter = static_cast<LONG*>(somDataResolve(object, alphaCData->instanceDataToken));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(*counter, 7);
  // The class method finds the module's own handle through the class manager.
  EXPECT_EQ(somCall<HMODULE>(alpha, metaData->method, "TestAlpha", LONG{0}, LONG{0}), a);
  object->somFree();
  EXPECT_TRUE(errors().empty());
  // The class list belongs to the one class manager of the process, so the entries are taken out
  // again for the tests that follow.
  mgr->somClearClassModules();
}

// The cases build on each other and their order matters: the first find that succeeds registers
// TestDelta, and from then on another part refuses a wrong version.
TEST_F(Modules, VersionsAreCheckedAfterLoading) {
  somId delta = somIdFromString("TestDelta");
  SOMClassMgrObject->somSetClassModule(delta, "SomTestB");
  struct Case {
    LONG major;
    LONG minor;
    bool found;
    std::vector<int> errors;  // the creation function refuses what it cannot give
  };
  // 1.3 comes twice for this reason. At first the creation function runs and reports
  // SOMERROR_BadVersion; after 1.2 has succeeded, the same request gives null without an error.
  const Case cases[] = {
      {1, 3, false, {SOMERROR_BadVersion}},
      {2, 0, false, {SOMERROR_BadVersion}},
      {1, 2, true, {}},
      {0, 0, true, {}},
      {1, 3, false, {}},  // now registered: the manager's own rule refuses it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    // The recorded errors pile up over calls, so each case starts from an empty list.
    errors().clear();
    // The creation function prints its refusal to stdout. An empty capture in the last case shows
    // that it was not run again.
    testing::internal::CaptureStdout();
    SOMClass* found = SOMClassMgrObject->somFindClass(delta, c.major, c.minor);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(found != nullptr, c.found);
    EXPECT_EQ(errors(), c.errors);
    EXPECT_EQ(printed, c.errors.empty() ? "" : "TestDeltaNewClass: Error, bad version numbers.\n");
  }
  SOMClassMgrObject->somClearClassModules();
}

// Each case fails at a different stage, from the module name through the file to the export, and
// the caller sees the same null.
TEST_F(Modules, ClassListEntriesThatCannotBeLoadedGiveNull) {
  struct Case {
    const char* className;
    const char* moduleName;
  };
  const Case cases[] = {
      {"Ghost", "NoSuchModule"},     // no file
      {"Gamma", "SomTestB"},         // no GammaNewClass export
      {"Bare", "SomTestBare"},       // not a module
      {"Escape", "../bin/SomTestA"},  // a path, not a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    somId id = somIdFromString(c.className);
    SOMClassMgrObject->somSetClassModule(id, c.moduleName);
    EXPECT_EQ(SOMClassMgrObject->somFindClass(id, 0, 0), nullptr);
  }
  // Null is the only sign of these failures; no SOM error is recorded, unlike for a version that
  // the creation function refuses.
  EXPECT_TRUE(errors().empty());
  SOMClassMgrObject->somClearClassModules();
}

TEST(ModuleLoader, LoadsOnceByNameWithoutRegardToCase) {
  HMODULE module = load("SomTestB");
  ASSERT_NE(module, NULLHANDLE);
  // The handle identifies the module, so equal handles show that another spelling did not load a
  // second copy.
  EXPECT_EQ(load("SOMTESTB"), module);
  EXPECT_EQ(load("somtestb"), module);
  CHAR name[16];
  ASSERT_EQ(DosQueryModuleName(module, sizeof name, name), NO_ERROR);
  // The name comes back in the module's own spelling, not in that of the last request.
  EXPECT_STREQ(name, "SomTestB");
  // SomTestB has 8 characters and needs 9 bytes with its terminating null, so a buffer of 8 is one
  // too small.
  EXPECT_EQ(DosQueryModuleName(module, 8, name), ERROR_BUFFER_OVERFLOW);
  EXPECT_STREQ(DosQueryModuleDescription(module), "TestBeta Class Library");
  HMODULE queried = NULLHANDLE;
  EXPECT_EQ(DosQueryModuleHandle("sOmTeStB", &queried), NO_ERROR);
  EXPECT_EQ(queried, module);
  EXPECT_EQ(DosQueryModuleHandle("NoSuchModule", &queried), ERROR_MOD_NOT_FOUND);
  // queried still held the handle from the query before, so this shows that a failed query resets
  // it.
  EXPECT_EQ(queried, NULLHANDLE);
}

TEST(ModuleLoader, BadModulesAndNamesGiveErrorCodes) {
  struct Case {
    std::string name;
    APIRET rc;
    std::string failName;
  };
  // The fail name is mostly the name asked for. For SomTestUnresolved it is the symbol that could
  // not be found, which tells more than the module's name.
  const Case cases[] = {
      {"NoSuchModule", ERROR_MOD_NOT_FOUND, "NoSuchModule"},
      {"SomTestBare", ERROR_BAD_EXE_FORMAT, "SomTestBare"},
      {"SomTestMisnamed", ERROR_BAD_EXE_FORMAT, "SomTestMisnamed"},
      {"SomTestUnresolved", ERROR_PROC_NOT_FOUND, "somTestAbsentSymbol"},
      {"../bin/SomTestA", ERROR_INVALID_NAME, "../bin/SomTestA"},
      {"..", ERROR_INVALID_NAME, ".."},
      {"bin/SomTestA", ERROR_INVALID_NAME, "bin/SomTestA"},
      {"bin\\SomTestA", ERROR_INVALID_NAME, "bin\\SomTestA"},
      {"C:SomTestA", ERROR_INVALID_NAME, "C:SomTestA"},
      {"", ERROR_INVALID_NAME, ""},
      {std::string(300, 'x'), ERROR_FILENAME_EXCED_RANGE, std::string(63, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 64 bytes hold 63 characters and the terminating null, so the name of 300 characters
    // comes back cut to 63. The starting text shows that the buffer is written even for the empty
    // name, where it has to become empty.
    CHAR failName[64] = "unchanged";
    // 99 is only a marker: NULLHANDLE afterwards has to come from the failed load.
    HMODULE module = 99;
    EXPECT_EQ(DosLoadModule(failName, sizeof failName, c.name.c_str(), &module), c.rc);
    EXPECT_EQ(module, NULLHANDLE);
    EXPECT_EQ(failName, c.failName);
    HMODULE queried = 99;
    // A module that failed to load must not stay behind under its name. The exact error code is
    // left open here.
    EXPECT_NE(DosQueryModuleHandle(c.name.c_str(), &queried), NO_ERROR);
  }
  HMODULE module = NULLHANDLE;
  // The buffer for the fail name is optional: null with length 0 is accepted, and the error is
  // about the module name or the missing result pointer.
  EXPECT_EQ(DosLoadModule(nullptr, 0, nullptr, &module), ERROR_INVALID_NAME);
  EXPECT_EQ(DosLoadModule(nullptr, 0, "SomTestB", nullptr), ERROR_INVALID_PARAMETER);
}

TEST(ModuleLoader, ExportsAndResourcesThroughTheModuleTable) {
  HMODULE module = load("SomTestA");
  ASSERT_NE(module, NULLHANDLE);
  PVOID byOrdinal = nullptr;
  PVOID byName = nullptr;
  // Ordinal 0 means a lookup by name. Both ways have to lead to the same table entry.
  ASSERT_EQ(DosQueryProcAddr(module, 3, nullptr, &byOrdinal), NO_ERROR);
  ASSERT_EQ(DosQueryProcAddr(module, 0, "TestAlphaNewClass", &byName), NO_ERROR);
  EXPECT_NE(byOrdinal, nullptr);
  EXPECT_EQ(byOrdinal, byName);

  const void* resource = nullptr;
  ASSERT_EQ(DosGetResource(module, RT_STRING, 1, &resource), NO_ERROR);
  EXPECT_STREQ(static_cast<const char*>(resource), "Alpha strings");

  struct Case {
    const char* what;
    HMODULE module;
    ULONG ordinal;
    const char* name;
    APIRET rc;
  };
  // Taken to be a handle that no loaded module has, as it lies 1000 above a real one.
  const HMODULE unknown = module + 1000;
  const Case cases[] = {
      {"unknown ordinal", module, 7, nullptr, ERROR_INVALID_ORDINAL},
      {"missing name", module, 0, "TestGammaNewClass", ERROR_PROC_NOT_FOUND},
      // Only the table counts, not the shared object's own symbols.
      {"symbol outside the table", module, 0, CLASSWRIGHT_MODULE_SYMBOL, ERROR_PROC_NOT_FOUND},
      {"no ordinal and no name", module, 0, nullptr, ERROR_INVALID_PARAMETER},
      {"null handle", NULLHANDLE, 3, nullptr, ERROR_INVALID_HANDLE},
      {"unknown handle", unknown, 3, nullptr, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a non-null pointer, so that null afterwards shows the failed lookup cleared it.
    PVOID address = &byName;
    EXPECT_EQ(DosQueryProcAddr(c.module, c.ordinal, c.name, &address), c.rc);
    EXPECT_EQ(address, nullptr);
  }
  // Type and number both have to match: string resource 1 exists, but neither string 2 nor menu 1
  // does.
  EXPECT_EQ(DosGetResource(module, RT_STRING, 2, &resource), ERROR_RESOURCE_NOT_FOUND);
  EXPECT_EQ(DosGetResource(module, RT_MENU, 1, &resource), ERROR_RESOURCE_NOT_FOUND);
  EXPECT_EQ(DosGetResource(unknown, RT_STRING, 1, &resource), ERROR_INVALID_HANDLE);
  // resource pointed to the strings found above, so null shows that failed lookups clear it as
  // well.
  EXPECT_EQ(resource, nullptr);
  EXPECT_EQ(DosQueryModuleDescription(unknown), nullptr);
  CHAR name[16];
  EXPECT_EQ(DosQueryModuleName(unknown, sizeof name, name), ERROR_INVALID_HANDLE);
}

// A module linked into the program, with a class that the class list finds in it.
SOMClass* BuiltinGadgetNewClass(LONG, LONG) {
  // The static makes the class on the first call and gives the same object afterwards, whatever
  // version is asked for.
  static SOMClass* made = [] {
    SOMClass* object = SOMObjectNewClass(0, 0);
    // The class of SOMObject's class object is the metaclass, and a new instance of it is a class
    // still without name or parent. somInitClass has to fill it in before somClassReady.
    auto* c = static_cast<SOMClass*>(object->somGetClass()->somNew());
    // The version is 1.0, which the find in the test below asks for. The plus turns the lambda
    // into a plain function pointer.
    c->somInitClass("BuiltinGadget", object, 1, 0, +[]() -> SOMObject* { return new SOMObject; });
    c->somClassReady();
    return c;
  }();
  return made;
}

const char builtinMenu[] = "menu";
// The class manager looks for the class name followed by NewClass, so the export has to be spelled
// this way for BuiltinGadget to be found.
const ModuleExport builtinExports[] = {
    {1, "BuiltinGadgetNewClass", reinterpret_cast<void*>(&BuiltinGadgetNewClass)},
};
const ModuleResource builtinResources[] = {{RT_MENU, 28700, builtinMenu}};
// Each table is followed by its number of entries, so a row added to a table needs its count
// raised here.
const ModuleDefinition builtinDefinition = {"TestBuiltins", "Built-in test module",
                                            builtinExports, 1, builtinResources, 1};

TEST_F(Modules, BuiltInModulesAreRegisteredOnceAndServeTheirClasses) {
  HMODULE module = DosRegisterModule(&builtinDefinition);
  ASSERT_NE(module, NULLHANDLE);
  EXPECT_EQ(DosRegisterModule(&builtinDefinition), module);
  const ModuleDefinition sameName = {"TESTBUILTINS", "another", nullptr, 0, nullptr, 0};
  // Names are compared without regard to case and the first definition stays, as the description
  // below shows.
  EXPECT_EQ(DosRegisterModule(&sameName), module);
  EXPECT_EQ(DosQueryModuleDescription(module), std::string("Built-in test module"));
  HMODULE queried = NULLHANDLE;
  EXPECT_EQ(DosQueryModuleHandle("testbuiltins", &queried), NO_ERROR);
  EXPECT_EQ(queried, module);
  // Loading by name finds the registered module, with no file of that name needed.
  EXPECT_EQ(load("TestBuiltins"), module);
  const void* menu = nullptr;
  EXPECT_EQ(DosGetResource(module, RT_MENU, 28700, &menu), NO_ERROR);
  // The address has to be that of the array itself, not of a copy.
  EXPECT_EQ(menu, builtinMenu);

  const ModuleDefinition unnamed = {nullptr, "no name", nullptr, 0, nullptr, 0};
  const ModuleDefinition path = {"../x", "a path", nullptr, 0, nullptr, 0};
  // Claims two exports but has a null table, which registration has to refuse rather than read.
  const ModuleDefinition noTable = {"NoTable", "count without table", nullptr, 2, nullptr, 0};
  EXPECT_EQ(DosRegisterModule(nullptr), NULLHANDLE);
  EXPECT_EQ(DosRegisterModule(&unnamed), NULLHANDLE);
  EXPECT_EQ(DosRegisterModule(&path), NULLHANDLE);
  EXPECT_EQ(DosRegisterModule(&noTable), NULLHANDLE);

  somId id = somIdFromString("BuiltinGadget");
  SOMClassMgrObject->somSetClassModule(id, "TestBuiltins");
  // This goes the whole way: class list entry, registered module, export table, then
  // BuiltinGadgetNewClass.
  SOMClass* gadget = SOMClassMgrObject->somFindClass(id, 1, 0);
  ASSERT_NE(gadget, nullptr);
  EXPECT_STREQ(gadget->somGetName(), "BuiltinGadget");
  EXPECT_STREQ(SOMClassMgrObject->somLocateClassFile(id, 0, 0), "TestBuiltins");
  EXPECT_TRUE(errors().empty());
  SOMClassMgrObject->somClearClassModules();
}

TEST(ModuleLoader, ModulesDirectoryIsConfiguredOrBesideTheProgram) {
  const char* configured = std::getenv("CLASSWRIGHT_MODULES");
  std::string expected;
  // A variable that is set but empty counts as not set.
  if (configured != nullptr && *configured != '\0') {
    expected = configured;
  } else {
    // readlink adds no terminating null. The zeroed array and the one byte held back provide it.
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    // Cuts at the last slash, so /a/b/tests gives /a/b without a slash at the end.
    expected = std::string(exe).substr(0, std::string(exe).rfind('/'));
  }
  EXPECT_EQ(DosQueryModuleDirectory(), expected);
}

}  // namespace

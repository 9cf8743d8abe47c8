// The folder class builder: what a definition makes of a class and its metaclass on WPFolder
// (names, versions, parents, introduced methods and their tokens, overrides, instance data,
// class data), the version rules of the creation functions, and a methods table computed
// from another constexpr table.
#include "classlib/folderclassbuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/wps/classes.h"
#include "platform/wps/wpfolder.h"
#include "tests/support/som_names.h"

namespace {

class Probe : public WPFolder {
 public:
  // Introduced, in release order; a page table of the test's own leads to them.
  virtual ULONG AddFirstPage(HWND notebook) { return notebook + 1; }
  virtual ULONG AddSecondPage(HWND notebook) { return notebook + 2; }
  struct Data {
    ULONG pages = 0;
  } data;
};

class M_Probe : public M_WPFolder {
 public:
  virtual ULONG clsQueryProbe(ULONG value) { return value * 10; }
};

class LaxProbe : public WPFolder {};
class M_LaxProbe : public M_WPFolder {};

struct ProbeClassDataStructure {
  SOMClass* classObject;
  somMToken tokens[2];
};
struct ProbeCClassDataStructure {
  somMethodTabs parentMtab;
  somDToken instanceDataToken;
};
struct M_ProbeClassDataStructure {
  SOMClass* classObject;
  somMToken clsQueryProbe;
};
ProbeClassDataStructure ProbeClassData = {};
ProbeCClassDataStructure ProbeCClassData = {};
M_ProbeClassDataStructure M_ProbeClassData = {};
ProbeCClassDataStructure M_ProbeCClassData = {};
ProbeClassDataStructure LaxProbeClassData = {};
ProbeCClassDataStructure LaxProbeCClassData = {};
ProbeClassDataStructure M_LaxProbeClassData = {};
ProbeCClassDataStructure M_LaxProbeCClassData = {};

// The table that the introduced methods are computed from, as a library's page table.
struct Page {
  const char* method;
  ULONG (Probe::*add)(HWND);
};
constexpr Page kPages[] = {
    {"AddFirstPage", &Probe::AddFirstPage},
    {"AddSecondPage", &Probe::AddSecondPage},
};
template <std::size_t... I>
constexpr std::array<IntroducedMethod, sizeof...(I)> PageMethods(std::index_sequence<I...>) {
  return {IntroducedMethod{kPages[I].method, MethodEntry<kPages[I].add>,
                           &ProbeClassData.tokens[I]}...};
}
constexpr auto kMethods = PageMethods(std::make_index_sequence<std::size(kPages)>());
static_assert(kMethods.size() == std::size(ProbeClassDataStructure{}.tokens));

constexpr IntroducedMethod kMetaclassMethods[] = {
    {"clsQueryProbe", MethodEntry<&M_Probe::clsQueryProbe>, &M_ProbeClassData.clsQueryProbe},
};
constexpr const char* kOverrides[] = {"wpOpen", "wpDrop", "wpDelete"};
constexpr const char* kMetaclassOverrides[] = {"wpclsQueryStyle", "wpclsQueryTitle"};

std::vector<SOMClass*> readyClasses;

constexpr FolderClassDefinition kProbe = {
    .folderClass = {.name = "Probe",
                    .factory = &NewInstance<Probe>,
                    .methods = kMethods,
                    .overrides = kOverrides,
                    .instanceData = InstanceData{.locate = MemberData<&Probe::data>,
                                                 .token = &ProbeCClassData.instanceDataToken},
                    .classObject = &ProbeClassData.classObject,
                    .parentMtab = &ProbeCClassData.parentMtab},
    .metaclass = {.name = "M_Probe",
                  .factory = &NewInstance<M_Probe>,
                  .methods = kMetaclassMethods,
                  .overrides = kMetaclassOverrides,
                  .classObject = &M_ProbeClassData.classObject,
                  .parentMtab = &M_ProbeCClassData.parentMtab},
    .majorVersion = 1,
    .minorVersion = 1,
    .onceReady = +[](SOMClass* c) { readyClasses.push_back(c); },
};

constexpr FolderClassDefinition kLaxProbe = {
    .folderClass = {.name = "LaxProbe",
                    .factory = &NewInstance<LaxProbe>,
                    .classObject = &LaxProbeClassData.classObject,
                    .parentMtab = &LaxProbeCClassData.parentMtab},
    .metaclass = {.name = "M_LaxProbe",
                  .factory = &NewInstance<M_LaxProbe>,
                  .classObject = &M_LaxProbeClassData.classObject,
                  .parentMtab = &M_LaxProbeCClassData.parentMtab},
    .majorVersion = 1,
    .minorVersion = 1,
    .versionRule = VersionRule::kMinorUpToOne,
};

SOMClass* ProbeNewClass(LONG major, LONG minor) { return NewFolderClass<kProbe>(major, minor); }
SOMClass* M_ProbeNewClass(LONG major, LONG minor) {
  return NewFolderMetaclass<kProbe>(major, minor);
}
SOMClass* LaxProbeNewClass(LONG major, LONG minor) {
  return NewFolderClass<kLaxProbe>(major, minor);
}
SOMClass* M_LaxProbeNewClass(LONG major, LONG minor) {
  return NewFolderMetaclass<kLaxProbe>(major, minor);
}

int errors = 0;
void CountError(int, const char*, int) { ++errors; }

using testsupport::Names;

TEST(FolderClassBuilder, BuildsTheClassAndItsMetaclassOnWPFolderOnceWithTheirClassData) {
  SOMClass* probe = ProbeNewClass(1, 1);
  ASSERT_NE(probe, nullptr);
  SOMClass* meta = probe->somGetClass();
  SOMClass* folder = SOMClassMgrObject->somFindClass(somIdFromString("WPFolder"), 1, 1);
  SOMClass* metaFolder = SOMClassMgrObject->somFindClass(somIdFromString("M_WPFolder"), 1, 1);
  // Building the class built the metaclass first; each is made once.
  EXPECT_EQ(M_ProbeNewClass(0, 0), meta);
  EXPECT_EQ(ProbeNewClass(0, 1), probe);
  EXPECT_EQ(readyClasses, std::vector<SOMClass*>{probe});

  EXPECT_STREQ(probe->somGetName(), "Probe");
  EXPECT_STREQ(meta->somGetName(), "M_Probe");
  EXPECT_EQ(probe->somGetParent(), folder);
  EXPECT_EQ(meta->somGetParent(), metaFolder);
  EXPECT_EQ(meta->somGetClass(), metaFolder->somGetClass());
  for (SOMClass* c : {probe, meta}) {
    LONG major = 0, minor = 0;
    c->somGetVersionNumbers(&major, &minor);
    EXPECT_EQ(major * 10 + minor, 11) << c->somGetName();
    EXPECT_TRUE(c->somIsReady());
    EXPECT_EQ(SOMClassMgrObject->somClassFromId(somIdFromString(c->somGetName())), c);
  }
  EXPECT_EQ(ProbeClassData.classObject, probe);
  EXPECT_EQ(M_ProbeClassData.classObject, meta);
  EXPECT_EQ(ProbeCClassData.parentMtab, folder);
  EXPECT_EQ(M_ProbeCClassData.parentMtab, metaFolder);

  // The introduced methods in release order, each token where the class data keeps it.
  EXPECT_EQ(Names(probe->somGetIntroducedMethods()),
            (std::vector<std::string>{"AddFirstPage", "AddSecondPage"}));
  EXPECT_EQ(probe->somGetIntroducedMethods()[0], ProbeClassData.tokens[0]);
  EXPECT_EQ(probe->somGetIntroducedMethods()[1], ProbeClassData.tokens[1]);
  EXPECT_EQ(Names(meta->somGetIntroducedMethods()), std::vector<std::string>{"clsQueryProbe"});
  EXPECT_EQ(meta->somGetIntroducedMethods()[0], M_ProbeClassData.clsQueryProbe);
  EXPECT_EQ(Names(probe->somGetOverriddenMethods()),
            (std::vector<std::string>{"wpOpen", "wpDrop", "wpDelete"}));
  EXPECT_EQ(Names(meta->somGetOverriddenMethods()),
            (std::vector<std::string>{"wpclsQueryStyle", "wpclsQueryTitle"}));
  EXPECT_EQ(M_ProbeCClassData.instanceDataToken, nullptr);
  ASSERT_NE(ProbeCClassData.instanceDataToken, nullptr);
  EXPECT_EQ(probe->somGetInstanceToken(), ProbeCClassData.instanceDataToken);

  // The tokens lead to the member functions, of an instance and of the class object.
  auto* object = static_cast<Probe*>(probe->somNew());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(somCall<ULONG>(object, ProbeClassData.tokens[0], HWND(40)), 41u);
  EXPECT_EQ(somCall<ULONG>(object, ProbeClassData.tokens[1], HWND(40)), 42u);
  EXPECT_EQ(somCall<ULONG>(probe, M_ProbeClassData.clsQueryProbe, ULONG(7)), 70u);
  EXPECT_EQ(somDataResolve(object, ProbeCClassData.instanceDataToken), &object->data);
  object->somFree();
}

TEST(FolderClassBuilder, CreationFunctionsAcceptTheVersionsOfTheirRuleAndReportAnyOther) {
  struct Case {
    LONG major, minor;
    bool zeroOrOne, minorUpToOne;
  };
  const Case cases[] = {
      {0, 0, true, true},   {1, 0, true, true},    {0, 1, true, true},   {1, 1, true, true},
      {0, -1, false, true}, {1, -5, false, true},  {2, 0, false, false}, {1, 2, false, false},
      {-1, 0, false, false}, {-1, -1, false, false},
  };
  struct Creator {
    somNewClassFunction newClass;
    const char* message;
    bool minorUpToOne;
  };
  const Creator creators[] = {
      {&ProbeNewClass, "ProbeNewClass: Error, bad version numbers.\n", false},
      {&M_ProbeNewClass, "M_ProbeNewClass: Error, bad version numbers.\n", false},
      {&LaxProbeNewClass, "LaxProbeNewClass: Error, bad version numbers.\n", true},
      {&M_LaxProbeNewClass, "M_LaxProbeNewClass: Error, bad version numbers.\n", true},
  };
  for (const Creator& creator : creators) {
    SOMClass* built = creator.newClass(1, 1);
    ASSERT_NE(built, nullptr) << creator.message;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(creator.message) + std::to_string(c.major) + "." +
                   std::to_string(c.minor));
      bool accepted = creator.minorUpToOne ? c.minorUpToOne : c.zeroOrOne;
      errors = 0;
      somErrorHandler previous = somSetErrorHandler(&CountError);
      testing::internal::CaptureStdout();
      SOMClass* made = creator.newClass(c.major, c.minor);
      std::string printed = testing::internal::GetCapturedStdout();
      somSetErrorHandler(previous);
      EXPECT_EQ(made, accepted ? built : nullptr);
      EXPECT_EQ(errors, accepted ? 0 : 1);
      EXPECT_EQ(printed, accepted ? "" : creator.message);
    }
  }
}

struct Shape : SOMObject {
  virtual int sides(int doubled) { return doubled * 0; }
};
struct Square : Shape {
  int sides(int doubled) override { return doubled * 4; }
};

TEST(FolderClassBuilder, AMethodEntryCallsTheOverrideOfTheObjectsClass) {
  Square square;
  auto entry = reinterpret_cast<int (*)(SOMObject*, int)>(MethodEntry<&Shape::sides>());
  EXPECT_EQ(entry(&square, 2), 8);
}

}  // namespace

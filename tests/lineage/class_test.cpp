// The ClassTree class as the shell and SOM see it through the Lineage module: exports by
// ordinal, description, resources, creation with its versions, and the metaclass methods.
#include "platform/pm/resources.h"
#include "platform/som/module.h"
#include "tests/lineage/tree_fixture.h"

namespace {

// Fixture that reaches the class library the way other programs do: Module() looks up the handle,
// Export() turns an ordinal or a name into an address, and Found() asks the class manager for a
// class object by name. The addresses come back untyped, so each test must cast an ordinal to the
// type that belongs to it.
class ClassTreeClass : public TreeTest {
 protected:
  // The query finds a module that is already loaded and loads nothing itself. A failure is
  // recorded but does not stop the test, and the caller then gets NULLHANDLE.
  HMODULE Module() {
    HMODULE module = NULLHANDLE;
    EXPECT_EQ(DosQueryModuleHandle("Lineage", &module), NO_ERROR);
    return module;
  }
  static SOMClass* Found(const char* name) {
    return SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0);
  }
  // A nonzero ordinal selects the export by number; with ordinal 0 the name is used instead.
  void* Export(ULONG ordinal, PCSZ name = nullptr) {
    PVOID address = nullptr;
    EXPECT_EQ(DosQueryProcAddr(Module(), ordinal, name, &address), NO_ERROR) << ordinal << name;
    return address;
  }
};

// At file scope because the error handler is a plain function that carries no state. It must be
// set to 0 before each run that counts.
int errors = 0;
void CountError(int, const char*, int) { ++errors; }

using NewClass = SOMClass* (*)(LONG, LONG);

TEST_F(ClassTreeClass, ModuleExportsItsClassesByOrdinalAndDescribesItself) {
  const char* const names[] = {"ClassTreeCClassData",   "ClassTreeClassData",
                               "ClassTreeNewClass",     "M_ClassTreeCClassData",
                               "M_ClassTreeClassData",  "M_ClassTreeNewClass"};
  // Ordinals start at 1 and the array at 0: ordinal 3 is compared with names[2],
  // "ClassTreeNewClass".
  for (ULONG ordinal = 1; ordinal <= 6; ++ordinal)
    EXPECT_EQ(Export(ordinal), Export(0, names[ordinal - 1])) << names[ordinal - 1];
  PVOID none = nullptr;
  EXPECT_EQ(DosQueryProcAddr(Module(), 7, nullptr, &none), ERROR_INVALID_ORDINAL);
  EXPECT_STREQ(DosQueryModuleDescription(Module()), "ClassTree Class Library");

  // The class data: the class objects, the metaclass's one token, the parents' tables.
  SOMClass* tree = reinterpret_cast<NewClass>(Export(3))(1, 1);
  SOMClass* meta = reinterpret_cast<NewClass>(Export(6))(1, 1);
  // Each data block is read through its first pointer: at ordinals 2 and 5 it is the class itself,
  // at 1 and 4 the parent's class object.
  EXPECT_EQ(*static_cast<SOMClass**>(Export(2)), tree);
  EXPECT_EQ(*static_cast<SOMClass**>(Export(5)), meta);
  EXPECT_EQ(*static_cast<SOMClass**>(Export(1)), Found("WPFolder"));
  EXPECT_EQ(*static_cast<SOMClass**>(Export(4)), Found("M_WPFolder"));
  // The same block seen as an array of tokens: slot 0 is the class object checked above, slot 1
  // the method token.
  auto* metaData = static_cast<somMToken*>(Export(5));
  ASSERT_NE(metaData[1], nullptr);
  EXPECT_STREQ(somStringFromId(metaData[1]->methodId), "clsQueryModuleHandle");
  // Through its token the metaclass names the module of a class, as the system knows it.
  using ModuleHandle = HMODULE (*)(SOMObject*, PCSZ, LONG, LONG);
  // The class object is the receiver, since a metaclass method runs on the class and not on one of
  // its instances.
  auto handle = reinterpret_cast<ModuleHandle>(somResolve(tree, metaData[1]));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle(tree, "ClassTree", 0, 0), Module());
  EXPECT_EQ(handle(tree, "NoSuchClass", 0, 0), NULLHANDLE);

  const void* resource = nullptr;
  struct Resource {
    ULONG type, id;
  };
  for (Resource r : {Resource{RT_POINTER, 2}, Resource{RT_MENU, 28700}, Resource{RT_DIALOG, 1}})
    EXPECT_EQ(DosGetResource(Module(), r.type, r.id, &resource), NO_ERROR) << r.type << " " << r.id;
  // The loop ended with the dialog in `resource`, so the menu is fetched again before the cast,
  // which checks nothing.
  ASSERT_EQ(DosGetResource(Module(), RT_MENU, 28700, &resource), NO_ERROR);
  auto* menu = static_cast<const MenuTemplate*>(resource);
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_EQ(menu->items[0].style, MIS_SEPARATOR);
  EXPECT_EQ(menu->items[1].id, 28700);
  EXPECT_STREQ(menu->items[1].text, "~Product Information");
}

TEST_F(ClassTreeClass, CreationChecksVersionsAndBuildsEachClassOnce) {
  struct Creator {
    ULONG ordinal;
    const char* message;
  };
  for (Creator creator : {Creator{3, "ClassTreeNewClass: Error, bad version numbers.\n"},
                          Creator{6, "M_ClassTreeNewClass: Error, bad version numbers.\n"}}) {
    SCOPED_TRACE(creator.ordinal);
    auto newClass = reinterpret_cast<NewClass>(Export(creator.ordinal));
    SOMClass* first = newClass(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(newClass(1, 0), first);
    EXPECT_EQ(newClass(0, 1), first);
    EXPECT_EQ(newClass(1, 1), first);
    errors = 0;
    // With a handler that only counts, control returns to the creation function after each error
    // and its null result can be checked.
    somErrorHandler previous = somSetErrorHandler(&CountError);
    testing::internal::CaptureStdout();
    // One number at a time is out of bounds: major above 1, minor above 1, major below 0, minor
    // below 0. The check in the loop must not be a fatal one, as leaving here would keep both the
    // output capture and the handler in place.
    for (auto [major, minor] :
         {std::pair{2, 0}, std::pair{1, 2}, std::pair{-1, 0}, std::pair{0, -1}})
      EXPECT_EQ(newClass(major, minor), nullptr) << major << "." << minor;
    std::string printed = testing::internal::GetCapturedStdout();
    somSetErrorHandler(previous);
    EXPECT_EQ(errors, 4);
    // Four refusals print the message four times and nothing else.
    EXPECT_EQ(printed, std::string(creator.message) + creator.message + creator.message +
                           creator.message);
  }
  SOMClass* tree = Class("ClassTree");
  LONG major = 0, minor = 0;
  tree->somGetVersionNumbers(&major, &minor);
  // Version 1.1 gives 1 * 10 + 1 = 11.
  EXPECT_EQ(major * 10 + minor, 11);
  EXPECT_EQ(tree->somGetParent(), Found("WPFolder"));
  EXPECT_STREQ(tree->somGetClass()->somGetName(), "M_ClassTree");
  EXPECT_EQ(tree->somGetClass()->somGetParent(), Found("M_WPFolder"));
  EXPECT_TRUE(tree->somGetIntroducedMethods().empty());
  std::vector<std::string> overrides;
  for (somId id : tree->somGetOverriddenMethods()) overrides.push_back(*id);
  // The vectors are compared in order, so a changed order of the overrides fails as much as a
  // missing one.
  EXPECT_EQ(overrides,
            (std::vector<std::string>{
                "wpInitData", "wpAddFolderIncludePage", "wpAddFolderSortPage",
                "wpAddFolderView1Page", "wpAddFolderView2Page", "wpAddFolderView3Page",
                "wpAddFile1Page", "wpAddFile2Page", "wpAddFile3Page", "wpModifyPopupMenu",
                "wpFilterPopupMenu", "wpMenuItemSelected", "wpOpen", "wpSetup", "wpSaveState",
                "wpRestoreState", "wpDragOver", "wpDrop", "wpCopiedFromTemplate", "wpDelete",
                "wpQueryDefaultHelp"}));
  std::vector<std::string> metaOverrides;
  for (somId id : tree->somGetClass()->somGetOverriddenMethods()) metaOverrides.push_back(*id);
  EXPECT_EQ(metaOverrides, (std::vector<std::string>{
                               "wpclsQueryTitle", "wpclsInitData", "wpclsQueryIconData",
                               "wpclsUnInitData", "wpclsQueryDefaultView", "wpclsQueryStyle"}));
}

TEST_F(ClassTreeClass, MetaclassGivesTitleIconTreeViewAndTheFoldersStyle) {
  M_WPObject* tree = Class("ClassTree");
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(tree->wpclsQueryTitle(), "Class Tree");
  EXPECT_EQ(tree->wpclsQueryDefaultView(), ULONG(OPEN_TREE));
  EXPECT_EQ(tree->wpclsQueryStyle(), Class("WPFolder")->wpclsQueryStyle());
  // Without a buffer the call still reports the size, the same 28 as with one.
  EXPECT_EQ(tree->wpclsQueryIconData(nullptr), 28u);
  ICONINFO icon{};
  // A marker value: the call must leave cb as the caller set it.
  icon.cb = 99;
  EXPECT_EQ(tree->wpclsQueryIconData(&icon), 28u);
  EXPECT_EQ(icon.fFormat, ULONG(ICON_RESOURCE));
  EXPECT_EQ(icon.hmod, Module());
  EXPECT_EQ(icon.resid, 2u);
  EXPECT_EQ(icon.cb, 99u);
  // A new class tree takes the class's title.
  WPFolder* made = NewTree();
  ASSERT_NE(made, nullptr);
  // The desktop already holds a "Class Tree" from the first start, hence the ":1".
  EXPECT_STREQ(made->wpQueryTitle(), "Class Tree:1");
}

}  // namespace

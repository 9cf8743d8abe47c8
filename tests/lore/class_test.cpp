// The Lorebook class as the shell and other libraries see it through the Lore module: creation
// and versions, exports, class data, metaclass methods, resources, and the style that keeps
// a class folder where the class tree put it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/resources.h"
#include "platform/som/module.h"
#include "tests/lore/lore_fixture.h"
#include "tests/support/som_names.h"

namespace {

// Compares several routes to the same class: the module's exports by ordinal, the class manager's
// lookup by name, the class and metaclass objects, and live folders in the shell. The fixture
// supplies the loaded module, the exports and the objects, so a test starts from a class that can
// already be looked up. Tests of folder behaviour first read the journal to empty it, then act,
// then read it again, so that only the entries of that action are compared. The error counter is
// the one piece of state kept in this namespace, and the test that uses it resets it itself.
class LorebookClassTest : public LoreTest {};

// Kept at namespace scope because the handler below is installed as a plain function pointer and
// has no object in which to count.
int errors = 0;
void CountError(int, const char*, int) { ++errors; }

using testsupport::Names;

TEST_F(LorebookClassTest, CreationFunctionsTakeVersionsUpToOneOneAndBuildEachClassOnce) {
  using NewClass = SOMClass* (*)(LONG, LONG);
  struct Case {
    ULONG ordinal;
    const char* function;
    const char* className;
  };
  for (const Case& c : {Case{3, "LorebookNewClass", "Lorebook"},
                        Case{6, "M_LorebookNewClass", "M_Lorebook"}}) {
    SCOPED_TRACE(c.function);
    auto newClass = reinterpret_cast<NewClass>(Export(c.ordinal));
    ASSERT_NE(newClass, nullptr);
    // The class is found by name before the creation function is called, so equality with this
    // pointer shows that the function hands back the existing class object and does not build a
    // second one.
    SOMClass* made = SOMClassMgrObject->somFindClass(somIdFromString(c.className), 0, 0);
    ASSERT_NE(made, nullptr);
    for (auto [major, minor] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
      EXPECT_EQ(newClass(major, minor), made) << major << "." << minor;
    // Reset for each of the two classes: without this the second pass would end at 8 instead of 4.
    errors = 0;
    somErrorHandler previous = somSetErrorHandler(&CountError);
    // Output is captured only around the refused calls, and the capture is ended and the old
    // handler put back before the checks, so a failing check cannot leave either in place for
    // later tests.
    testing::internal::CaptureStdout();
    // One case for each way out of range: major above 1, minor above 1 under major 1, negative
    // major, negative minor.
    for (auto [major, minor] : {std::pair{2, 0}, {1, 2}, {-1, 0}, {1, -1}})
      EXPECT_EQ(newClass(major, minor), nullptr) << major << "." << minor;
    std::string printed = testing::internal::GetCapturedStdout();
    somSetErrorHandler(previous);
    EXPECT_EQ(errors, 4);
    std::string line = std::string(c.function) + ": Error, bad version numbers.\n";
    // The four refused calls print one line each, and the line names the creation function that
    // was called, not the class.
    EXPECT_EQ(printed, line + line + line + line);
  }
}

TEST_F(LorebookClassTest, ExportsByOrdinalAreTheClassDataAndTheCreationFunctions) {
  // Listed in ordinal order, since the loop takes ordinal 1 from index 0. The creation functions
  // therefore sit at 3 and 6, the ordinals used by the test above.
  const char* names[] = {"LorebookCClassData",   "LorebookClassData",   "LorebookNewClass",
                         "M_LorebookCClassData", "M_LorebookClassData", "M_LorebookNewClass"};
  for (ULONG ordinal = 1; ordinal <= 6; ++ordinal) {
    PVOID byName = nullptr;
    // Ordinal 0 asks for the lookup by name, which must reach the same address as the lookup by
    // ordinal.
    EXPECT_EQ(DosQueryProcAddr(LoreHandle(), 0, names[ordinal - 1], &byName), NO_ERROR);
    EXPECT_EQ(byName, Export(ordinal)) << names[ordinal - 1];
  }
  PVOID none = nullptr;
  // One past the last export, so adding an export without extending the list of names fails here.
  EXPECT_EQ(DosQueryProcAddr(LoreHandle(), 7, nullptr, &none), ERROR_INVALID_ORDINAL);
  EXPECT_STREQ(DosQueryModuleDescription(LoreHandle()), "Lorebook Class Library");

  SOMClass* lorebook = LorebookClassObject();
  SOMClass* metaclass = lorebook->somGetClass();
  auto* cClassData = static_cast<LorebookCClassDataStructure*>(Export(1));
  EXPECT_EQ(static_cast<LorebookClassDataStructure*>(Export(2))->classObject, lorebook);
  EXPECT_STREQ(cClassData->parentMtab->somGetName(), "WPFolder");
  EXPECT_EQ(cClassData->instanceDataToken, nullptr);  // no instance data
  auto* metaCClassData = static_cast<M_LorebookCClassDataStructure*>(Export(4));
  EXPECT_STREQ(metaCClassData->parentMtab->somGetName(), "M_WPFolder");
  EXPECT_EQ(metaCClassData->instanceDataToken, nullptr);
  EXPECT_EQ(MetaclassData()->classObject, metaclass);
  // Callers without the library call these methods through the tokens in the exported structure,
  // so each must equal the token that the metaclass gives for the method's name.
  EXPECT_EQ(MetaclassData()->clsQueryModuleHandle,
            metaclass->somGetMethodToken(somIdFromString("clsQueryModuleHandle")));
  EXPECT_EQ(MetaclassData()->clsValidateObject,
            metaclass->somGetMethodToken(somIdFromString("clsValidateObject")));
}

TEST_F(LorebookClassTest, ClassesHaveTheirParentsVersionsMethodsAndOverridesInOrder) {
  SOMClass* lorebook = LorebookClassObject();
  ASSERT_NE(lorebook, nullptr);
  SOMClass* metaclass = lorebook->somGetClass();
  EXPECT_STREQ(lorebook->somGetParent()->somGetName(), "WPFolder");
  EXPECT_STREQ(metaclass->somGetName(), "M_Lorebook");
  EXPECT_STREQ(metaclass->somGetParent()->somGetName(), "M_WPFolder");
  for (SOMClass* cls : {lorebook, metaclass}) {
    LONG major = 0, minor = 0;
    cls->somGetVersionNumbers(&major, &minor);
    // 1.1 is also the highest version that the creation functions accept; the two have to change
    // together.
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 1);
  }
  EXPECT_TRUE(lorebook->somGetIntroducedMethods().empty());
  // The vectors are compared element by element, so a changed order fails just as a missing method
  // does.
  EXPECT_EQ(Names(lorebook->somGetOverriddenMethods()),
            (std::vector<std::string>{"wpFilterPopupMenu", "wpModifyPopupMenu",
                                      "wpMenuItemSelected", "wpOpen", "wpSetup", "wpDragOver",
                                      "wpQueryDefaultHelp"}));
  EXPECT_EQ(Names(metaclass->somGetIntroducedMethods()),
            (std::vector<std::string>{"clsQueryModuleHandle", "clsValidateObject"}));
  EXPECT_EQ(Names(metaclass->somGetOverriddenMethods()),
            (std::vector<std::string>{"wpclsQueryTitle", "wpclsQueryIconData",
                                      "wpclsQueryDefaultView", "wpclsQueryStyle"}));
}

TEST_F(LorebookClassTest, MetaclassGivesTitleIconDefaultViewStyleAndModuleHandle) {
  // The class methods are called on the class object itself, which is an instance of the
  // metaclass; the cast yields null if that metaclass does not descend from M_WPObject.
  auto* cls = dynamic_cast<M_WPObject*>(LorebookClassObject());
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->wpclsQueryTitle(), "Lorebook");
  EXPECT_EQ(cls->wpclsQueryDefaultView(), static_cast<ULONG>(OPEN_USER));
  EXPECT_EQ(cls->wpclsQueryStyle(), 0x81Eu);
  // Without a buffer the call only reports the size needed; the second call below returns the same
  // size and fills the structure.
  EXPECT_EQ(cls->wpclsQueryIconData(nullptr), 28u);
  ICONINFO icon{};
  // A value other than the 28 returned, so that a write to the size field would show.
  icon.cb = 99;
  EXPECT_EQ(cls->wpclsQueryIconData(&icon), 28u);
  EXPECT_EQ(icon.fFormat, static_cast<ULONG>(ICON_RESOURCE));
  EXPECT_EQ(icon.hmod, LoreHandle());
  EXPECT_EQ(icon.resid, 1u);
  EXPECT_EQ(icon.cb, 99u);  // the size field is the caller's

  somMToken moduleHandle = MetaclassData()->clsQueryModuleHandle;
  EXPECT_EQ(somCall<HMODULE>(cls, moduleHandle, static_cast<PCSZ>("Lorebook"), 0, 0), LoreHandle());
  EXPECT_EQ(somCall<HMODULE>(cls, moduleHandle, static_cast<PCSZ>("NoSuchClass"), 0, 0),
            NULLHANDLE);
  // An unknown class leaves the library's handle as it was: the menus still load.
  std::vector<std::string> menu = MenuLines(NewLorebook("WPFolder"));
  EXPECT_NE(std::find(menu.begin(), menu.end(), "item 28700 \"~Product Information\""),
            menu.end());
}

TEST_F(LorebookClassTest, ModuleCarriesTheIconTheTwoMenusAndTheProductInformationDialog) {
  const void* data = nullptr;
  EXPECT_EQ(DosGetResource(LoreHandle(), RT_POINTER, 1, &data), NO_ERROR);

  // An assertion rather than an expectation, because the pointer is dereferenced on the next line;
  // a failed lookup must end the test here.
  ASSERT_EQ(DosGetResource(LoreHandle(), RT_MENU, 1, &data), NO_ERROR);
  auto items = static_cast<const MenuTemplate*>(data)->items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, 1);
  EXPECT_STREQ(items[0].text, "Help for ~SOM Classes");
  EXPECT_EQ(items[0].attribute, 0x2000);  // the check mark

  ASSERT_EQ(DosGetResource(LoreHandle(), RT_MENU, 28700, &data), NO_ERROR);
  items = static_cast<const MenuTemplate*>(data)->items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].style & MIS_SEPARATOR);
  // The number 28700 serves twice, as the id of the menu resource and as the id of the item in it.
  EXPECT_EQ(items[1].id, 28700);
  EXPECT_STREQ(items[1].text, "~Product Information");

  // The product-information dialog is the class notebook's, under the id 1.
  HMODULE quillery = NULLHANDLE;
  // Finds the module by name to get at its resources; the dialog is compared with the notebook's
  // own template, so a change to the style, title or items of only one of them fails.
  ASSERT_EQ(DosQueryModuleHandle("Quillery", &quillery), NO_ERROR);
  const void* notebookData = nullptr;
  ASSERT_EQ(DosGetResource(quillery, RT_DIALOG, 999, &notebookData), NO_ERROR);
  ASSERT_EQ(DosGetResource(LoreHandle(), RT_DIALOG, 1, &data), NO_ERROR);
  auto* dialog = static_cast<const DialogTemplate*>(data);
  auto* notebookDialog = static_cast<const DialogTemplate*>(notebookData);
  EXPECT_EQ(dialog->id, 1);
  EXPECT_EQ(dialog->cx, 209);
  EXPECT_EQ(dialog->cy, 108);
  EXPECT_EQ(dialog->style, notebookDialog->style);
  EXPECT_EQ(dialog->frameFlags, notebookDialog->frameFlags);
  // A dialog frame with a dialog border and no title bar (nor any other frame control).
  EXPECT_EQ(dialog->style, ULONG(FS_DLGBORDER));
  EXPECT_EQ(dialog->frameFlags, 0u);
  EXPECT_STREQ(dialog->title, notebookDialog->title);
  // Must hold before the loop, which indexes both item lists by the length of the first.
  ASSERT_EQ(dialog->items.size(), notebookDialog->items.size());
  for (std::size_t i = 0; i < dialog->items.size(); ++i) {
    EXPECT_EQ(dialog->items[i].id, notebookDialog->items[i].id);
    EXPECT_STREQ(dialog->items[i].text, notebookDialog->items[i].text);
    EXPECT_EQ(dialog->items[i].style, notebookDialog->items[i].style);
  }
}

TEST_F(LorebookClassTest, ANewFolderIsTitledLorebookAndNeverMovedCopiedLinkedOrRetitled) {
  WPObject* folder = Make("Lorebook", "");
  ASSERT_NE(folder, nullptr);
  EXPECT_STREQ(folder->wpQueryTitle(), "Lorebook");
  // The class style less the never-template bit, which only the class has.
  EXPECT_EQ(folder->wpQueryStyle() & 0x81E,
            static_cast<ULONG>(OBJSTYLE_NOMOVE | OBJSTYLE_NOLINK | OBJSTYLE_NOCOPY |
                               OBJSTYLE_NORENAME));
  WPFolder* elsewhere = dynamic_cast<WPFolder*>(Make("WPFolder", "Elsewhere"));
  ASSERT_NE(elsewhere, nullptr);
  // Empties the journal, so that the messages read below come from the four refused operations
  // alone.
  Journal();
  EXPECT_FALSE(folder->wpMoveObject(elsewhere));
  EXPECT_EQ(folder->wpCopyObject(elsewhere, FALSE), nullptr);
  EXPECT_EQ(folder->wpCreateShadowObject(elsewhere, FALSE), nullptr);
  // The title selects the help panel: a folder named WPObject, fourth in the reference test's
  // table, would show 20001 + 3 = 20004, whereas one named Lorebook shows none.
  EXPECT_FALSE(folder->wpSetTitle(const_cast<PSZ>("WPObject")));
  std::vector<std::string> told = Journal("message");
  ASSERT_EQ(told.size(), 1u);  // only the move says why; the others refuse silently
  EXPECT_EQ(told[0], "message \"Move\" \"\\\"Lorebook\\\" cannot be moved.\" -> OK");
  // A refusal must also leave nothing half done: the folder is still at its old path under its old
  // title, and the target folder is still empty.
  EXPECT_EQ(At("C:\\DESKTOP\\Lorebook"), folder);
  EXPECT_STREQ(folder->wpQueryTitle(), "Lorebook");
  EXPECT_EQ(dynamic_cast<WPFolder*>(elsewhere)->wpQueryContent(nullptr, QC_FIRST), nullptr);
  // Nor dragged into another folder, whatever the operation.
  for (USHORT operation : {DO_DEFAULT, DO_MOVE, DO_COPY, DO_LINK})
    EXPECT_NE(SHORT1FROMMR(DragOver(elsewhere, {folder}, operation)), DOR_DROP) << operation;
}

TEST_F(LorebookClassTest, TheClassHasNoTemplateAndItsFoldersComeBackAfterARestart) {
  for (WPObject* object : Shell().contents(Shell().templatesFolder(), true))
    EXPECT_STRNE(object->somGetClassName(), "Lorebook") << object->wpQueryTitle();
  ASSERT_NE(NewLorebook("WPFolder"), nullptr);
  Restart();
  // Looked up afresh by its path, since a pointer obtained before the restart says nothing about
  // the object that the new shell has made.
  WPObject* again = At("C:\\DESKTOP\\WPFolder");
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->somGetClassName(), "Lorebook");
  Journal();
  // The null handle is the expected answer even though help is shown, because no window opens;
  // only the journal tells this apart from an open that did nothing.
  EXPECT_EQ(again->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0), NULLHANDLE);
  // WPFolder is the 26th class of the reference test's table, hence 20001 + 25 = 20026.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"help 20026 \"Lore.HLP\""}));
}

}  // namespace

/*
 * Sets up the data directory for the shell and gives the tests short ways to make objects, drag
 * them, read menus and call into the Lore module. The helpers report a failure to the running test
 * and then return an empty value, so a caller must still check a pointer before using it. Export
 * is the base of the class data access: the ordinal leads to the structure, and its tokens lead to
 * the methods.
 */
#include "tests/lore/lore_fixture.h"

#include <cstdlib>

#include "platform/pm/pmwin.h"
#include "platform/som/module.h"
#include "platform/wps/dragdrop.h"
#include "platform/wps/menus.h"
#include "tests/lore/help_stub.h"

void LoreTest::BeforeStart() {
  // A failed write ends this function here, before the variable is set.
  ASSERT_TRUE(loretest::WriteStubHelpLibrary(base_ / "data"));
  ::setenv("CLASSWRIGHT_DATA", (base_ / "data").c_str(), 1);
}

void LoreTest::TearDown() {
  // The base class finishes first, while the variable is still set; it is removed afterwards so
  // that later tests in the process do not inherit it.
  PageTest::TearDown();
  ::unsetenv("CLASSWRIGHT_DATA");
}

WPObject* LoreTest::Make(const char* className, const std::string& title, WPFolder* folder) {
  auto* cls = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString(className), 0, 0));
  if (cls == nullptr) {
    ADD_FAILURE() << "no class " << className;
    return nullptr;
  }
  WPObject* made = cls->wpclsNew(const_cast<PSZ>(title.c_str()), nullptr,
                                 folder != nullptr ? folder : Shell().desktop(), FALSE);
  if (made == nullptr) ADD_FAILURE() << "no " << className << " \"" << title << "\" made";
  return made;
}

WPObject* LoreTest::Shadow(WPObject* object, WPFolder* folder) {
  auto* cls = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("WPShadow"), 0, 0));
  if (cls == nullptr || object == nullptr) {
    ADD_FAILURE() << "no WPShadow class or no object";
    return nullptr;
  }
  // The shadow finds its original by path, so the object must have one. The string is a named
  // variable because wpclsNew takes a writable buffer.
  std::string setup = "SHADOWID=" + object->realPath();
  WPObject* made = cls->wpclsNew(object->wpQueryTitle(), setup.data(), folder, FALSE);
  if (made == nullptr) ADD_FAILURE() << "no shadow of \"" << object->wpQueryTitle() << "\" made";
  return made;
}

MRESULT LoreTest::DragOver(WPObject* target, const std::vector<WPObject*>& dragged,
                           USHORT operation) {
  PDRAGINFO drag = WpsDragObjects(dragged, operation);
  if (drag == nullptr) {
    ADD_FAILURE() << "no drag information";
    // Answers with a refusal, so a test that expects a drop cannot pass without a drag.
    return MRFROM2SHORT(DOR_NEVERDROP, 0);
  }
  MRESULT answer = target->wpDragOver(NULLHANDLE, drag);
  // The drag is freed here, after the answer was taken, so callers have nothing to release.
  WpsFreeDrag(drag);
  return answer;
}

std::vector<std::string> LoreTest::MenuLines(WPObject* object) {
  HWND menu = Shell().popupMenu(object, NULLHANDLE, NULLHANDLE);
  if (menu == NULLHANDLE) {
    ADD_FAILURE() << "no menu";
    return {};
  }
  return WpsMenuLines(menu);
}

HMODULE LoreTest::LoreHandle() {
  HMODULE module = NULLHANDLE;
  EXPECT_EQ(DosQueryModuleHandle("Lore", &module), NO_ERROR);
  return module;
}

void* LoreTest::Export(ULONG ordinal) {
  PVOID address = nullptr;
  // A failed lookup is reported but leaves the address null, which the caller then receives.
  EXPECT_EQ(DosQueryProcAddr(LoreHandle(), ordinal, nullptr, &address), NO_ERROR);
  return address;
}

WPObject* LoreTest::Validate(WPObject* object) {
  return somCall<WPObject*>(LorebookClassObject(), MetaclassData()->clsValidateObject, object);
}

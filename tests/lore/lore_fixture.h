// Test fixture of the class folders: the shell of the class notebook pages (drives C: and D:,
// the null driver, the real modules) with an installation whose "Lore.HLP" holds the panels
// 20001 to 20040, and the folders, notebooks and drags of a person filing notebooks.
#pragma once

#include <string>
#include <vector>

#include "lore/object/lorebook.h"
#include "tests/quillery/pages/page_fixture.h"

class LoreTest : public PageTest {
 protected:
  void BeforeStart() override;
  void TearDown() override;

  // A new object of the class, titled, in the folder (the desktop when none).
  WPObject* Make(const char* className, const std::string& title, WPFolder* folder = nullptr);
  WPObject* NewLorebook(const std::string& title, WPFolder* folder = nullptr) {
    return Make("Lorebook", title, folder);
  }
  WPObject* NewClassNotebook(WPFolder* folder = nullptr) {
    return Make("ClassNotebook", "Class Notebook", folder);
  }
  WPObject* NewDataFile(WPFolder* folder = nullptr) {
    return Make("WPDataFile", "notes.txt", folder);
  }

  // A shadow of the object in the folder, made by its setup string: a class notebook never
  // links, so no shell operation makes one of it.
  WPObject* Shadow(WPObject* object, WPFolder* folder);

  // The target's answer for a drag of the objects with the operation (wpDragOver).
  MRESULT DragOver(WPObject* target, const std::vector<WPObject*>& dragged,
                   USHORT operation = DO_DEFAULT);
  // The pop-up menu of the object as lines ("item ID \"TEXT\"", "separator").
  std::vector<std::string> MenuLines(WPObject* object);

  // The Lore module, loaded by the class list, and its exports by ordinal.
  HMODULE LoreHandle();
  void* Export(ULONG ordinal);
  M_LorebookClassDataStructure* MetaclassData() {
    return static_cast<M_LorebookClassDataStructure*>(Export(5));
  }
  SOMClass* LorebookClassObject() {
    return SOMClassMgrObject->somFindClass(somIdFromString("Lorebook"), 0, 0);
  }
  // clsValidateObject through its method token, as code without the library calls it.
  WPObject* Validate(WPObject* object);
};

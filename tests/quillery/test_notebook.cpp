/*
 * Makes a folder class named ClassNotebook whose objects are TestNotebook instances, and offers it
 * to the shell as a DOS module. The module's one export builds the class object.
 */
#include "tests/quillery/test_notebook.h"

#include "platform/som/module.h"
#include "platform/wps/classes.h"

namespace {

struct {
  SOMClass* classObject;
} TestNotebookClassData;

void* LocateData(SOMObject* self) { return &static_cast<TestNotebook*>(self)->data; }

SOMClass* ClassNotebookNewClass(LONG, LONG) {
  // Later calls get the same class object, so the class is set up only once.
  if (TestNotebookClassData.classObject) return TestNotebookClassData.classObject;
  SOMClass* parent = WPFolderNewClass(1, 1);
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  c->somInitClass("ClassNotebook", parent, 1, 1,
                  +[]() -> SOMObject* { return new TestNotebook; });
  _ClassNotebookCClassData.parentMtab = parent;
  // The token leads through LocateData to the data member of each object.
  _ClassNotebookCClassData.instanceDataToken = c->somSetInstanceData(LocateData);
  c->somClassReady();
  TestNotebookClassData.classObject = c;
  return c;
}

const ModuleExport kExports[] = {
    {1, "ClassNotebookNewClass", reinterpret_cast<void*>(&ClassNotebookNewClass)},
};
const ModuleDefinition kModule{"QUILLTST", "Class notebook test class", kExports, 1, nullptr, 0};

}  // namespace

std::string RegisterTestNotebookClass() {
  DosRegisterModule(&kModule);
  return "ClassNotebook QUILLTST\n";
}

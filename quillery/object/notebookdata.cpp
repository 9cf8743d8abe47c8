#include "quillery/object/notebookdata.h"

#include "platform/wps/wpobject.h"

ClassNotebookCClassDataStructure _ClassNotebookCClassData = {nullptr, nullptr};

ClassNotebookData* ClassNotebookGetData(WPObject* somSelf) {
  return static_cast<ClassNotebookData*>(
      somDataResolve(somSelf, _ClassNotebookCClassData.instanceDataToken));
}

void ClassNotebookTakeDataToken(SOMClass* notebookClass) {
  _ClassNotebookCClassData.instanceDataToken = notebookClass->somGetInstanceToken();
}

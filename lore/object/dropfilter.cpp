// The drop filter of a Lorebook: a drag is taken only when every item is a class notebook or
// a shadow of one, and then as the folder would take it.
#include "lore/object/lorebook.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/classes.h"
#include "platform/wps/wpshadow.h"

namespace {

M_Lorebook* LorebookClass() {
  return dynamic_cast<M_Lorebook*>(
      SOMClassMgrObject->somFindClass(somIdFromString("Lorebook"), 0, 0));
}

}  // namespace

// Gives a class notebook back as it is, for a shadow the notebook it stands for, and null for
// anything else, a null object included.
WPObject* M_Lorebook::clsValidateObject(WPObject* object) {
  WPObject* shadowed = nullptr;
  if (object != nullptr && object->somIsA(WPShadowNewClass(0, 0))) {
    auto* shadow = dynamic_cast<WPShadow*>(object);
    shadowed = shadow != nullptr ? shadow->wpQueryShadowedObject(TRUE) : nullptr;
    object = shadowed;
  }
  if (object != nullptr) {
    SOMClass* notebookClass =
        SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0);
    if (notebookClass == nullptr || !object->somIsA(notebookClass)) object = nullptr;
  }
  // The query with TRUE locked the object, and shadowed still names it when object has been set to
  // null, so a rejected object is unlocked too. The caller gets no lock along with the result.
  if (shadowed != nullptr) shadowed->wpUnlockObject();
  return object;
}

MRESULT Lorebook::wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo) {
  MRESULT answer = WPFolder::wpDragOver(hwndCnr, pdrgInfo);
  USHORT indicator = SHORT1FROMMR(answer);
  // Only a drop that the folder itself would take is examined, so the filter can refuse a drag but
  // never allow one.
  if (indicator != DOR_DROP) return answer;
  ULONG count = DrgQueryDragitemCount(pdrgInfo);
  for (ULONG i = 0; i < count && indicator == DOR_DROP; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdrgInfo, i);
    // The item id is used as an object's record below, which holds only for DRM_OBJECT items, so
    // this check comes first. One refused item ends the loop.
    if (!DrgVerifyRMF(item, "DRM_OBJECT", "DRF_OBJECT")) {
      indicator = DOR_NEVERDROP;
      continue;
    }
    WPObject* object = OBJECT_FROM_PREC(reinterpret_cast<PRECORDCORE>(item->ulItemID));
    M_Lorebook* lorebookClass = LorebookClass();
    if (lorebookClass == nullptr || lorebookClass->clsValidateObject(object) == nullptr)
      indicator = DOR_NEVERDROP;
  }
  return MRFROM2SHORT(indicator, SHORT2FROMMR(answer));
}

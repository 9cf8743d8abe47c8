// Drags of objects and the drop answers of objects and folders.
#include "platform/wps/dragdrop.h"

#include "platform/pm/pmwin.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"

namespace {

// Whether the folder is the object or lies inside it.
bool Within(WPFolder* folder, WPObject* object) {
  for (WPObject* at = folder; at != nullptr; at = at->wpQueryFolder())
    if (at == object) return true;
  return false;
}

}  // namespace

PDRAGINFO WpsDragObjects(const std::vector<WPObject*>& objects, USHORT operation) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr || objects.empty()) return nullptr;
  PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(objects.size()));
  if (info == nullptr) return nullptr;
  info->usOperation = operation;
  info->hwndSource = shell->shellWindow();
  for (ULONG i = 0; i < objects.size(); ++i) {
    DRAGITEM item{};
    item.hwndItem = shell->shellWindow();
    item.ulItemID = reinterpret_cast<std::uintptr_t>(shell->recordFor(objects[i]));
    item.hstrType = DrgAddStrHandle(objects[i]->somGetClassName());
    item.hstrRMF = DrgAddStrHandle("<DRM_OBJECT,DRF_OBJECT>");
    item.hstrContainerName = DrgAddStrHandle(
        objects[i]->wpQueryFolder() ? objects[i]->wpQueryFolder()->realPath().c_str() : "");
    item.hstrSourceName = DrgAddStrHandle(objects[i]->wpQueryTitle());
    item.fsSupportedOps = DO_MOVEABLE | DO_COPYABLE | DO_LINKABLE;
    DrgSetDragitem(info, &item, sizeof item, i);
  }
  return info;
}

void WpsFreeDrag(PDRAGINFO dragInfo) {
  if (dragInfo == nullptr) return;
  DrgDeleteDraginfoStrHandles(dragInfo);
  DrgFreeDraginfo(dragInfo);
}

MRESULT WPObject::wpDragOver(HWND, PDRAGINFO) { return MRFROM2SHORT(DOR_NEVERDROP, 0); }

MRESULT WPObject::wpDrop(HWND, PDRAGINFO, PDRAGITEM) { return MRFROMLONG(FALSE); }

MRESULT WPFolder::wpDragOver(HWND, PDRAGINFO pdrgInfo) {
  if (pdrgInfo == nullptr) return MRFROM2SHORT(DOR_NEVERDROP, 0);
  ULONG count = DrgQueryDragitemCount(pdrgInfo);
  USHORT operation = pdrgInfo->usOperation;
  if (operation == DO_DEFAULT || operation == DO_UNKNOWN) {
    // A move within a drive, a copy to another one (objects do not move across drives);
    // templates alone make new objects.
    operation = DO_MOVE;
    bool templates = count > 0;
    for (ULONG i = 0; i < count; ++i) {
      PDRAGITEM item = DrgQueryDragitemPtr(pdrgInfo, i);
      if (item == nullptr || item->ulItemID == 0) continue;
      WPObject* object = OBJECT_FROM_PREC(reinterpret_cast<PRECORDCORE>(item->ulItemID));
      if (object->realPath()[0] != realPath()[0]) operation = DO_COPY;
      templates = templates && (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) != 0;
    }
    if (templates) operation = DO_CREATE;
  }
  USHORT indicator = DOR_DROP;
  for (ULONG i = 0; i < count && indicator == DOR_DROP; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdrgInfo, i);
    if (item == nullptr || !DrgVerifyRMF(item, "DRM_OBJECT", "DRF_OBJECT") ||
        item->ulItemID == 0) {
      indicator = DOR_NEVERDROP;
      continue;
    }
    WPObject* object = OBJECT_FROM_PREC(reinterpret_cast<PRECORDCORE>(item->ulItemID));
    ULONG style = object->wpQueryStyle();
    if (Within(this, object) || (operation == DO_MOVE && object->wpQueryFolder() == this))
      indicator = DOR_NODROP;
    else if ((operation == DO_MOVE && (style & OBJSTYLE_NOMOVE)) ||
             (operation == DO_COPY && (style & OBJSTYLE_NOCOPY)) ||
             (operation == DO_LINK && (style & OBJSTYLE_NOLINK)))
      indicator = DOR_NODROPOP;
  }
  return MRFROM2SHORT(indicator, operation);
}

MRESULT WPFolder::wpDrop(HWND hwndCnr, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem) {
  if (pdrgInfo == nullptr || pdrgItem == nullptr || pdrgItem->ulItemID == 0 ||
      !DrgVerifyRMF(pdrgItem, "DRM_OBJECT", "DRF_OBJECT"))
    return MRFROMLONG(FALSE);
  MRESULT answer = wpDragOver(hwndCnr, pdrgInfo);
  if (SHORT1FROMMR(answer) != DOR_DROP) return MRFROMLONG(FALSE);
  WPObject* object = OBJECT_FROM_PREC(reinterpret_cast<PRECORDCORE>(pdrgItem->ulItemID));
  switch (SHORT2FROMMR(answer)) {
    case DO_COPY:
      return MRFROMLONG(object->wpCopyObject(this, FALSE) != nullptr);
    case DO_LINK:
      return MRFROMLONG(object->wpCreateShadowObject(this, FALSE) != nullptr);
    case DO_CREATE:
      return MRFROMLONG(object->wpCreateFromTemplate(this, FALSE) != nullptr);
    default:
      return MRFROMLONG(object->wpMoveObject(this));
  }
}

// Drags of objects and the drop answers of objects and folders.
#include "platform/wps/dragdrop.h"

#include "platform/pm/pmwin.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"

namespace {

// Whether the folder is the object or lies inside it.
bool Within(WPFolder* folder, WPObject* object) {
  // The walk starts at the folder itself, so a folder counts as lying within itself. It ends at a
  // root folder, whose wpQueryFolder is null.
  for (WPObject* at = folder; at != nullptr; at = at->wpQueryFolder())
    if (at == object) return true;
  return false;
}

}  // namespace

// Each item's id is the address of a container record, which ItemObject later turns back into the
// object. The records must therefore stay alive until the drop has read them.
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
    // A root folder has no folder above it, so its container name is empty.
    item.hstrContainerName = DrgAddStrHandle(
        objects[i]->wpQueryFolder() ? objects[i]->wpQueryFolder()->realPath().c_str() : "");
    item.hstrSourceName = DrgAddStrHandle(objects[i]->wpQueryTitle());
    // Each item offers all three operations here; the object's own style limits are applied by the
    // target in ItemIndicator.
    item.fsSupportedOps = DO_MOVEABLE | DO_COPYABLE | DO_LINKABLE;
    DrgSetDragitem(info, &item, sizeof item, i);
  }
  return info;
}

// The string handles are found through the items, so they are deleted while the drag information
// still exists.
void WpsFreeDrag(PDRAGINFO dragInfo) {
  if (dragInfo == nullptr) return;
  DrgDeleteDraginfoStrHandles(dragInfo);
  DrgFreeDraginfo(dragInfo);
}

// A plain object takes no drops; WPFolder overrides both methods to accept them.
MRESULT WPObject::wpDragOver(HWND, PDRAGINFO) { return MRFROM2SHORT(DOR_NEVERDROP, 0); }

MRESULT WPObject::wpDrop(HWND, PDRAGINFO, PDRAGITEM) { return MRFROMLONG(FALSE); }

namespace {

// Reads memory through the item id, so the id must be a live record's address and not zero.
WPObject* ItemObject(PDRAGITEM item) {
  return OBJECT_FROM_PREC(reinterpret_cast<PRECORDCORE>(item->ulItemID));
}

// The null and zero checks come first because the callers go on to ItemObject, which dereferences
// the id.
bool IsObjectItem(PDRAGITEM item) {
  return item != nullptr && item->ulItemID != 0 && DrgVerifyRMF(item, "DRM_OBJECT", "DRF_OBJECT");
}

// The operation of a drag with the default operation: a move within a drive, a copy to another
// one (objects do not move across drives); templates alone make new objects.
USHORT DefaultOperation(WPFolder* folder, PDRAGINFO info) {
  // One operation is chosen for the whole drag. A single object from another drive turns it into a
  // copy for all, and DO_CREATE needs every counted item to be a template: two templates give
  // DO_CREATE, a template and a data file from the folder's own drive give DO_MOVE.
  ULONG count = DrgQueryDragitemCount(info);
  USHORT operation = DO_MOVE;
  bool templates = count > 0;
  char drive = folder->realPath()[0];
  for (ULONG i = 0; i < count; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(info, i);
    if (item == nullptr || item->ulItemID == 0) continue;
    WPObject* object = ItemObject(item);
    if (object->realPath()[0] != drive) operation = DO_COPY;
    templates = templates && (object->wpQueryStyle() & OBJSTYLE_TEMPLATE) != 0;
  }
  return templates ? static_cast<USHORT>(DO_CREATE) : operation;
}

// The folder's answer for one dragged object.
USHORT ItemIndicator(WPFolder* folder, WPObject* object, USHORT operation) {
  ULONG style = object->wpQueryStyle();
  // A folder cannot go into itself or anything below it, whatever the operation, and a move into
  // the folder that already holds the object would change nothing.
  if (Within(folder, object) || (operation == DO_MOVE && object->wpQueryFolder() == folder))
    return DOR_NODROP;
  // DOR_NODROPOP refuses only this operation, so another one may still be accepted for the same
  // object. DO_CREATE is not limited by these style bits.
  if ((operation == DO_MOVE && (style & OBJSTYLE_NOMOVE)) ||
      (operation == DO_COPY && (style & OBJSTYLE_NOCOPY)) ||
      (operation == DO_LINK && (style & OBJSTYLE_NOLINK)))
    return DOR_NODROPOP;
  return DOR_DROP;
}

}  // namespace

MRESULT WpsDropOn(WPObject* target, HWND hwndCnr, PDRAGINFO dragInfo) {
  WpsShell* shell = WpsShell::current();
  if (shell == nullptr || target == nullptr || dragInfo == nullptr)
    return MRFROM2SHORT(DOR_NEVERDROP, 0);
  MRESULT answer = target->wpDragOver(hwndCnr, dragInfo);
  if (SHORT1FROMMR(answer) != DOR_DROP) return answer;
  ULONG count = DrgQueryDragitemCount(dragInfo);
  // A separate pass swaps every view record for the shell's own record of the object before the
  // first drop, since a drop may remove view records that later items still point to.
  for (ULONG i = 0; i < count; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(dragInfo, i);
    if (IsObjectItem(item))
      item->ulItemID = reinterpret_cast<std::uintptr_t>(shell->recordFor(ItemObject(item)));
  }
  // Fixes the operation the target settled on, so wpDrop no longer meets DO_DEFAULT and does not
  // work it out again from objects that have already moved.
  dragInfo->usOperation = SHORT2FROMMR(answer);
  for (ULONG i = 0; i < count; ++i)
    target->wpDrop(hwndCnr, dragInfo, DrgQueryDragitemPtr(dragInfo, i));
  return answer;
}

MRESULT WPFolder::wpDragOver(HWND, PDRAGINFO pdrgInfo) {
  if (pdrgInfo == nullptr) return MRFROM2SHORT(DOR_NEVERDROP, 0);
  ULONG count = DrgQueryDragitemCount(pdrgInfo);
  USHORT operation = pdrgInfo->usOperation;
  if (operation == DO_DEFAULT || operation == DO_UNKNOWN) operation = DefaultOperation(this, pdrgInfo);
  USHORT indicator = DOR_DROP;
  // Stops at the first item that is not DOR_DROP, so one refused object refuses the whole drag and
  // its indicator becomes the answer.
  for (ULONG i = 0; i < count && indicator == DOR_DROP; ++i) {
    PDRAGITEM item = DrgQueryDragitemPtr(pdrgInfo, i);
    indicator = IsObjectItem(item) ? ItemIndicator(this, ItemObject(item), operation)
                                   : static_cast<USHORT>(DOR_NEVERDROP);
  }
  return MRFROM2SHORT(indicator, operation);
}

// One item of a drop; the operation is the drag's (WpsDropOn decides it for the whole drag
// first, so that an item dropped earlier does not change the answer for the later ones).
MRESULT WPFolder::wpDrop(HWND, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem) {
  if (pdrgInfo == nullptr || !IsObjectItem(pdrgItem)) return MRFROMLONG(FALSE);
  USHORT operation = pdrgInfo->usOperation;
  if (operation == DO_DEFAULT || operation == DO_UNKNOWN) operation = DefaultOperation(this, pdrgInfo);
  WPObject* object = ItemObject(pdrgItem);
  // Asked again for each item, because earlier drops of the same drag may have changed where
  // objects lie.
  if (ItemIndicator(this, object, operation) != DOR_DROP) return MRFROMLONG(FALSE);
  switch (operation) {
    case DO_COPY:
      return MRFROMLONG(object->wpCopyObject(this, FALSE) != nullptr);
    case DO_LINK:
      return MRFROMLONG(object->wpCreateShadowObject(this, FALSE) != nullptr);
    case DO_CREATE:
      return MRFROMLONG(object->wpCreateFromTemplate(this, FALSE) != nullptr);
    // DO_MOVE comes here, as does any operation not named above.
    default:
      return MRFROMLONG(object->wpMoveObject(this));
  }
}

// Dragging objects: the drag information of a set of objects, as the shell makes it when a
// person drags them from a view. Each item carries the rendering mechanism and format
// "DRM_OBJECT" and "DRF_OBJECT" and, as its item id, the object's container record.
#pragma once

#include "platform/pm/pmdef.h"

#include <vector>

class WPObject;

// A drag of the objects with the operation (DO_DEFAULT, DO_MOVE, DO_COPY, DO_LINK); free it
// with WpsFreeDrag. Null when the window system has no drag information to give.
PDRAGINFO WpsDragObjects(const std::vector<WPObject*>& objects, USHORT operation);
void WpsFreeDrag(PDRAGINFO dragInfo);

// Drops a whole drag on an object: the target answers for the drag once (wpDragOver), and
// when it takes it, every item's object is taken before anything changes (the drop may remove
// the records the drag began from) and dropped with the operation decided for the whole drag
// (wpDrop per item). The target's answer is returned.
MRESULT WpsDropOn(WPObject* target, HWND hwndCnr, PDRAGINFO dragInfo);

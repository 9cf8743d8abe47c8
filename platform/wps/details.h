// The details view of folders: its columns (icon, title, class, size, the date and time of
// the last write, attributes) and each record's data for them, which the record carries in
// the extra bytes after its RECORDCORE.
#pragma once

#include "platform/pm/pmdef.h"

class WPObject;

// The extra bytes that the records of the container need: those of the details, for a
// container that shows the details view; else 0.
ULONG WpsDetailsBytes(HWND container);
// Gives a details view's container its columns.
void WpsInsertDetailsColumns(HWND container);
// Puts the object's details into its record, when the container shows the details view.
void WpsFillDetails(HWND container, PRECORDCORE record, WPObject* object);

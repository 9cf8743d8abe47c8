// The steps that the list pages (Data, New Methods, Overridden Methods) take alike: a list box
// whose item i shows the name of table entry i, an editor whose flag buttons follow the
// record's flag columns, and, on the two methods pages, the class prefix field that is open
// only while the editor's class flag is set.
#pragma once

#include <span>
#include <string>

#include "platform/pm/pmwin.h"
#include "quillery/records/memory.h"
#include "quillery/records/table.h"

struct ListPage {
  USHORT list;  // item i shows the name of entry i
  std::span<const USHORT> flagButtons;  // in the order of the record's flag columns
  USHORT classButton;  // the flag button of class methods; 0 on a page without a prefix
  USHORT prefix;       // the class prefix field; 0 on a page without one
  PCSZ nothingSelected;  // the message of Delete without a selection
};

// The names of a table, up to its first absent or empty one, into the list box.
void FillList(HWND page, const ListPage& list, const TableTextColumn& names);
// The flag buttons show the flags, and the editor's working flags hold them.
void ShowFlags(HWND page, const ListPage& list, LONG* editFlags, const LONG* flags);
// The flag buttons' states into the editor's working flags.
void ReadFlags(HWND page, const ListPage& list, LONG* editFlags);
// The flag buttons' states into slot `entry` of the record's flag columns.
void StoreFlags(HWND page, const ListPage& list, NotebookMemory& memory,
                std::span<TableFlagColumn> columns, ULONG entry);

// The prefix field open while the editor's class flag is set.
void EnablePrefix(HWND page, const ListPage& list, LONG classFlag);
// The notebook's class prefix in its field, open as the class flag says.
void ShowPrefix(HWND page, const ListPage& list, LONG classFlag);
// The prefix is a property of the notebook object, cut to the 255 characters of its field and
// saved with the object's state, so that it survives without the page file.
void StorePrefix(HWND page, const ListPage& list);
// Add takes the prefix first, as if its field had been left.
void TakePrefix(HWND page, const ListPage& list);
// Whether the class button is set while the notebook has no prefix.
bool PrefixMissing(HWND page, const ListPage& list);

// The editor's working text from its control.
void StoreEditorText(HWND page, USHORT id, PSZ* text, ULONG limit);

// Add: the name as entry n, both in the list box and in the name column, with the empty name
// after it that ends the table while there is a slot for it.
void AppendEntry(HWND page, const ListPage& list, NotebookMemory& memory,
                 TableTextColumn& names, ULONG n, const std::string& name);
// Delete: the selected item out of the list box; LIT_NONE, with the entry error shown, when
// none is selected.
LONG DeleteSelected(HWND page, const ListPage& list);

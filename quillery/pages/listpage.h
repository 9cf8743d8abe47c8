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

// The editor's working text from its control.
void StoreEditorText(HWND page, USHORT id, PSZ* text, ULONG limit);

// What a page's Add checks, in this order, and stores: the class prefix (on a page with one),
// the name, the room in the table.
struct ListAdd {
  // Whether the page holds its record, asked once the prefix is taken; null on a page whose
  // Add goes on without one and fills the list box alone.
  bool (*holdsRecord)(HWND page);
  PCSZ needPrefix;  // the class button set and no prefix; null on a page without a prefix
  USHORT nameField;
  // A list whose selected item names the entry when the name field is empty; 0 on a page
  // without one.
  USHORT knownList;
  // The name that selected item gives; false, with the page's message shown, when it gives none.
  bool (*knownName)(HWND page, LONG item, std::string& name);
  PCSZ needName;  // neither a name nor a selected known item
  ULONG mostEntries;
  PCSZ tableFull;
  // Entry n, which the list box shows already, into the record, and the editor after an Add.
  void (*storeEntry)(HWND page, ULONG n, const std::string& name);
};

// Add: the checks, each of which stops it with its message, then the name appended to the
// list box and the entry stored.
void AddEntry(HWND page, const ListPage& list, const ListAdd& add);
// The name as entry n of the name column, with the empty name after it that ends the table
// while there is a slot for it.
void AppendName(NotebookMemory& memory, TableTextColumn& names, ULONG n, const std::string& name);
// Delete: the selected item out of the list box; LIT_NONE, with the entry error shown, when
// none is selected.
LONG DeleteSelected(HWND page, const ListPage& list);

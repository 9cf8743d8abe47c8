// The method records: new methods (P19, and the class's own method-list file), overridden
// methods (P20), and the parent method list that getmeths gathers from the ancestors'
// method-list files.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/os2def.h"
#include "quillery/records/table.h"

class WPObject;
struct ClassNotebookData;

// The flag columns of a new method, in file order.
enum NewMethodFlag {
  kNewPublic, kNewPrivate, kNewMethod, kNewProcedure, kNewOffset, kNewNameLookup, kNewClass,
  kNewMethodFlags
};
// The flag columns of an overridden method and of a parent method, in file order.
enum OverrideFlag { kOverridePublic, kOverridePrivate, kOverrideClass, kOverrideFlags };

struct NewMethodsRecord {
  // The New Methods page's working fields; not kept in the page file.
  PSZ editTypeName;
  PSZ editParameters;
  PSZ editDescription;
  LONG editFlags[kNewMethodFlags];
  // The method table; an entry whose name begins with "--" is a comment.
  TableTextColumn typeNames;
  TableTextColumn parameters;
  TableTextColumn descriptions;
  TableFlagColumn flags[kNewMethodFlags];
};

struct OverriddenMethodsRecord {
  // The Overridden Methods page's working fields; not kept in the page file.
  PSZ editName;
  PSZ editDescription;
  LONG editFlags[kOverrideFlags];
  TableTextColumn names;
  TableTextColumn descriptions;
  TableFlagColumn flags[kOverrideFlags];
};

struct ParentMethodList {
  TableTextColumn names;
  TableTextColumn descriptions;
  TableFlagColumn flags[kOverrideFlags];
};

BOOL getmeth1(WPObject* somSelf, NewMethodsRecord* record);
// Also refreshes the class's own method-list file in the method-list directory.
BOOL putmeth1(WPObject* somSelf, NewMethodsRecord* record);
BOOL getmeth2(WPObject* somSelf, OverriddenMethodsRecord* record);
BOOL putmeth2(WPObject* somSelf, OverriddenMethodsRecord* record);
// The methods of the ancestor chain's method-list files, nearest ancestor first, up to and
// with "SOMOJECT.MTH".
BOOL getmeths(WPObject* somSelf, ParentMethodList* list);
// The paths of the ancestor chain's method-list files in the method-list directory, nearest
// ancestor first, up to and with "SOMOJECT.MTH": the files getmeths reads.
std::vector<std::string> AncestorMethodListPaths(const ClassNotebookData& data);

// Reads a method-list file (the layout of P19) into a new-methods record.
void ReadMethodList(PageReader& reader, NotebookMemory& memory, NewMethodsRecord* record);

void ReleaseRecord(NotebookMemory& memory, NewMethodsRecord& record);
void ReleaseRecord(NotebookMemory& memory, OverriddenMethodsRecord& record);
void ReleaseRecord(NotebookMemory& memory, ParentMethodList& list);

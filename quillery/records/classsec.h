// The class section records of Class Section pages 1 to 3 (P05, P06, P07).
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/limits.h"
#include "quillery/records/memory.h"

class WPObject;

// The texts are blocks of the notebook object's memory, null until loaded, and are replaced
// through NotebookMemory so the old block goes back.
struct ClassNameRecord {
  PSZ className;
  PSZ fileStem;
  PSZ externalStem;
  PSZ functionPrefix;
  PSZ externalPrefix;
  LONG noPrefixFlag;
  LONG functionPrefixFlag;
  LONG externalPrefixFlag;
};

struct ClassAttributesRecord {
  PSZ majorVersion;
  PSZ minorVersion;
  PSZ classInitFunction;
  LONG globalFlag;
  LONG localFlag;
};

struct ClassDescriptionRecord {
  PSZ description;  // with its line breaks
};

// The get functions return TRUE even without a page file; the put functions return FALSE when the
// file cannot be opened or finished.
BOOL getclas1(WPObject* somSelf, ClassNameRecord* record);
BOOL putclas1(WPObject* somSelf, ClassNameRecord* record);
BOOL getclas2(WPObject* somSelf, ClassAttributesRecord* record);
BOOL putclas2(WPObject* somSelf, ClassAttributesRecord* record);
BOOL getclas3(WPObject* somSelf, ClassDescriptionRecord* record);
BOOL putclas3(WPObject* somSelf, ClassDescriptionRecord* record);

// These free the texts only. DeleteRecord picks the overload by record type and then frees the
// record itself.
void ReleaseRecord(NotebookMemory& memory, ClassNameRecord& record);
void ReleaseRecord(NotebookMemory& memory, ClassAttributesRecord& record);
void ReleaseRecord(NotebookMemory& memory, ClassDescriptionRecord& record);

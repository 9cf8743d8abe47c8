// The passthru records of Passthru pages 1 to 7 (P11 to P17): two flags and free lines for
// one binding file each.
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"

class WPObject;

inline constexpr std::size_t kPassthruLimit = 10239;

struct PassthruRecord {
  LONG precedeFlag;  // 1: the lines go before the #include lines
  LONG followFlag;
  PSZ text;          // with its line breaks
};

BOOL getpass1(WPObject* somSelf, PassthruRecord* record);
BOOL getpass2(WPObject* somSelf, PassthruRecord* record);
BOOL getpass3(WPObject* somSelf, PassthruRecord* record);
BOOL getpass4(WPObject* somSelf, PassthruRecord* record);
BOOL getpass5(WPObject* somSelf, PassthruRecord* record);
BOOL getpass6(WPObject* somSelf, PassthruRecord* record);
BOOL getpass7(WPObject* somSelf, PassthruRecord* record);
BOOL putpass1(WPObject* somSelf, PassthruRecord* record);
BOOL putpass2(WPObject* somSelf, PassthruRecord* record);
BOOL putpass3(WPObject* somSelf, PassthruRecord* record);
BOOL putpass4(WPObject* somSelf, PassthruRecord* record);
BOOL putpass5(WPObject* somSelf, PassthruRecord* record);
BOOL putpass6(WPObject* somSelf, PassthruRecord* record);
BOOL putpass7(WPObject* somSelf, PassthruRecord* record);

// Passthru page 1 to 7 by number.
BOOL GetPassthru(WPObject* somSelf, int passthruPage, PassthruRecord* record);
BOOL PutPassthru(WPObject* somSelf, int passthruPage, PassthruRecord* record);

void ReleaseRecord(NotebookMemory& memory, PassthruRecord& record);

// The compiler option records of pages 1 to 3 (P01, P02, P03).
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"

class WPObject;

// Page 1: where the compiler lives, the SOM version, paths, OIDL file and buffer sizes.
struct CompilerSetupRecord {
  PSZ compilerDirectory;
  LONG v10Flag;
  LONG v20Flag;
  PSZ includePath;
  PSZ outputDirectory;
  PSZ oidlFileName;
  PSZ commentBufferSize;
  PSZ stringSpace;
};

// Page 2: sixteen emitter flags, eight for SOM V1.0, then eight for SOM V2.0.
inline constexpr int kEmitterFlags = 16;
struct EmitterRecord {
  LONG flags[kEmitterFlags];
};

// Page 3: suppress warnings, verify release order, display version, C Set/2 pragmas.
inline constexpr int kMiscOptionFlags = 4;
struct MiscOptionsRecord {
  LONG flags[kMiscOptionFlags];
};

// getcomp1 also derives the parent data from the enclosing folders and asks for a save.
BOOL getcomp1(WPObject* somSelf, CompilerSetupRecord* record);
BOOL putcomp1(WPObject* somSelf, CompilerSetupRecord* record);
BOOL getcomp2(WPObject* somSelf, EmitterRecord* record);
BOOL putcomp2(WPObject* somSelf, EmitterRecord* record);
BOOL getcomp3(WPObject* somSelf, MiscOptionsRecord* record);
BOOL putcomp3(WPObject* somSelf, MiscOptionsRecord* record);

void ReleaseRecord(NotebookMemory& memory, CompilerSetupRecord& record);
inline void ReleaseRecord(NotebookMemory&, EmitterRecord&) {}
inline void ReleaseRecord(NotebookMemory&, MiscOptionsRecord&) {}

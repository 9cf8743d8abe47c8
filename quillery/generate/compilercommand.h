// The command of a compile: the command processor's parameter line that sets SMINCLUDE,
// runs SC.EXE on the OIDL file and then prints "Compilation complete.". Every text is built
// whole, whatever the lengths of the paths.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/os2def.h"

struct CompilerSetupRecord;
struct EmitterRecord;
struct MiscOptionsRecord;

struct CompilerSettings {
  const CompilerSetupRecord* setup;  // null when absent
  const EmitterRecord* emitters;     // null: no emitter chosen
  const MiscOptionsRecord* misc;     // null: no option chosen
  LONG somVersionFlag;               // not 0 for SOM V1.0: chooses the emitter group
};

// The compiler directory joined with "SC.EXE" ("c:\SC.EXE", "d:\som\bin\SC.EXE");
// "SC.EXE" without a setup record.
std::string CompilerPath(const CompilerSetupRecord* setup);

// The options, beginning with a blank:
// » -C 32767 -S 32767 -s "C;H;IH;DEF;" -a ibmc -d c: -i c:\counter.csc«.
std::string OptionText(const CompilerSettings& settings);

// "/c SET SMINCLUDE=<include path> & <compiler path> <options> & echo Compilation complete."
std::string CompilerCommand(const CompilerSettings& settings);

// Whether a text would change the structure of the command line it goes into: "&" and "|"
// join commands, a double quote changes which of them count.
bool ChangesCommandLine(std::string_view text);
// Whether one of the setup record's texts in the command would change it.
bool SetupChangesCommandLine(const CompilerSetupRecord& setup);

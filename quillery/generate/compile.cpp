/*
 * Takes a class notebook from its saved options to a running compiler. The OIDL file is written
 * first, then the option records are held while they are checked and turned into a command line,
 * and a session is started on it. The first step that fails ends the call with 0.
 */
#include "quillery/generate/compile.h"

#include "platform/dos/file.h"
#include "quillery/generate/compilercommand.h"
#include "quillery/generate/compilersession.h"
#include "quillery/generate/heldrecord.h"
#include "quillery/generate/makeoidl.h"
#include "quillery/generate/messages.h"
#include "quillery/generate/oidltext.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/compopt.h"

namespace {

// Tests by opening for reading, and closes again at once so that the file is not held when the
// session starts.
bool CompilerExists(const std::string& path) {
  DosFile compiler;
  if (compiler.open(path.c_str(), DosAccess::Read, DosMode::Binary) != NO_ERROR) return false;
  compiler.close();
  return true;
}

}  // namespace

ULONG compileNotebook(WPObject* somSelf) {
  if (!makeoidl(somSelf)) return 0;
  ClassNotebookData* notebook = ClassNotebookGetData(somSelf);
  if (!notebook) return 0;
  RecordSlots& slots = notebook->slots;
  HeldRecord<CompilerSetupRecord> setup(somSelf, slots.compilerSetup, getcomp1);
  HeldRecord<EmitterRecord> emitters(somSelf, slots.emitters, getcomp2);
  HeldRecord<MiscOptionsRecord> misc(somSelf, slots.miscOptions, getcomp3);

  // The setup record may still be null here; CompilerPath then answers with the bare file name.
  if (!CompilerExists(CompilerPath(setup.get()))) {
    ShowCompileMessage(kNoCompilerText, kCompilationErrorTitle);
    return 0;
  }
  // The setup record is read again here, so its OIDL file name is tested again too.
  if (!setup || !Filled(setup->oidlFileName)) return 0;
  if (SetupChangesCommandLine(*setup.get())) {
    ShowCompileMessage(kCommandCharactersText, kCompilationErrorTitle);
    return 0;
  }
  // Holds plain pointers into the three held records, which must therefore outlive the building of
  // the command.
  CompilerSettings settings{setup.get(), emitters.get(), misc.get(), notebook->somVersionFlag};
  CompilerSession session(CompilerCommand(settings));
  if (session.start() != NO_ERROR) {
    ShowCompileMessage(kNoSessionText, kCompilationErrorTitle);
    return 0;
  }
  return 1;
}

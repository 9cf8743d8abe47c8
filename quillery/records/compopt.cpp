/*
 * Moves the compiler options of three notebook pages between their records and page files. The
 * setup page mixes texts and flags and goes through a field table; the emitter and miscellaneous
 * pages are plain flag arrays handled by two templates. Missing files give built-in defaults.
 * Loading the setup page has a side effect: it derives the parent data again from the enclosing
 * folders and may ask the object for a deferred save.
 */
#include "quillery/records/compopt.h"

#include <array>

#include "platform/wps/wpobject.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/chain.h"
#include "quillery/records/linefields.h"
#include "quillery/records/pagestore.h"

namespace {

constexpr int kSetupPage = 1;
constexpr int kEmitterPage = 2;
constexpr int kMiscPage = 3;

// By index: 0, 1, 2 and 4 are on in the first eight flags, 8, 9, 10 and 14 in the second eight.
constexpr LONG kDefaultEmitters[kEmitterFlags] = {1, 1, 1, 0, 1, 0, 0, 0,
                                                  1, 1, 1, 0, 0, 0, 1, 0};
constexpr LONG kDefaultMiscOptions[kMiscOptionFlags] = {0, 0, 0, 1};

std::array<LineField, 8> SetupFields(CompilerSetupRecord& r) {
  return {TextField(&r.compilerDirectory), FlagField(&r.v10Flag),
          FlagField(&r.v20Flag),           TextField(&r.includePath),
          TextField(&r.outputDirectory),   TextField(&r.oidlFileName),
          TextField(&r.commentBufferSize), TextField(&r.stringSpace)};
}

// P02 and P03: one flag a line.
template <int N>
void LoadFlags(WPObject* somSelf, int page, LONG (&flags)[N], const LONG (&defaults)[N]) {
  PageReader reader(PageFilePath(somSelf, page), kValueLineBuffer);
  if (!reader.isOpen()) {
    for (int i = 0; i < N; ++i) flags[i] = defaults[i];
    return;
  }
  // The loop ends at the first flag that cannot be read, so with a short file the remaining flags
  // keep what the record held, not the defaults.
  for (int i = 0; i < N && reader.nextFlag(&flags[i]); ++i) {
  }
}

// N is deduced from the array, so the number of lines written follows the record's declaration.
template <int N>
BOOL WriteFlags(WPObject* somSelf, int page, const LONG (&flags)[N]) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, page))) return FALSE;
  for (LONG flag : flags) writer.flag(flag);
  return writer.finish();
}

}  // namespace

BOOL getcomp1(WPObject* somSelf, CompilerSetupRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kSetupPage), kValueLineBuffer);
  if (reader.isOpen()) {
    ReadLineFields(reader, memory, SetupFields(*record));
  } else {
    memory.setText(&record->compilerDirectory, "c:\\");
    record->v10Flag = 1;
    record->v20Flag = 0;
    memory.setText(&record->includePath, "c:\\");
    memory.setText(&record->outputDirectory, "c:\\");
    memory.setText(&record->oidlFileName, "");
    // Sizes are kept as text, as the page file holds them.
    memory.setText(&record->commentBufferSize, "32767");
    memory.setText(&record->stringSpace, "32767");
  }
  // Of what the derivation sets, the parent class name is saved state: saved when it changed
  // (a save of the same state would write the same record again).
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  // A copy, not a view: the derivation overwrites the buffer that DataText reads from, and a view
  // would then compare the new name with itself.
  std::string parentBefore = data != nullptr ? std::string(DataText(data->parentClassName)) : "";
  // Runs whether or not the page file existed, so a notebook moved to another folder picks up its
  // new parent on the next load.
  DeriveParentData(somSelf);
  // Without notebook data there is nothing to compare, and the save is asked for anyway.
  if (data == nullptr || DataText(data->parentClassName) != parentBefore) somSelf->wpSaveDeferred();
  return TRUE;
}

BOOL putcomp1(WPObject* somSelf, CompilerSetupRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kSetupPage))) return FALSE;
  WriteLineFields(writer, SetupFields(*record));
  return writer.finish();
}

BOOL getcomp2(WPObject* somSelf, EmitterRecord* record) {
  LoadFlags(somSelf, kEmitterPage, record->flags, kDefaultEmitters);
  return TRUE;
}

BOOL putcomp2(WPObject* somSelf, EmitterRecord* record) {
  return WriteFlags(somSelf, kEmitterPage, record->flags);
}

BOOL getcomp3(WPObject* somSelf, MiscOptionsRecord* record) {
  LoadFlags(somSelf, kMiscPage, record->flags, kDefaultMiscOptions);
  return TRUE;
}

BOOL putcomp3(WPObject* somSelf, MiscOptionsRecord* record) {
  return WriteFlags(somSelf, kMiscPage, record->flags);
}

void ReleaseRecord(NotebookMemory& memory, CompilerSetupRecord& record) {
  ReleaseLineFields(memory, SetupFields(record));
}

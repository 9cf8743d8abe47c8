/*
 * Turns a parsed class definition into the records of the notebook's pages and hands these to the
 * page writers. BuildRecords runs one builder after another, and each puts its new record into the
 * caller's slot before filling it, so a build that fails halfway leaves nothing out of reach.
 * WritePages needs the filled slots and therefore follows only a build that succeeded.
 * ReleaseRecords comes last in either case, with the same notebook memory that the records were
 * made in.
 */
#include "quillery/import/importrecords.h"

#include <algorithm>
#include <string>

#include "quillery/records/classsec.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

namespace {

// The notebook's number of the first passthru page, used to turn a passthru page counted from 1
// into the number that WritePages reports.
constexpr int kFirstPassthruPage = 11;

// A list that is not full ends with an empty text.
template <ULONG Capacity>
void EndList(NotebookMemory& memory, TextColumn<Capacity>& column, std::size_t n) {
  // With three entries the empty text goes into slot 3, with none into slot 0. A full column has
  // no slot left for it, and index n would lie beyond its end.
  if (n < Capacity) SetColumnText(memory, column, static_cast<ULONG>(n), "");
}

// Columns grown at once to the slots of n entries and the ending text, instead of step by
// step as the entries arrive.
template <class... Columns>
void Grow(NotebookMemory& memory, std::size_t n, Columns&... columns) {
  // Without entries the columns are left as they are. Otherwise the slot asked for is the highest
  // one needed: three entries use slots 0 to 2 and the ending text slot 3. For a full column n is
  // held to the last slot, since slot n does not exist.
  if (n == 0) return;
  (ColumnSlot(memory, columns,
              static_cast<ULONG>(std::min<std::size_t>(n, Columns::kCapacity - 1))),
   ...);
}

bool Include(NotebookMemory& m, const ClassDefinition& d, IncludeRecord*& record) {
  // The record parameter is a reference to the caller's slot, so this assignment already hands the
  // record over. The other builders do the same; with a local pointer, a record made before a
  // later failure could not be released.
  if (!(record = NewRecord<IncludeRecord>(m))) return false;
  m.setText(&record->parentFile, d.parentFile.name);
  m.setText(&record->metaclassFile, d.metaclassFile.name);
  for (std::size_t i = 0; i < d.ancestorFiles.size(); ++i)
    SetColumnText(m, record->ancestorFiles, static_cast<ULONG>(i), d.ancestorFiles[i].name);
  // CheckDefinitionLimits allows one ancestor file fewer than there are slots, which leaves room
  // for this ending text.
  EndList(m, record->ancestorFiles, d.ancestorFiles.size());
  return true;
}

bool ClassName(NotebookMemory& m, const ClassDefinition& d, ClassNameRecord*& record) {
  if (!(record = NewRecord<ClassNameRecord>(m))) return false;
  m.setText(&record->className, d.className);
  m.setText(&record->fileStem, d.fileStem);
  m.setText(&record->externalStem, d.externalStem);
  m.setText(&record->functionPrefix, d.functionPrefix);
  m.setText(&record->externalPrefix, d.externalPrefix);
  // The flags follow from the texts: a function prefix alone gives 1, 0 and 0 for function,
  // external and none. Both prefixes give 1, 1 and 0, and no prefix gives 0, 0 and 1. The class
  // prefix is not part of this record; Fill stores it in the notebook's data.
  record->functionPrefixFlag = !d.functionPrefix.empty();
  record->externalPrefixFlag = !d.externalPrefix.empty();
  record->noPrefixFlag = !record->functionPrefixFlag && !record->externalPrefixFlag;
  return true;
}

bool ClassAttributes(NotebookMemory& m, const ClassDefinition& d,
                     ClassAttributesRecord*& record) {
  if (!(record = NewRecord<ClassAttributesRecord>(m))) return false;
  m.setText(&record->majorVersion, d.majorVersion);
  m.setText(&record->minorVersion, d.minorVersion);
  m.setText(&record->classInitFunction, d.classInit);
  // The two flags are opposites, so exactly one of them is set.
  record->globalFlag = d.global;
  record->localFlag = !d.global;
  return true;
}

bool ClassDescription(NotebookMemory& m, const ClassDefinition& d,
                      ClassDescriptionRecord*& record) {
  if (!(record = NewRecord<ClassDescriptionRecord>(m))) return false;
  m.setText(&record->description, d.classDescription);
  return true;
}

bool ReleaseOrder(NotebookMemory& m, const ClassDefinition& d, ReleaseOrderList*& list) {
  if (!(list = NewRecord<ReleaseOrderList>(m))) return false;
  Grow(m, d.releaseOrder.size(), list->entries);
  std::string entry;
  for (std::size_t i = 0; i < d.releaseOrder.size(); ++i) {
    const ImportedReleaseName& name = d.releaseOrder[i];
    // The kind is written into the entry itself: a data item "size" becomes "(Data) size", a
    // method "draw" becomes "(Method) draw".
    entry.assign(name.method ? "(Method) " : "(Data) ").append(name.name);
    SetColumnText(m, list->entries, static_cast<ULONG>(i), entry);
  }
  EndList(m, list->entries, d.releaseOrder.size());
  return true;
}

// Serves the metaclass and the parent class, whose records both have a name and a description. The
// type of the slot passed in decides which record is made. An empty name is stored like any other
// text.
template <class Record>
bool NameAndDescription(NotebookMemory& m, std::string_view name, std::string_view description,
                        Record*& record) {
  if (!(record = NewRecord<Record>(m))) return false;
  m.setText(&record->name, name);
  m.setText(&record->description, description);
  return true;
}

// A passthru page that the file gives no lines has the page's defaults: Precede set. The two
// buttons of a page are one radio group.
bool Passthru(NotebookMemory& m, const ImportedPassthru& passthru, PassthruRecord*& record) {
  if (!(record = NewRecord<PassthruRecord>(m))) return false;
  // For a page without lines the imported flag is not looked at. A block that is present with its
  // flag at 0 gets Precede 0 and Follow 1.
  record->precedeFlag = passthru.present ? passthru.precedeFlag : 1;
  record->followFlag = !record->precedeFlag;
  m.setText(&record->text, passthru.text);
  return true;
}

bool Data(NotebookMemory& m, const ClassDefinition& d, DataSectionRecord*& record) {
  if (!(record = NewRecord<DataSectionRecord>(m))) return false;
  // The columns run in parallel: index i in each of them belongs to the same variable, so they are
  // grown to the same slot and filled in the same pass.
  Grow(m, d.variables.size(), record->typeNames, record->privateFlags, record->publicFlags,
       record->internalFlags, record->classFlags, record->descriptions);
  for (std::size_t n = 0; n < d.variables.size(); ++n) {
    const ImportedVariable& variable = d.variables[n];
    auto i = static_cast<ULONG>(n);
    SetColumnText(m, record->typeNames, i, variable.typeName);
    SetColumnFlag(m, record->privateFlags, i, variable.privateFlag);
    SetColumnFlag(m, record->publicFlags, i, variable.publicFlag);
    SetColumnFlag(m, record->internalFlags, i, variable.internalFlag);
    SetColumnFlag(m, record->classFlags, i, variable.classFlag);
    SetColumnText(m, record->descriptions, i, variable.description);
  }
  // Only the type names get the ending text; the flags and descriptions have no mark of their own.
  EndList(m, record->typeNames, d.variables.size());
  return true;
}

bool NewMethods(NotebookMemory& m, const ClassDefinition& d, NewMethodsRecord*& record) {
  if (!(record = NewRecord<NewMethodsRecord>(m))) return false;
  Grow(m, d.methods.size(), record->typeNames, record->parameters, record->descriptions);
  // The flags are an array with one column for each kind of flag, so they are grown one by one
  // beside the text columns.
  for (TableFlagColumn& flags : record->flags) Grow(m, d.methods.size(), flags);
  for (std::size_t n = 0; n < d.methods.size(); ++n) {
    const ImportedMethod& method = d.methods[n];
    auto i = static_cast<ULONG>(n);
    SetColumnText(m, record->typeNames, i, method.typeName);
    SetColumnText(m, record->parameters, i, method.parameters);
    SetColumnText(m, record->descriptions, i, method.description);
    // The flag index is carried over unchanged, so the flags of an imported method must stand in
    // the same order as the record's columns.
    for (int flag = 0; flag < kNewMethodFlags; ++flag)
      SetColumnFlag(m, record->flags[flag], i, method.flags[flag]);
  }
  EndList(m, record->typeNames, d.methods.size());
  return true;
}

bool Overrides(NotebookMemory& m, const ClassDefinition& d, OverriddenMethodsRecord*& record) {
  if (!(record = NewRecord<OverriddenMethodsRecord>(m))) return false;
  Grow(m, d.overrides.size(), record->names, record->descriptions);
  for (TableFlagColumn& flags : record->flags) Grow(m, d.overrides.size(), flags);
  for (std::size_t n = 0; n < d.overrides.size(); ++n) {
    const ImportedOverride& override = d.overrides[n];
    auto i = static_cast<ULONG>(n);
    SetColumnText(m, record->names, i, override.name);
    SetColumnText(m, record->descriptions, i, override.description);
    // Overridden methods have their own number of flags, and here too the order must be the same
    // on both sides.
    for (int flag = 0; flag < kOverrideFlags; ++flag)
      SetColumnFlag(m, record->flags[flag], i, override.flags[flag]);
  }
  EndList(m, record->names, d.overrides.size());
  return true;
}

}  // namespace

// The chain stops at the first record that cannot be made. The slots after it keep the null they
// came with, which is why the caller has to pass them empty.
bool BuildRecords(NotebookMemory& m, const ClassDefinition& d, RecordSlots* s) {
  bool made = Include(m, d, s->include) && ClassName(m, d, s->className) &&
              ClassAttributes(m, d, s->classAttributes) &&
              ClassDescription(m, d, s->classDescription) &&
              ReleaseOrder(m, d, s->releaseOrder) &&
              NameAndDescription(m, d.metaclassName, d.metaclassDescription, s->metaclass) &&
              NameAndDescription(m, d.parentName, d.parentDescription, s->parentClass);
  // A failure above skips this loop, a failure inside ends it, and the return below then makes no
  // further records.
  for (int page = 0; made && page < kPassthruPages; ++page)
    made = Passthru(m, d.passthru[page], s->passthru[page]);
  return made && Data(m, d, s->dataSection) && NewMethods(m, d, s->newMethods) &&
         Overrides(m, d, s->overriddenMethods);
}

// Stops at the first page that fails. The pages before it stay written, and it is left to the
// caller to remove them, as ImportClassFile does through Discard.
int WritePages(WPObject* notebook, const RecordSlots& s) {
  if (!putincl1(notebook, s.include)) return 4;
  if (!putclas1(notebook, s.className)) return 5;
  if (!putclas2(notebook, s.classAttributes)) return 6;
  if (!putclas3(notebook, s.classDescription)) return 7;
  if (!putrels1(notebook, s.releaseOrder)) return 8;
  if (!putmeta1(notebook, s.metaclass)) return 9;
  if (!putpcls1(notebook, s.parentClass)) return 10;
  // PutPassthru counts its pages from 1, the slots from 0: page 3 writes slot 2 and on failure
  // returns 11 + 3 - 1 = 13.
  for (int page = 1; page <= kPassthruPages; ++page)
    if (!PutPassthru(notebook, page, s.passthru[page - 1])) return kFirstPassthruPage + page - 1;
  if (!putdata1(notebook, s.dataSection)) return 18;
  if (!putmeth1(notebook, s.newMethods)) return 19;
  if (!putmeth2(notebook, s.overriddenMethods)) return 20;
  return 0;
}

// Also runs after a build that failed, so it goes through all the slots, those not reached
// included.
void ReleaseRecords(NotebookMemory& m, RecordSlots* s) {
  DeleteRecord(m, s->include);
  DeleteRecord(m, s->className);
  DeleteRecord(m, s->classAttributes);
  DeleteRecord(m, s->classDescription);
  DeleteRecord(m, s->releaseOrder);
  DeleteRecord(m, s->metaclass);
  DeleteRecord(m, s->parentClass);
  // The loop variable is a reference to the slot, because the slot itself has to be emptied; a
  // copy of the pointer would leave the old address in it.
  for (PassthruRecord*& passthru : s->passthru) DeleteRecord(m, passthru);
  DeleteRecord(m, s->dataSection);
  DeleteRecord(m, s->newMethods);
  DeleteRecord(m, s->overriddenMethods);
}

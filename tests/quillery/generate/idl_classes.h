// Class notebooks within IDL's reach with their IDL texts: the Counter of the OIDL example and
// of the IDL note, every section IDL carries, private and class methods, a metaclass, and the
// smallest class. The IDL writer's tests check the texts; the import's read them back.
#pragma once

#include "tests/quillery/generate/generate_fixture.h"
#include "tests/quillery/generate/golden_idl.h"

// The Counter of the IDL note's first example: external prefix, no method flags, and a
// description on each element.
inline void IdlNoteCounter(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  s.className->functionPrefixFlag = 0;
  m.setText(&s.className->externalPrefix, "cnt_");
  s.className->externalPrefixFlag = 1;
  m.setText(&s.classDescription->description,
            "Counter: a WPObject that counts how often Increment was called.");
  SetColumnText(m, s.dataSection->descriptions, 0, "number of Increment calls");
  for (int flag : {kNewPublic, kNewMethod, kNewOffset})
    SetColumnFlag(m, s.newMethods->flags[flag], 0, 0);
  SetColumnText(m, s.newMethods->descriptions, 0, "adds one to count");
  SetColumnText(m, s.overriddenMethods->descriptions, 0, "sets count to 0, then calls the parent");
}

// Every section within IDL's reach: ancestors, a metaclass with its own interface file, all
// class attributes, the Global button, descriptions of several lines, .h and .ih passthru,
// internal and private data, parameters of every direction, every method modifier, a comment
// entry, private and public overrides.
inline void IdlEverySection(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.include->metaclassFile, "mcounter.sc");
  SetColumnText(m, s.include->ancestorFiles, 0, "somobj.sc");
  SetColumnText(m, s.include->ancestorFiles, 1, "WPABS.SC");
  SetColumnText(m, s.include->ancestorFiles, 2, "");
  m.setText(&s.className->externalStem, "xcnt");
  m.setText(&s.className->externalPrefix, "xcnt_");
  s.className->externalPrefixFlag = 1;
  m.setText(&s.classAttributes->classInitFunction, "CounterInit");
  s.classAttributes->globalFlag = 1;
  m.setText(&s.classDescription->description, "A counter.\n\n  It counts. */ stays");
  m.setText(&s.metaclass->name, "M_Counter");
  m.setText(&s.metaclass->description, "Its metaclass.");
  m.setText(&s.parentClass->description, "The parent.");
  SetColumnText(m, s.releaseOrder->entries, 2, "(Method) Add");
  SetColumnText(m, s.releaseOrder->entries, 3, "(Data) name");
  SetColumnText(m, s.releaseOrder->entries, 4, "");
  s.passthru[0]->precedeFlag = 0;
  m.setText(&s.passthru[2]->text, "#define LABEL \"counter\"\n\n#include <stdio.h>");
  DataSectionRecord* data = s.dataSection;
  SetColumnFlag(m, data->internalFlags, 0, 1);
  SetColumnText(m, data->descriptions, 0, "How many.\nNever less than 0.");
  SetColumnText(m, data->typeNames, 1, "char* name");
  SetColumnText(m, data->descriptions, 1, "");
  SetColumnText(m, data->typeNames, 2, "");
  NewMethodsRecord* methods = s.newMethods;
  SetColumnText(m, methods->descriptions, 0, "Adds one.");
  SetColumnText(m, methods->typeNames, 1, "-- queries");
  SetColumnText(m, methods->parameters, 1, "");
  SetColumnText(m, methods->descriptions, 1, "");
  SetColumnText(m, methods->typeNames, 2, "ULONG Add");
  SetColumnText(m, methods->parameters, 2, "ULONG by, OUT ULONG *total, INOUT PSZ *label, ...");
  SetColumnText(m, methods->descriptions, 2, "");
  for (int flag : {kNewProcedure, kNewNameLookup}) SetColumnFlag(m, methods->flags[flag], 2, 1);
  SetColumnText(m, methods->typeNames, 3, "");
  OverriddenMethodsRecord* overrides = s.overriddenMethods;
  SetColumnFlag(m, overrides->flags[kOverridePrivate], 0, 1);
  SetColumnText(m, overrides->descriptions, 0, "Sets up.");
  SetColumnText(m, overrides->names, 1, "wpUnInitData");
  SetColumnFlag(m, overrides->flags[kOverridePublic], 1, 1);
  SetColumnText(m, overrides->descriptions, 1, "");
  SetColumnText(m, overrides->names, 2, "");
}

// Private and class methods: a private method among public ones, a class method, class data
// and a class override, which go to the metaclass M_Counter with the class prefix.
inline void IdlPrivateAndClass(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  SetDataText(notebook->data.classPrefix, "cntM_");
  SetColumnText(m, s.releaseOrder->entries, 1, "(Method) Reset");
  SetColumnText(m, s.releaseOrder->entries, 2, "(Method) cntclsQueryName");
  SetColumnText(m, s.releaseOrder->entries, 3, "(Data) count");
  SetColumnText(m, s.releaseOrder->entries, 4, "");
  DataSectionRecord* data = s.dataSection;
  SetColumnText(m, data->typeNames, 1, "HMODULE hmod");
  SetColumnFlag(m, data->classFlags, 1, 1);
  SetColumnText(m, data->descriptions, 1, "The resource module.");
  SetColumnText(m, data->typeNames, 2, "");
  NewMethodsRecord* methods = s.newMethods;
  SetColumnText(m, methods->typeNames, 1, "void Reset");
  SetColumnText(m, methods->parameters, 1, "void");
  SetColumnText(m, methods->descriptions, 1, "");
  for (int flag : {kNewPrivate, kNewMethod}) SetColumnFlag(m, methods->flags[flag], 1, 1);
  SetColumnText(m, methods->typeNames, 2, "PSZ cntclsQueryName");
  SetColumnText(m, methods->parameters, 2, "");
  SetColumnText(m, methods->descriptions, 2, "The name of the counter class.");
  SetColumnFlag(m, methods->flags[kNewClass], 2, 1);
  SetColumnText(m, methods->typeNames, 3, "");
  OverriddenMethodsRecord* overrides = s.overriddenMethods;
  SetColumnText(m, overrides->names, 1, "wpclsQueryTitle");
  SetColumnFlag(m, overrides->flags[kOverrideClass], 1, 1);
  SetColumnText(m, overrides->descriptions, 1, "");
  SetColumnText(m, overrides->names, 2, "");
}

// A metaclass named on its page with no interface file of its own: it is written here.
inline void IdlMetaclass(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.metaclass->name, "CounterFactory");
  m.setText(&s.metaclass->description, "Makes counters.");
}

inline const GoldenClass kIdlGoldens[] = {
    {"Counter", nullptr, kCounterIdl},
    {"NoteCounter", IdlNoteCounter, kNoteCounterIdl},
    {"EverySection", IdlEverySection, kEverySectionIdl},
    {"PrivateAndClass", IdlPrivateAndClass, kPrivateAndClassIdl},
    {"Metaclass", IdlMetaclass, kMetaclassIdl},
    {"OnlyIncludeClassParent", OnlyIncludeClassParent, kOnlyIncludeClassParentIdl},
};

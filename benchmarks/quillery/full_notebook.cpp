/*
 * Builds the largest class definition the OIDL benchmarks work on, directly in memory instead of
 * through page files. Each record is allocated from the notebook's own memory and its pointer
 * stored in the notebook's slots, where makeoidl then finds it. The records outlive the call, so
 * releasing them is left to the caller.
 */
#include "benchmarks/quillery/full_notebook.h"

#include <string>

#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/release.h"

// Expects empty slots, because each pointer is overwritten without releasing what it held.
void FillSlots(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  s.compilerSetup = NewRecord<CompilerSetupRecord>(m);
  // The benchmarks open the result as full.csc on drive D, so directory and file name must change
  // together with them.
  m.setText(&s.compilerSetup->outputDirectory, "D:\\");
  m.setText(&s.compilerSetup->oidlFileName, "full.csc");
  s.include = NewRecord<IncludeRecord>(m);
  m.setText(&s.include->parentFile, "somobj.sc");
  s.className = NewRecord<ClassNameRecord>(m);
  m.setText(&s.className->className, "FullClass");
  m.setText(&s.className->fileStem, "fullcls");
  s.parentClass = NewRecord<ParentClassRecord>(m);
  m.setText(&s.parentClass->name, "SOMObject");

  s.releaseOrder = NewRecord<ReleaseOrderList>(m);
  // Even entries name methods and odd ones variables, both numbered i / 2: entry 6 is "(Method)
  // method3", entry 7 "(Data) variable3". These names must match the declarations made below.
  for (ULONG i = 0; i < kReleaseOrderSlots; ++i)
    SetColumnText(m, s.releaseOrder->entries, i,
                  i % 2 ? "(Data) variable" + std::to_string(i / 2)
                        : "(Method) method" + std::to_string(i / 2));
  s.dataSection = NewRecord<DataSectionRecord>(m);
  s.newMethods = NewRecord<NewMethodsRecord>(m);
  s.overriddenMethods = NewRecord<OverriddenMethodsRecord>(m);
  for (ULONG i = 0; i < kTableSlots; ++i) {
    std::string n = std::to_string(i);
    SetColumnText(m, s.dataSection->typeNames, i, "ULONG variable" + n);
    SetColumnFlag(m, s.dataSection->privateFlags, i, 1);
    SetColumnText(m, s.dataSection->descriptions, i, "The value number " + n + ".");
    SetColumnText(m, s.newMethods->typeNames, i, "ULONG method" + n);
    SetColumnText(m, s.newMethods->parameters, i, "ULONG first, PSZ second");
    SetColumnText(m, s.newMethods->descriptions, i, "Does the work of method " + n + ".");
    // Only these three flag columns are set; the others stay as NewRecord left them.
    for (int flag : {kNewPublic, kNewMethod, kNewOffset})
      SetColumnFlag(m, s.newMethods->flags[flag], i, 1);
    // Overrides get no release order entry.
    SetColumnText(m, s.overriddenMethods->names, i, "wpParentMethod" + n);
    SetColumnText(m, s.overriddenMethods->descriptions, i, "Overrides " + n + ".");
  }
}

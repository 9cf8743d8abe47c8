// The eighteen section records of an OIDL file, in the order in which they are taken (the
// parent class name that getcomp1 derives is what getincl1 looks up); each is held while the
// set lives. The OIDL writer writes them and the check before a compile reads the same ones,
// so that it judges exactly what the compile would write.
#pragma once

#include "quillery/generate/heldrecord.h"
#include "quillery/object/methodlistdir.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

struct OidlRecords {
  OidlRecords(WPObject* somSelf, ClassNotebookData& notebook)
      : located(LocateMethodListDirectoryOnce(notebook)),
        setup(somSelf, notebook.slots.compilerSetup, getcomp1),
        include(somSelf, notebook.slots.include, getincl1),
        className(somSelf, notebook.slots.className, getclas1),
        attributes(somSelf, notebook.slots.classAttributes, getclas2),
        description(somSelf, notebook.slots.classDescription, getclas3),
        releaseOrder(somSelf, notebook.slots.releaseOrder, getrels1),
        metaclass(somSelf, notebook.slots.metaclass, getmeta1),
        parentClass(somSelf, notebook.slots.parentClass, getpcls1),
        passthru{{somSelf, notebook.slots.passthru[0], getpass1}, {somSelf, notebook.slots.passthru[1], getpass2},
                 {somSelf, notebook.slots.passthru[2], getpass3}, {somSelf, notebook.slots.passthru[3], getpass4},
                 {somSelf, notebook.slots.passthru[4], getpass5}, {somSelf, notebook.slots.passthru[5], getpass6},
                 {somSelf, notebook.slots.passthru[6], getpass7}},
        data(somSelf, notebook.slots.dataSection, getdata1),
        newMethods(somSelf, notebook.slots.newMethods, getmeth1),
        overrides(somSelf, notebook.slots.overriddenMethods, getmeth2) {}

  // The include table lies in the method-list directory, which getincl1 reads.
  bool located;
  HeldRecord<CompilerSetupRecord> setup;
  HeldRecord<IncludeRecord> include;
  HeldRecord<ClassNameRecord> className;
  HeldRecord<ClassAttributesRecord> attributes;
  HeldRecord<ClassDescriptionRecord> description;
  HeldRecord<ReleaseOrderList> releaseOrder;
  HeldRecord<MetaclassRecord> metaclass;
  HeldRecord<ParentClassRecord> parentClass;
  HeldRecord<PassthruRecord> passthru[kPassthruPages];
  HeldRecord<DataSectionRecord> data;
  HeldRecord<NewMethodsRecord> newMethods;
  HeldRecord<OverriddenMethodsRecord> overrides;
};

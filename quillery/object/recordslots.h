// The record slots of a class notebook: where a page record lives while a page or a compile
// holds it. A slot is empty or holds a record taken from the notebook object's memory.
#pragma once

struct CompilerSetupRecord;
struct EmitterRecord;
struct MiscOptionsRecord;
struct IncludeRecord;
struct ClassNameRecord;
struct ClassAttributesRecord;
struct ClassDescriptionRecord;
struct ReleaseOrderList;
struct NewMethodsRecord;
struct DataSectionRecord;
struct MetaclassRecord;
struct ParentClassRecord;
struct PassthruRecord;
struct OverriddenMethodsRecord;
struct ParentMethodList;

inline constexpr int kPassthruPages = 7;

struct RecordSlots {
  CompilerSetupRecord* compilerSetup;             // 1
  EmitterRecord* emitters;                        // 2
  MiscOptionsRecord* miscOptions;                 // 3
  IncludeRecord* include;                         // 4
  ClassNameRecord* className;                     // 5
  ClassAttributesRecord* classAttributes;         // 6
  ClassDescriptionRecord* classDescription;       // 7
  ReleaseOrderList* releaseOrder;                 // 8
  NewMethodsRecord* releaseOrderMethods;          // 9: the Release Order page's own copy
  DataSectionRecord* releaseOrderData;            // 10: the Release Order page's own copy
  MetaclassRecord* metaclass;                     // 11
  ParentClassRecord* parentClass;                 // 12
  PassthruRecord* passthru[kPassthruPages];       // 13 to 19
  DataSectionRecord* dataSection;                 // 20
  NewMethodsRecord* newMethods;                   // 21
  OverriddenMethodsRecord* overriddenMethods;     // 22
};

inline constexpr int kRecordSlots = 22;
static_assert(sizeof(RecordSlots) == kRecordSlots * sizeof(void*));

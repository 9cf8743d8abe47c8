// Test fixture for the OIDL writer and the compile: the notebook fixture with a null driver
// whose journal shows the message boxes and sessions, and the class Counter of the OIDL
// example as records in the notebook's slots (its pages open), which ClosePages writes to
// the page files and releases as closing pages do.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "platform/pm/core.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/text.h"
#include "quillery/generate/messages.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/notebook_fixture.h"

// A class of a writer's table of golden files: a change to the Counter and the file's text.
struct GoldenClass {
  const char* name;
  void (*change)(TestNotebook*);  // applied to the Counter; none for the Counter itself
  const char* text;
};

// The Counter with only the include, class and parent pages filled.
inline void OnlyIncludeClassParent(TestNotebook* notebook) {
  NotebookMemory m(notebook);
  RecordSlots& s = notebook->data.slots;
  m.setText(&s.className->fileStem, "");
  s.className->functionPrefixFlag = 0;
  m.setText(&s.classAttributes->majorVersion, "");
  m.setText(&s.classAttributes->minorVersion, "");
  m.setText(&s.classDescription->description, "");
  SetColumnText(m, s.releaseOrder->entries, 0, "");
  m.setText(&s.passthru[0]->text, "");
  SetColumnText(m, s.dataSection->typeNames, 0, "");
  SetColumnText(m, s.newMethods->typeNames, 0, "");
  SetColumnText(m, s.overriddenMethods->names, 0, "");
}

class GenerateTest : public NotebookTest {
 protected:
  void SetUp() override {
    NotebookTest::SetUp();
    pm::Core::get().setDriver(&driver_);
  }
  void TearDown() override {
    DosSimulateDiskFull(-1);
    pm::Core::get().setDriver(nullptr);
    NotebookTest::TearDown();
  }

  // The test's notebook, filed in C:\DESKTOP\SOMObject\WPObject so that its parent class
  // is WPObject and the include table gives wpobject.sc; made on the first call.
  TestNotebook* InWPObject() {
    if (!notebook_) notebook_ = Notebook(Folders(shell_->desktop(), {"SOMObject", "WPObject"}));
    return notebook_;
  }

  // The class Counter of the example on the test's notebook, every page open: each record
  // in its slot (the slots must be empty). The compiler options are the defaults of a new
  // notebook with counter.csc as OIDL file.
  TestNotebook* Counter() {
    TestNotebook* notebook = InWPObject();
    if (!notebook) return nullptr;
    EXPECT_TRUE(AllSlotsEmpty(notebook));
    notebook->data.somVersionFlag = 1;
    SetDataText(notebook->data.classPrefix, "");
    NotebookMemory m(notebook);
    RecordSlots& s = notebook->data.slots;

    auto* setup = s.compilerSetup = NewRecord<CompilerSetupRecord>(m);
    m.setText(&setup->compilerDirectory, "c:\\");
    setup->v10Flag = 1;
    m.setText(&setup->includePath, "c:\\");
    m.setText(&setup->outputDirectory, "c:\\");
    m.setText(&setup->oidlFileName, "counter.csc");
    m.setText(&setup->commentBufferSize, "32767");
    m.setText(&setup->stringSpace, "32767");
    s.emitters = NewRecord<EmitterRecord>(m);
    const LONG emitters[kEmitterFlags] = {1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0};
    std::copy(emitters, emitters + kEmitterFlags, s.emitters->flags);
    s.miscOptions = NewRecord<MiscOptionsRecord>(m);
    s.miscOptions->flags[3] = 1;

    s.include = NewRecord<IncludeRecord>(m);
    m.setText(&s.include->parentFile, "wpobject.sc");
    m.setText(&s.include->metaclassFile, "");
    SetColumnText(m, s.include->ancestorFiles, 0, "");

    auto* name = s.className = NewRecord<ClassNameRecord>(m);
    m.setText(&name->className, "Counter");
    m.setText(&name->fileStem, "counter");
    m.setText(&name->externalStem, "");
    m.setText(&name->functionPrefix, "cnt_");
    m.setText(&name->externalPrefix, "");
    name->functionPrefixFlag = 1;
    auto* attributes = s.classAttributes = NewRecord<ClassAttributesRecord>(m);
    m.setText(&attributes->majorVersion, "1");
    m.setText(&attributes->minorVersion, "1");
    m.setText(&attributes->classInitFunction, "");
    attributes->localFlag = 1;
    s.classDescription = NewRecord<ClassDescriptionRecord>(m);
    m.setText(&s.classDescription->description, "A counter.");

    s.releaseOrder = NewRecord<ReleaseOrderList>(m);
    SetColumnText(m, s.releaseOrder->entries, 0, "(Method) Increment");
    SetColumnText(m, s.releaseOrder->entries, 1, "(Data) count");
    SetColumnText(m, s.releaseOrder->entries, 2, "");
    s.metaclass = NewRecord<MetaclassRecord>(m);
    m.setText(&s.metaclass->name, "");
    m.setText(&s.metaclass->description, "");
    s.parentClass = NewRecord<ParentClassRecord>(m);
    m.setText(&s.parentClass->name, "WPObject");
    m.setText(&s.parentClass->description, "");

    for (int i = 0; i < kPassthruPages; ++i) {
      s.passthru[i] = NewRecord<PassthruRecord>(m);
      s.passthru[i]->precedeFlag = 1;
      m.setText(&s.passthru[i]->text, i == 0 ? "#include <os2.h>" : "");
    }

    auto* data = s.dataSection = NewRecord<DataSectionRecord>(m);
    SetColumnText(m, data->typeNames, 0, "int count");
    SetColumnFlag(m, data->privateFlags, 0, 1);
    SetColumnText(m, data->descriptions, 0, "");
    SetColumnText(m, data->typeNames, 1, "");

    auto* methods = s.newMethods = NewRecord<NewMethodsRecord>(m);
    SetColumnText(m, methods->typeNames, 0, "void Increment");
    SetColumnText(m, methods->parameters, 0, "");
    SetColumnText(m, methods->descriptions, 0, "");
    for (int flag : {kNewPublic, kNewMethod, kNewOffset})
      SetColumnFlag(m, methods->flags[flag], 0, 1);
    SetColumnText(m, methods->typeNames, 1, "");
    auto* overrides = s.overriddenMethods = NewRecord<OverriddenMethodsRecord>(m);
    SetColumnText(m, overrides->names, 0, "wpInitData");
    SetColumnText(m, overrides->descriptions, 0, "");
    SetColumnText(m, overrides->names, 1, "");
    return notebook;
  }

  // Every open page closes: its record is written to its page file and released.
  void ClosePages(TestNotebook* notebook) {
    RecordSlots& s = notebook->data.slots;
    Close(notebook, s.compilerSetup, putcomp1);
    Close(notebook, s.emitters, putcomp2);
    Close(notebook, s.miscOptions, putcomp3);
    Close(notebook, s.include, putincl1);
    Close(notebook, s.className, putclas1);
    Close(notebook, s.classAttributes, putclas2);
    Close(notebook, s.classDescription, putclas3);
    Close(notebook, s.releaseOrder, putrels1);
    Close(notebook, s.metaclass, putmeta1);
    Close(notebook, s.parentClass, putpcls1);
    BOOL (*const passthru[kPassthruPages])(WPObject*, PassthruRecord*) = {
        putpass1, putpass2, putpass3, putpass4, putpass5, putpass6, putpass7};
    for (int i = 0; i < kPassthruPages; ++i) Close(notebook, s.passthru[i], passthru[i]);
    Close(notebook, s.dataSection, putdata1);
    Close(notebook, s.newMethods, putmeth1);
    Close(notebook, s.overriddenMethods, putmeth2);
  }

  // Releases the records of the open pages without writing them.
  void DropPages(TestNotebook* notebook) {
    NotebookMemory m(notebook);
    RecordSlots& s = notebook->data.slots;
    DeleteRecord(m, s.compilerSetup);
    DeleteRecord(m, s.emitters);
    DeleteRecord(m, s.miscOptions);
    DeleteRecord(m, s.include);
    DeleteRecord(m, s.className);
    DeleteRecord(m, s.classAttributes);
    DeleteRecord(m, s.classDescription);
    DeleteRecord(m, s.releaseOrder);
    DeleteRecord(m, s.metaclass);
    DeleteRecord(m, s.parentClass);
    for (PassthruRecord*& passthru : s.passthru) DeleteRecord(m, passthru);
    DeleteRecord(m, s.dataSection);
    DeleteRecord(m, s.newMethods);
    DeleteRecord(m, s.overriddenMethods);
  }

  // The 22 slots as they stand.
  static std::array<void*, kRecordSlots> Slots(TestNotebook* notebook) {
    std::array<void*, kRecordSlots> slots;
    std::memcpy(slots.data(), &notebook->data.slots, sizeof notebook->data.slots);
    return slots;
  }
  static bool AllSlotsEmpty(TestNotebook* notebook) {
    auto slots = Slots(notebook);
    return std::all_of(slots.begin(), slots.end(), [](void* p) { return p == nullptr; });
  }

  // The journal line of a confirmed error box.
  static std::string Box(const char* title, const char* text) {
    return "message " + pm::quoted(title) + " " + pm::quoted(text) + " -> OK";
  }
  static std::string CompilationError(const char* text) {
    return Box(kCompilationErrorTitle, text);
  }
  static std::string DiskError() { return Box(kDiskErrorTitle, kOidlDiskErrorText); }
  std::vector<std::string> Journal() const { return driver_.journal(); }

  // The names in a host directory, sorted.
  static std::vector<std::string> HostNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  pm::NullDriver driver_;
  TestNotebook* notebook_ = nullptr;

 private:
  template <class Record>
  void Close(TestNotebook* notebook, Record*& slot, BOOL (*write)(WPObject*, Record*)) {
    if (!slot) return;
    EXPECT_TRUE(write(notebook, slot));
    Release(notebook, slot);
  }
};


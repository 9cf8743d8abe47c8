/*
 * Binds each settings page to its dialog, its procedure and the record it edits, in one constant
 * table. RecordOps turns a slot accessor, a loader and a writer into plain function pointers, so
 * that code working from the table can hold, load, write and free a record without knowing its
 * type. For one page the order is create, then write, then release, all on the same slot of the
 * notebook's instance data. NotebookPages hands out the whole table and NotebookPage one row by
 * its number.
 */
#include "quillery/pages/pagetable.h"

#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/memory.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

namespace {

// The record operations of one record type in one slot.
template <class Record, Record*& (*Slot)(ClassNotebookData&), BOOL (*Load)(WPObject*, Record*),
          BOOL (*Write)(WPObject*, Record*)>
constexpr PageRecordOps RecordOps() {
  // The lambdas capture nothing, because the accessor, loader and writer are template arguments,
  // and so they convert to the function pointers of PageRecordOps. They are matched by position:
  // held, create, write, release.
  return PageRecordOps{
      [](ClassNotebookData& data) { return Slot(data) != nullptr; },
      [](WPObject* notebook, ClassNotebookData& data) {
        NotebookMemory memory(notebook);
        // Slot returns a reference to the pointer, so this call can empty the slot as well as free
        // the record. That must come before the allocation: when NewRecord fails, the early return
        // leaves the slot as it is here, and it must not point at a freed record.
        DeleteRecord(memory, Slot(data));
        Record* record = NewRecord<Record>(memory);
        if (record == nullptr) return false;
        // From here the slot owns the record, and the release operation below frees it.
        Slot(data) = record;
        // A loader never fails: a missing page file gives the defaults.
        Load(notebook, record);
        // True says only that the slot now holds a record; the loader's result is not passed on.
        return true;
      },
      [](WPObject* notebook, ClassNotebookData& data) -> BOOL {
        // An empty slot gives FALSE without calling the writer, the same answer as a failed write,
        // so a caller that must tell the two apart asks held first. The BOOL return type is
        // spelled out because the && yields a bool, and a lambda returning bool would not convert
        // to the write pointer.
        return Slot(data) != nullptr && Write(notebook, Slot(data));
      },
      [](WPObject* notebook, ClassNotebookData& data) {
        NotebookMemory memory(notebook);
        // The emptied slot matters to other pages too: the release order page takes a null
        // newMethods or dataSection slot as the sign to use its own copy.
        DeleteRecord(memory, Slot(data));
      }};
}

// The accessors return the slot pointer by reference, since the operations replace and clear it as
// well as read it. They are functions so that they can serve as template arguments.
CompilerSetupRecord*& CompilerSetup(ClassNotebookData& d) { return d.slots.compilerSetup; }
EmitterRecord*& Emitters(ClassNotebookData& d) { return d.slots.emitters; }
MiscOptionsRecord*& MiscOptions(ClassNotebookData& d) { return d.slots.miscOptions; }
IncludeRecord*& Include(ClassNotebookData& d) { return d.slots.include; }
ClassNameRecord*& ClassName(ClassNotebookData& d) { return d.slots.className; }
ClassAttributesRecord*& ClassAttributes(ClassNotebookData& d) { return d.slots.classAttributes; }
ClassDescriptionRecord*& ClassDescription(ClassNotebookData& d) {
  return d.slots.classDescription;
}
// The release order page also reaches this slot directly, to look up its entries and to change
// them.
ReleaseOrderList*& ReleaseOrder(ClassNotebookData& d) { return d.slots.releaseOrder; }
MetaclassRecord*& Metaclass(ClassNotebookData& d) { return d.slots.metaclass; }
ParentClassRecord*& ParentClass(ClassNotebookData& d) { return d.slots.parentClass; }
// N counts from 1 as the page names do, the array from 0: pass1 uses Passthru<1>, which is
// passthru[0], the same element that the page module finds as page 11 less its first page 11.
template <int N>
PassthruRecord*& Passthru(ClassNotebookData& d) { return d.slots.passthru[N - 1]; }
// While this slot is filled, the release order page lists its variables from it; the next slot
// does the same for the methods.
DataSectionRecord*& DataSection(ClassNotebookData& d) { return d.slots.dataSection; }
NewMethodsRecord*& NewMethods(ClassNotebookData& d) { return d.slots.newMethods; }
OverriddenMethodsRecord*& OverriddenMethods(ClassNotebookData& d) {
  return d.slots.overriddenMethods;
}

// The seven passthru pages share a record type but have a loader and a writer each. N picks only
// the slot, so a row must name the loader and writer with the same number, as in PassthruOps<3,
// getpass3, putpass3>.
template <int N, BOOL (*Load)(WPObject*, PassthruRecord*), BOOL (*Write)(WPObject*, PassthruRecord*)>
constexpr PageRecordOps PassthruOps() {
  return RecordOps<PassthruRecord, Passthru<N>, Load, Write>();
}

// clang-format off
const PageDescription kPages[kNotebookPages] = {
    {1, "AddCompilerOptionsPage1", &kCompopt1Dialog, "compopt1", compopt1, "Compiler ~Options",
     "Compiler Options -- Page 1 of 3", 1,
     RecordOps<CompilerSetupRecord, CompilerSetup, getcomp1, putcomp1>(), 10001,
     "Compiler Options Page 1"},
    {2, "AddCompilerOptionsPage2", &kCompopt2Dialog, "compopt2", compopt2, nullptr,
     "Compiler Options -- Page 2 of 3", 2,
     RecordOps<EmitterRecord, Emitters, getcomp2, putcomp2>(), 10002, "Compiler Options Page 2"},
    {3, "AddCompilerOptionsPage3", &kCompopt3Dialog, "compopt3", compopt3, nullptr,
     "Compiler Options -- Page 3 of 3", 3,
     RecordOps<MiscOptionsRecord, MiscOptions, getcomp3, putcomp3>(), 10003,
     "Compiler Options Page 3"},
    {4, "AddIncludeSectionPage1", &kInclude1Dialog, "include1", include1, "~Include",
     "Include Section -- Page 1 of 1", 4, RecordOps<IncludeRecord, Include, getincl1, putincl1>(),
     10004, "Include Section Page 1"},
    {5, "AddClassSectionPage1", &kClass1Dialog, "class1", class1, "~Class",
     "Class Section -- Page 1 of 3", 5,
     RecordOps<ClassNameRecord, ClassName, getclas1, putclas1>(), 10005, "Class Section Page 1"},
    {6, "AddClassSectionPage2", &kClass2Dialog, "class2", class2, nullptr,
     "Class Section -- Page 2 of 3", 6,
     RecordOps<ClassAttributesRecord, ClassAttributes, getclas2, putclas2>(), 10006,
     "Class Section Page 2"},
    {7, "AddClassSectionPage3", &kClass3Dialog, "class3", class3, nullptr,
     "Class Section -- Page 3 of 3", 7,
     RecordOps<ClassDescriptionRecord, ClassDescription, getclas3, putclas3>(), 10007,
     "Class Section Page 3"},
    {8, "AddReleaseOrderSectionPage1", &kRelease1Dialog, "release1", release1, "~Release Order",
     "Release Order Section -- Page 1 of 1", 8,
     RecordOps<ReleaseOrderList, ReleaseOrder, getrels1, putrels1>(), 10008,
     "Release Order Section Page 1"},
    {9, "AddMetaclassSectionPage1", &kMeta1Dialog, "meta1", meta1, "Me~taclass",
     "Metaclass Section -- Page 1 of 1", 11,
     RecordOps<MetaclassRecord, Metaclass, getmeta1, putmeta1>(), 10009,
     "Metaclass Section Page 1"},
    {10, "AddParentClassSectionPage1", &kPclass1Dialog, "pclass1", pclass1, "~Parent Class",
     "Parent Class Section -- Page 1 of 1", 12,
     RecordOps<ParentClassRecord, ParentClass, getpcls1, putpcls1>(), 10010,
     "Parent Class Section Page 1"},
    {11, "AddPassthruSectionPage1", &kPassthruDialogs[0], "pass1", pass1, "Passthr~u",
     "Passthru Section -- Page 1 of 7", 13, PassthruOps<1, getpass1, putpass1>(), 10011,
     "Passthru Section Page 1"},
    {12, "AddPassthruSectionPage2", &kPassthruDialogs[1], "pass2", pass2, nullptr,
     "Passthru Section -- Page 2 of 7", 14, PassthruOps<2, getpass2, putpass2>(), 10012,
     "Passthru Section Page 2"},
    {13, "AddPassthruSectionPage3", &kPassthruDialogs[2], "pass3", pass3, nullptr,
     "Passthru Section -- Page 3 of 7", 15, PassthruOps<3, getpass3, putpass3>(), 10013,
     "Passthru Section Page 3"},
    {14, "AddPassthruSectionPage4", &kPassthruDialogs[3], "pass4", pass4, nullptr,
     "Passthru Section -- Page 4 of 7", 16, PassthruOps<4, getpass4, putpass4>(), 10014,
     "Passthru Section Page 4"},
    {15, "AddPassthruSectionPage5", &kPassthruDialogs[4], "pass5", pass5, nullptr,
     "Passthru Section -- Page 5 of 7", 17, PassthruOps<5, getpass5, putpass5>(), 10015,
     "Passthru Section Page 5"},
    {16, "AddPassthruSectionPage6", &kPassthruDialogs[5], "pass6", pass6, nullptr,
     "Passthru Section -- Page 6 of 7", 18, PassthruOps<6, getpass6, putpass6>(), 10016,
     "Passthru Section Page 6"},
    {17, "AddPassthruSectionPage7", &kPassthruDialogs[6], "pass7", pass7, nullptr,
     "Passthru Section -- Page 7 of 7", 19, PassthruOps<7, getpass7, putpass7>(), 10017,
     "Passthru Section Page 7"},
    {18, "AddDataSectionPage1", &kData1Dialog, "data1", data1, "~Data",
     "Data Section -- Page 1 of 1", 20,
     RecordOps<DataSectionRecord, DataSection, getdata1, putdata1>(), 10018, "Data Section Page 1"},
    {19, "AddMethodsSectionPage1", &kMethods1Dialog, "methods1", methods1, "~Methods",
     "Methods Section -- Page 1 of 2", 21,
     RecordOps<NewMethodsRecord, NewMethods, getmeth1, putmeth1>(), 10019,
     "Methods Section Page 1"},
    {20, "AddMethodsSectionPage2", &kMethods2Dialog, "methods2", methods2, nullptr,
     "Methods Section -- Page 2 of 2", 22,
     RecordOps<OverriddenMethodsRecord, OverriddenMethods, getmeth2, putmeth2>(), 10020,
     "Methods Section Page 2"},
};
// clang-format on

}  // namespace

// The tab text alone decides the kind of page. Page 1 has "Compiler ~Options" and becomes a major
// page; pages 2 and 3 have null and become minor pages, which belong with the major page before
// them, so the row order matters. The status text flag is needed for the row's statusLine to show.
USHORT PageDescription::style() const {
  return (tabText != nullptr ? BKA_MAJOR : BKA_MINOR) | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;
}

// The span covers the static array itself, so it stays valid for the life of the module and its
// length is kNotebookPages. That constant must grow with the table, as a row beyond it does not
// compile.
std::span<const PageDescription> NotebookPages() { return kPages; }

// Looks the row up by position, not by its page field: page 8 gives kPages[7], the release order
// row. The rows must therefore stay in page order without gaps, and the caller must pass 1 to 20.
const PageDescription& NotebookPage(int page) { return kPages[page - 1]; }

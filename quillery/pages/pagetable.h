// The page table: the settings pages of a class notebook, one row each, in the order the
// finished notebook shows them. A row says how the notebook inserts the page, the dialog
// that shows it (its id in the module's resources, its template and procedure), its tab and
// status line, the record it holds with its loader and writer, its help panel and the name
// its disk-error message gives. Everything else that is said once per page is derived from
// this table: the methods that ClassNotebook introduces (classnotebook.cpp), the insertions
// of the settings notebook (settings.cpp), the dialogs among the module's resources
// (moduledef.cpp), the page conventions (pageframe.h) and the check's page names. What must
// agree is checked when the table is compiled (pagetable.cpp), so that a further page is one
// dialog template, one page module and one row here, with the page count
// (quillery/records/pagestore.h) raised by one; docs/ARCHITECTURE.md gives the steps.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/notebookdata.h"
#include "quillery/pages/pages.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/memory.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

class WPObject;

// A piece that a row must give (a dialog template, a procedure, a record operation): it has
// no default and takes no null, so that a row without it does not compile. (The table's
// checks cannot compare the addresses themselves: GCC with -fsanitize=undefined keeps its
// null-pointer checks and folds no comparison of an object's or function's address.)
template <class T>
struct Required {
  constexpr Required(T value) : value(value) {}
  Required(std::nullptr_t) = delete;
  constexpr operator T() const { return value; }
  constexpr T operator->() const { return value; }
  T value;
};

// The record of a page as the conventions handle it, whatever its type.
struct PageRecordOps {
  // Whether the slot holds a record.
  Required<bool (*)(ClassNotebookData& data)> held;
  // Releases what the slot holds, then puts a new cleared record there, filled by the
  // loader; false when no memory could be had (the slot stays empty).
  Required<bool (*)(WPObject* notebook, ClassNotebookData& data)> create;
  // The writer on the slot's record; FALSE when the page file could not be written.
  Required<BOOL (*)(WPObject* notebook, ClassNotebookData& data)> write;
  // Releases the slot's record with its texts and empties the slot.
  Required<void (*)(WPObject* notebook, ClassNotebookData& data)> release;
};

// How the settings notebook inserts a page: through the ClassNotebook method that inserts it
// (the class introduces one for each page it was released with, in page order, and a
// subclass may override it), or, for a page that the class's interface does not name,
// straight from its row (kInsertedFromRow).
struct PageInsert {
  PCSZ methodName;
  ULONG (ClassNotebook::*method)(HWND hwndNotebook);
  bool fromRow;
};

// The insertion through a ClassNotebook method, named once: its name (the SOM method's) and
// its member come from the one word.
#define QUILLERY_PAGE_METHOD(name) (PageInsert{#name, &ClassNotebook::name, false})
inline constexpr PageInsert kInsertedFromRow{nullptr, nullptr, true};

struct PageDescription {
  int page;           // kFirstPage to kLastPage: its row's place, its page file Pnn
  PageInsert insert;
  // The dialog's id in the module's resources; its template has the same id (the build
  // cannot read it there: tests/quillery/notebook/pagetable_test.cpp compares them).
  USHORT dialogId;
  Required<const DialogTemplate*> dialog;
  Required<PFNWP> procedure;  // the page module's dialog procedure
  PCSZ tabText;       // a major tab's text; null for a minor page
  PCSZ statusLine;
  PageRecordOps record;
  ULONG helpPanel;    // kPageHelpPanels + page, in kQuilleryHelpLibrary
  PCSZ name;          // in "Unable to write NAME to disk."

  constexpr USHORT style() const {
    return (tabText != nullptr ? BKA_MAJOR : BKA_MINOR) | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;
  }
};

inline constexpr PCSZ kQuilleryHelpLibrary = "Quillery.HLP";
inline constexpr ULONG kPageHelpPanels = 10000;
// The overview of a class notebook, which its Help and F1 show: the panel before the pages'
// (page n's is kPageHelpPanels + n, from page 1, as pagetable.cpp checks).
inline constexpr ULONG kNotebookHelpPanel = kPageHelpPanels;

namespace page_records {

// The record operations of one record type in one slot of the notebook's instance data.
template <class Record, Record*& (*Slot)(ClassNotebookData&), BOOL (*Load)(WPObject*, Record*),
          BOOL (*Write)(WPObject*, Record*)>
constexpr PageRecordOps RecordOps() {
  return PageRecordOps{
      +[](ClassNotebookData& data) { return Slot(data) != nullptr; },
      +[](WPObject* notebook, ClassNotebookData& data) {
        NotebookMemory memory(notebook);
        DeleteRecord(memory, Slot(data));
        Record* record = NewRecord<Record>(memory);
        if (record == nullptr) return false;
        Slot(data) = record;
        // A loader never fails: a missing page file gives the defaults.
        Load(notebook, record);
        return true;
      },
      +[](WPObject* notebook, ClassNotebookData& data) -> BOOL {
        return Slot(data) != nullptr && Write(notebook, Slot(data));
      },
      +[](WPObject* notebook, ClassNotebookData& data) {
        NotebookMemory memory(notebook);
        DeleteRecord(memory, Slot(data));
      }};
}

inline CompilerSetupRecord*& CompilerSetup(ClassNotebookData& d) { return d.slots.compilerSetup; }
inline EmitterRecord*& Emitters(ClassNotebookData& d) { return d.slots.emitters; }
inline MiscOptionsRecord*& MiscOptions(ClassNotebookData& d) { return d.slots.miscOptions; }
inline IncludeRecord*& Include(ClassNotebookData& d) { return d.slots.include; }
inline ClassNameRecord*& ClassName(ClassNotebookData& d) { return d.slots.className; }
inline ClassAttributesRecord*& ClassAttributes(ClassNotebookData& d) {
  return d.slots.classAttributes;
}
inline ClassDescriptionRecord*& ClassDescription(ClassNotebookData& d) {
  return d.slots.classDescription;
}
inline ReleaseOrderList*& ReleaseOrder(ClassNotebookData& d) { return d.slots.releaseOrder; }
inline MetaclassRecord*& Metaclass(ClassNotebookData& d) { return d.slots.metaclass; }
inline ParentClassRecord*& ParentClass(ClassNotebookData& d) { return d.slots.parentClass; }
template <int N>
PassthruRecord*& Passthru(ClassNotebookData& d) { return d.slots.passthru[N - 1]; }
inline DataSectionRecord*& DataSection(ClassNotebookData& d) { return d.slots.dataSection; }
inline NewMethodsRecord*& NewMethods(ClassNotebookData& d) { return d.slots.newMethods; }
inline OverriddenMethodsRecord*& OverriddenMethods(ClassNotebookData& d) {
  return d.slots.overriddenMethods;
}

template <int N, BOOL (*Load)(WPObject*, PassthruRecord*), BOOL (*Write)(WPObject*, PassthruRecord*)>
constexpr PageRecordOps PassthruOps() {
  return RecordOps<PassthruRecord, Passthru<N>, Load, Write>();
}

}  // namespace page_records

// The pages that the class notebook was released with.
// clang-format off
inline constexpr PageDescription kPageRows[] = {
    {1, QUILLERY_PAGE_METHOD(AddCompilerOptionsPage1), 1, &kCompopt1Dialog, compopt1,
     "Compiler ~Options", "Compiler Options -- Page 1 of 3",
     page_records::RecordOps<CompilerSetupRecord, page_records::CompilerSetup, getcomp1, putcomp1>(),
     10001, "Compiler Options Page 1"},
    {2, QUILLERY_PAGE_METHOD(AddCompilerOptionsPage2), 2, &kCompopt2Dialog, compopt2, nullptr,
     "Compiler Options -- Page 2 of 3",
     page_records::RecordOps<EmitterRecord, page_records::Emitters, getcomp2, putcomp2>(), 10002,
     "Compiler Options Page 2"},
    {3, QUILLERY_PAGE_METHOD(AddCompilerOptionsPage3), 3, &kCompopt3Dialog, compopt3, nullptr,
     "Compiler Options -- Page 3 of 3",
     page_records::RecordOps<MiscOptionsRecord, page_records::MiscOptions, getcomp3, putcomp3>(),
     10003, "Compiler Options Page 3"},
    {4, QUILLERY_PAGE_METHOD(AddIncludeSectionPage1), 4, &kInclude1Dialog, include1, "~Include",
     "Include Section -- Page 1 of 1",
     page_records::RecordOps<IncludeRecord, page_records::Include, getincl1, putincl1>(), 10004,
     "Include Section Page 1"},
    {5, QUILLERY_PAGE_METHOD(AddClassSectionPage1), 10, &kClass1Dialog, class1, "~Class",
     "Class Section -- Page 1 of 3",
     page_records::RecordOps<ClassNameRecord, page_records::ClassName, getclas1, putclas1>(), 10005,
     "Class Section Page 1"},
    {6, QUILLERY_PAGE_METHOD(AddClassSectionPage2), 11, &kClass2Dialog, class2, nullptr,
     "Class Section -- Page 2 of 3",
     page_records::RecordOps<ClassAttributesRecord, page_records::ClassAttributes, getclas2, putclas2>(),
     10006, "Class Section Page 2"},
    {7, QUILLERY_PAGE_METHOD(AddClassSectionPage3), 12, &kClass3Dialog, class3, nullptr,
     "Class Section -- Page 3 of 3",
     page_records::RecordOps<ClassDescriptionRecord, page_records::ClassDescription, getclas3, putclas3>(),
     10007, "Class Section Page 3"},
    {8, QUILLERY_PAGE_METHOD(AddReleaseOrderSectionPage1), 20, &kRelease1Dialog, release1,
     "~Release Order", "Release Order Section -- Page 1 of 1",
     page_records::RecordOps<ReleaseOrderList, page_records::ReleaseOrder, getrels1, putrels1>(),
     10008, "Release Order Section Page 1"},
    {9, QUILLERY_PAGE_METHOD(AddMetaclassSectionPage1), 30, &kMeta1Dialog, meta1, "Me~taclass",
     "Metaclass Section -- Page 1 of 1",
     page_records::RecordOps<MetaclassRecord, page_records::Metaclass, getmeta1, putmeta1>(), 10009,
     "Metaclass Section Page 1"},
    {10, QUILLERY_PAGE_METHOD(AddParentClassSectionPage1), 40, &kPclass1Dialog, pclass1,
     "~Parent Class", "Parent Class Section -- Page 1 of 1",
     page_records::RecordOps<ParentClassRecord, page_records::ParentClass, getpcls1, putpcls1>(),
     10010, "Parent Class Section Page 1"},
    {11, QUILLERY_PAGE_METHOD(AddPassthruSectionPage1), 50, &kPassthruDialogs[0], pass1,
     "Passthr~u", "Passthru Section -- Page 1 of 7",
     page_records::PassthruOps<1, getpass1, putpass1>(), 10011, "Passthru Section Page 1"},
    {12, QUILLERY_PAGE_METHOD(AddPassthruSectionPage2), 51, &kPassthruDialogs[1], pass2, nullptr,
     "Passthru Section -- Page 2 of 7",
     page_records::PassthruOps<2, getpass2, putpass2>(), 10012, "Passthru Section Page 2"},
    {13, QUILLERY_PAGE_METHOD(AddPassthruSectionPage3), 52, &kPassthruDialogs[2], pass3, nullptr,
     "Passthru Section -- Page 3 of 7",
     page_records::PassthruOps<3, getpass3, putpass3>(), 10013, "Passthru Section Page 3"},
    {14, QUILLERY_PAGE_METHOD(AddPassthruSectionPage4), 53, &kPassthruDialogs[3], pass4, nullptr,
     "Passthru Section -- Page 4 of 7",
     page_records::PassthruOps<4, getpass4, putpass4>(), 10014, "Passthru Section Page 4"},
    {15, QUILLERY_PAGE_METHOD(AddPassthruSectionPage5), 54, &kPassthruDialogs[4], pass5, nullptr,
     "Passthru Section -- Page 5 of 7",
     page_records::PassthruOps<5, getpass5, putpass5>(), 10015, "Passthru Section Page 5"},
    {16, QUILLERY_PAGE_METHOD(AddPassthruSectionPage6), 55, &kPassthruDialogs[5], pass6, nullptr,
     "Passthru Section -- Page 6 of 7",
     page_records::PassthruOps<6, getpass6, putpass6>(), 10016, "Passthru Section Page 6"},
    {17, QUILLERY_PAGE_METHOD(AddPassthruSectionPage7), 56, &kPassthruDialogs[6], pass7, nullptr,
     "Passthru Section -- Page 7 of 7",
     page_records::PassthruOps<7, getpass7, putpass7>(), 10017, "Passthru Section Page 7"},
    {18, QUILLERY_PAGE_METHOD(AddDataSectionPage1), 60, &kData1Dialog, data1, "~Data",
     "Data Section -- Page 1 of 1",
     page_records::RecordOps<DataSectionRecord, page_records::DataSection, getdata1, putdata1>(),
     10018, "Data Section Page 1"},
    {19, QUILLERY_PAGE_METHOD(AddMethodsSectionPage1), 70, &kMethods1Dialog, methods1, "~Methods",
     "Methods Section -- Page 1 of 2",
     page_records::RecordOps<NewMethodsRecord, page_records::NewMethods, getmeth1, putmeth1>(),
     10019, "Methods Section Page 1"},
    {20, QUILLERY_PAGE_METHOD(AddMethodsSectionPage2), 71, &kMethods2Dialog, methods2, nullptr,
     "Methods Section -- Page 2 of 2",
     page_records::RecordOps<OverriddenMethodsRecord, page_records::OverriddenMethods, getmeth2, putmeth2>(),
     10020, "Methods Section Page 2"},
};
// clang-format on

// A test build adds rows of its own: QUILLERY_TEST_PAGE_TABLE names a header that declares its
// pages' modules and gives their rows as `inline constexpr std::array kTestPageRows`, and
// QUILLERY_TEST_PAGES (quillery/records/pagestore.h) counts them.
#ifdef QUILLERY_TEST_PAGE_TABLE
#include QUILLERY_TEST_PAGE_TABLE
#else
inline constexpr std::array<PageDescription, 0> kTestPageRows{};
#endif

namespace page_records {

template <std::size_t N, std::size_t M, std::size_t... I>
consteval std::array<PageDescription, N + M> Joined(const PageDescription (&rows)[N],
                                                    const std::array<PageDescription, M>& more,
                                                    std::index_sequence<I...>) {
  return {{(I < N ? rows[I] : more[I - N])...}};
}
template <std::size_t N, std::size_t M>
consteval std::array<PageDescription, N + M> Joined(const PageDescription (&rows)[N],
                                                    const std::array<PageDescription, M>& more) {
  return Joined(rows, more, std::make_index_sequence<N + M>());
}

}  // namespace page_records

// The page table, in page order.
inline constexpr std::array kPageTable = page_records::Joined(kPageRows, kTestPageRows);

// The settings notebook's own pages; the shell's General page follows them.
inline constexpr int kNotebookPages = kLastPage - kFirstPage + 1;

// The pages in page order.
inline std::span<const PageDescription> NotebookPages() { return kPageTable; }
// Page kFirstPage to kLastPage.
constexpr const PageDescription& NotebookPage(int page) { return kPageTable[page - kFirstPage]; }

// The row that a ClassNotebook method inserts, by the method's name; a name that no row gives
// does not compile.
consteval const PageDescription& PageInsertedBy(std::string_view methodName) {
  for (const PageDescription& page : kPageTable)
    if (page.insert.methodName != nullptr && methodName == page.insert.methodName) return page;
  throw "no row of the page table names this ClassNotebook method";
}

// Writes the seed corpus of the loader fuzzers: for every loader, the files that the writers
// write for a new notebook (its defaults) and for a filled one, under <corpus>/<loader>/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"
#include "tests/quillery/loaders.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

// Loads a record (defaults when its page has no file), lets `fill` change it, writes it.
template <class Record, class Fill>
void Write(WPObject* notebook, BOOL (*load)(WPObject*, Record*), BOOL (*write)(WPObject*, Record*),
           Fill fill) {
  // The record is created, filled and deleted through this one memory object, which is declared
  // first and so outlives the record. The fill gets it as well, since text fields are set through
  // it and not by assignment.
  NotebookMemory memory(notebook);
  Record* record = NewRecord<Record>(memory);
  // The load comes before the fill, so a field that the fill leaves alone is written back with its
  // loaded value or its default.
  load(notebook, record);
  fill(memory, *record);
  write(notebook, record);
  DeleteRecord(memory, record);
}

// The unfilled pass loads each record and writes it back unchanged, which puts the defaults into
// files. The filled pass is selective: it has no call for putcomp2, putcomp3, putclas2 or
// putpcls1, so what those wrote in an earlier pass over the same notebook is not renewed.
void WriteAll(WPObject* notebook, bool filled) {
  // The record parameter is auto&, so this one empty fill fits every record type below.
  auto none = [](NotebookMemory&, auto&) {};
  if (!filled) {
    Write(notebook, getcomp1, putcomp1, none);
    Write(notebook, getcomp2, putcomp2, none);
    Write(notebook, getcomp3, putcomp3, none);
    Write(notebook, getincl1, putincl1, none);
    Write(notebook, getclas1, putclas1, none);
    Write(notebook, getclas2, putclas2, none);
    Write(notebook, getclas3, putclas3, none);
    Write(notebook, getrels1, putrels1, none);
    Write(notebook, getmeta1, putmeta1, none);
    Write(notebook, getpcls1, putpcls1, none);
    // GetPassthru and PutPassthru take a page number, so they do not fit the function pointers of
    // Write, and its steps are spelled out here.
    for (int page = 1; page <= 7; ++page) {
      NotebookMemory memory(notebook);
      PassthruRecord* record = NewRecord<PassthruRecord>(memory);
      GetPassthru(notebook, page, record);
      PutPassthru(notebook, page, record);
      DeleteRecord(memory, record);
    }
    Write(notebook, getdata1, putdata1, none);
    Write(notebook, getmeth1, putmeth1, none);
    Write(notebook, getmeth2, putmeth2, none);
    return;
  }
  Write(notebook, getcomp1, putcomp1, [](NotebookMemory& m, CompilerSetupRecord& r) {
    m.setText(&r.oidlFileName, "myclass.csc");
    r.v10Flag = 0;
    r.v20Flag = 1;
  });
  Write(notebook, getincl1, putincl1, [](NotebookMemory& m, IncludeRecord& r) {
    m.setText(&r.metaclassFile, "mymeta.sc");
    SetColumnText(m, r.ancestorFiles, 0, "wpfsys.sc");
    SetColumnText(m, r.ancestorFiles, 1, "wpobject.sc");
    SetColumnText(m, r.ancestorFiles, 2, "");
  });
  Write(notebook, getclas1, putclas1, [](NotebookMemory& m, ClassNameRecord& r) {
    m.setText(&r.className, "MyClass");
    m.setText(&r.functionPrefix, "my_");
  });
  Write(notebook, getclas3, putclas3, [](NotebookMemory& m, ClassDescriptionRecord& r) {
    m.setText(&r.description, "A class\nof two lines");
  });
  Write(notebook, getrels1, putrels1, [](NotebookMemory& m, ReleaseOrderList& r) {
    SetColumnText(m, r.entries, 0, "(Method) myMethod");
    SetColumnText(m, r.entries, 1, "(Data) count");
    SetColumnText(m, r.entries, 2, "");
  });
  Write(notebook, getmeta1, putmeta1, [](NotebookMemory& m, MetaclassRecord& r) {
    m.setText(&r.name, "M_MyClass");
    m.setText(&r.description, "The metaclass\n");
  });
  // Nothing is loaded here: each of the seven records starts as NewRecord leaves it, gets the same
  // flag and text, and differs from the others only in the page it is written to.
  for (int page = 1; page <= 7; ++page) {
    NotebookMemory memory(notebook);
    PassthruRecord* record = NewRecord<PassthruRecord>(memory);
    record->followFlag = 1;
    memory.setText(&record->text, "#define MY_CLASS 1\n#include <os2.h>");
    PutPassthru(notebook, page, record);
    DeleteRecord(memory, record);
  }
  Write(notebook, getdata1, putdata1, [](NotebookMemory& m, DataSectionRecord& r) {
    SetColumnText(m, r.typeNames, 0, "ULONG count");
    SetColumnText(m, r.typeNames, 1, "PSZ name");
    SetColumnText(m, r.typeNames, 2, "");
    // Columns are matched by row number: row 1 is "PSZ name", so the private flag is set for that
    // entry and row 0 keeps the flag it had.
    SetColumnFlag(m, r.privateFlags, 1, 1);
    SetColumnText(m, r.descriptions, 0, "How many");
    SetColumnText(m, r.descriptions, 1, "The name\nof it");
  });
  Write(notebook, getmeth1, putmeth1, [](NotebookMemory& m, NewMethodsRecord& r) {
    SetColumnText(m, r.typeNames, 0, "ULONG myMethod");
    SetColumnText(m, r.typeNames, 1, "-- a comment");
    SetColumnText(m, r.typeNames, 2, "");
    SetColumnFlag(m, r.flags[kNewPublic], 0, 1);
    SetColumnFlag(m, r.flags[kNewClass], 1, 1);
    SetColumnText(m, r.parameters, 0, "(ULONG a,\n PSZ b)");
    SetColumnText(m, r.descriptions, 0, "Does it.");
  });
  Write(notebook, getmeth2, putmeth2, [](NotebookMemory& m, OverriddenMethodsRecord& r) {
    SetColumnText(m, r.names, 0, "wpInitData");
    SetColumnText(m, r.names, 1, "");
    SetColumnFlag(m, r.flags[kOverridePublic], 0, 1);
    SetColumnText(m, r.descriptions, 0, "Sets the fields up.");
  });
}

}  // namespace

// The exit code is 2 for a wrong number of arguments, 1 when the scratch notebook is not ready and
// 0 at the end.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY\n", argv[0]);
    return 2;
  }
  ScratchNotebook scratch;
  if (!scratch.ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    return 1;
  }
  std::filesystem::path corpus = argv[1];
  const char* variants[] = {"defaults", "filled"};
  // The order matters: both passes use the same scratch notebook, so the defaults are copied out
  // before the filled pass overwrites them.
  for (int variant = 0; variant < 2; ++variant) {
    WriteAll(scratch.notebook(), variant == 1);
    for (const PageLoader& loader : AllLoaders()) {
      std::string source;
      // A loader with a nonzero page gets that page's file. Of those with page 0, getmeths gets
      // the file of page 19 and the rest get INCLUDE.WPS.
      if (loader.page)
        source = scratch.pageHost(loader.page);
      else if (loader.name == "getmeths")
        source = scratch.pageHost(19);  // a method-list file is a copy of P19
      else
        source = scratch.hostC() + "/SOM/INCLUDE.WPS";
      std::filesystem::path directory = corpus / loader.name;
      std::filesystem::create_directories(directory);
      // Binary mode keeps the bytes as they are, line ends included. The stream is a temporary, so
      // the file is closed at the end of the statement; getmeths, for example, ends up with
      // getmeths/defaults and getmeths/filled.
      std::ofstream(directory / variants[variant], std::ios::binary) << testsupport::ReadHostFile(source);
    }
  }
  return 0;
}

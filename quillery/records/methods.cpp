/*
 * Moves the method tables between their files and the notebook's records. Small column structs
 * bind a record's columns to a table layout in file order, and the shared table reader and writer
 * work through that layout. The readers turn a file that cannot be opened into an empty table and
 * return TRUE, while the writers return FALSE when the page file fails. The parent list is
 * gathered from several ancestor files into one table.
 */
#include "quillery/records/methods.h"

#include "platform/dos/attributes.h"
#include "platform/dos/fileops.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/stem.h"

namespace {

constexpr int kNewMethodsPage = 19;
constexpr int kOverriddenMethodsPage = 20;

// The layout is made before the constructor body fills flags, so it relies on referring to this
// object's arrays; the object must stay in place while its layout is in use.
struct NewMethodColumns {
  explicit NewMethodColumns(NewMethodsRecord& r)
      : texts{&r.parameters, &r.descriptions}, layout{&r.typeNames, flags, texts} {
    for (int i = 0; i < kNewMethodFlags; ++i) flags[i] = &r.flags[i];
  }
  TableFlagColumn* flags[kNewMethodFlags];
  TableTextColumn* texts[2];
  TableLayout layout;
};

struct OverrideColumns {
  explicit OverrideColumns(OverriddenMethodsRecord& r)
      : flags{&r.flags[0], &r.flags[1], &r.flags[2]},
        texts{&r.descriptions},
        layout{&r.names, flags, texts} {}
  TableFlagColumn* flags[kOverrideFlags];
  TableTextColumn* texts[1];
  TableLayout layout;
};

// A method-list file read for its parent methods: public, private and class flags and the
// descriptions are kept, the other flag columns and the parameter texts dropped.
struct ParentColumns {
  // A position in these arrays is a column of the file, so the four nulls must stay to keep the
  // class flag at index 6.
  explicit ParentColumns(ParentMethodList& l)
      : flags{&l.flags[kOverridePublic], &l.flags[kOverridePrivate], nullptr, nullptr, nullptr,
              nullptr, &l.flags[kOverrideClass]},
        texts{nullptr, &l.descriptions},
        layout{&l.names, flags, texts} {}
  TableFlagColumn* flags[kNewMethodFlags];
  TableTextColumn* texts[2];
  TableLayout layout;
};

}  // namespace

void ReadMethodList(PageReader& reader, NotebookMemory& memory, NewMethodsRecord* record) {
  NewMethodColumns columns(*record);
  ReadTable(reader, memory, columns.layout, 0);
}

BOOL getmeth1(WPObject* somSelf, NewMethodsRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kNewMethodsPage), kTextLineBuffer);
  if (!reader.isOpen())
    EmptyTable(memory, record->typeNames);
  else
    ReadMethodList(reader, memory, record);
  return TRUE;
}

BOOL putmeth1(WPObject* somSelf, NewMethodsRecord* record) {
  // The class's own method-list file is a copy of the page file, written from the same bytes
  // as they are written and put in place atomically after the page, as an ordinary file; a
  // copy that fails is not reported.
  DosReplaceFile copy;
  bool copying = false;
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  // An empty file name means that the class has no list file of its own, and only the page is
  // written.
  if (data && data->ownMethodListFile[0]) {
    std::string target = JoinPath(std::string(DataText(data->methodListDirectory)),
                                  std::string(DataText(data->ownMethodListFile)));
    copying = copy.open(target.c_str(), DosMode::Binary) == NO_ERROR;
  }
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kNewMethodsPage))) return FALSE;
  if (copying) writer.copyTo(copy);
  NewMethodColumns columns(*record);
  WriteTable(writer, columns.layout);
  // The page must be finished first: a failure returns here, before the commit that puts the copy
  // in place.
  if (!writer.finish()) return FALSE;
  if (copying) {
    copy.setAttributes(FILE_NORMAL);
    copy.commit();
  }
  return TRUE;
}

BOOL getmeth2(WPObject* somSelf, OverriddenMethodsRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kOverriddenMethodsPage), kTextLineBuffer);
  OverrideColumns columns(*record);
  if (!reader.isOpen())
    EmptyTable(memory, record->names);
  else
    ReadTable(reader, memory, columns.layout, 0);
  return TRUE;
}

BOOL putmeth2(WPObject* somSelf, OverriddenMethodsRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kOverriddenMethodsPage))) return FALSE;
  OverrideColumns columns(*record);
  WriteTable(writer, columns.layout);
  return writer.finish();
}

// Paths keep the chain's order and stop at the first empty entry or just after the chain's end,
// which is included: "A.MTH", "SOMOJECT.MTH" gives two paths.
std::vector<std::string> AncestorMethodListPaths(const ClassNotebookData& data) {
  std::vector<std::string> paths;
  std::string directory(DataText(data.methodListDirectory));
  for (int entry = 0; entry < kChainEntries && data.ancestorChain[entry][0]; ++entry) {
    std::string name(DataText(data.ancestorChain[entry]));
    paths.push_back(JoinPath(directory, name));
    if (IsChainEnd(name)) break;
  }
  return paths;
}

BOOL getmeths(WPObject* somSelf, ParentMethodList* list) {
  NotebookMemory memory(somSelf);
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  ULONG gathered = 0;
  if (data) {
    ParentColumns columns(*list);
    for (const std::string& path : AncestorMethodListPaths(*data)) {
      PageReader reader(path, kTextLineBuffer);
      // The running total is also the next file's first row: after files of 3 and 5 methods, the
      // rows are 0 to 2 and 3 to 7, and the total is 8. A file that cannot be opened is skipped.
      if (reader.isOpen()) gathered += ReadTable(reader, memory, columns.layout, gathered);
    }
  }
  // This also covers a notebook without data, where no table was read at all.
  if (gathered == 0) EmptyTable(memory, list->names);
  return TRUE;
}

namespace {
template <std::size_t N>
void ReleaseColumns(NotebookMemory& memory, TableFlagColumn (&columns)[N]) {
  for (TableFlagColumn& column : columns) ReleaseColumn(memory, column);
}
}  // namespace

// Frees only what the record holds; DeleteRecord frees the record's own block afterwards. Fields
// never filled are null and are skipped.
void ReleaseRecord(NotebookMemory& memory, NewMethodsRecord& record) {
  memory.releaseText(&record.editTypeName);
  memory.releaseText(&record.editParameters);
  memory.releaseText(&record.editDescription);
  ReleaseColumn(memory, record.typeNames);
  ReleaseColumn(memory, record.parameters);
  ReleaseColumn(memory, record.descriptions);
  ReleaseColumns(memory, record.flags);
}

void ReleaseRecord(NotebookMemory& memory, OverriddenMethodsRecord& record) {
  memory.releaseText(&record.editName);
  memory.releaseText(&record.editDescription);
  ReleaseColumn(memory, record.names);
  ReleaseColumn(memory, record.descriptions);
  ReleaseColumns(memory, record.flags);
}

void ReleaseRecord(NotebookMemory& memory, ParentMethodList& list) {
  ReleaseColumn(memory, list.names);
  ReleaseColumn(memory, list.descriptions);
  ReleaseColumns(memory, list.flags);
}

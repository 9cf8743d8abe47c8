/*
 * Loads, saves and releases the table of instance variables. The shared table code does the
 * reading and writing; this code tells it which record columns take part. A missing page file
 * gives an empty table, and loading reports success either way.
 */
#include "quillery/records/data.h"

#include "quillery/records/pagestore.h"

namespace {

constexpr int kDataPage = 18;

// Binds one record's columns to a table layout for the length of a call. Members are initialised
// in declaration order, so both arrays must stay declared ahead of the layout built from them.
struct DataColumns {
  explicit DataColumns(DataSectionRecord& r)
      : flags{&r.privateFlags, &r.publicFlags, &r.internalFlags, &r.classFlags},
        texts{&r.descriptions},
        layout{&r.typeNames, flags, texts} {}
  TableFlagColumn* flags[4];
  TableTextColumn* texts[1];
  TableLayout layout;
};

}  // namespace

BOOL getdata1(WPObject* somSelf, DataSectionRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kDataPage), kTextLineBuffer);
  DataColumns columns(*record);
  if (!reader.isOpen())
    EmptyTable(memory, record->typeNames);
  else
    ReadTable(reader, memory, columns.layout, 0);
  return TRUE;
}

BOOL putdata1(WPObject* somSelf, DataSectionRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kDataPage))) return FALSE;
  DataColumns columns(*record);
  WriteTable(writer, columns.layout);
  return writer.finish();
}

void ReleaseRecord(NotebookMemory& memory, DataSectionRecord& record) {
  // Each column is named here by hand; one added to the record must be added here and in
  // DataColumns.
  ReleaseColumn(memory, record.typeNames);
  ReleaseColumn(memory, record.privateFlags);
  ReleaseColumn(memory, record.publicFlags);
  ReleaseColumn(memory, record.internalFlags);
  ReleaseColumn(memory, record.classFlags);
  ReleaseColumn(memory, record.descriptions);
}

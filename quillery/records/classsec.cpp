/*
 * Loads, saves and releases the three class section records, each kept in a page file of its own.
 * For the name and attribute records one field table drives all three operations, so reading,
 * writing and releasing cannot disagree about the fields. The description is free text and
 * bypasses the tables. A load fills in defaults or an empty text when there is no page file and
 * still reports success; a save reports whether the file could be opened and finished.
 */
#include "quillery/records/classsec.h"

#include <array>

#include "quillery/records/linefields.h"
#include "quillery/records/pagestore.h"

namespace {

constexpr int kClassNamePage = 5;
constexpr int kClassAttributesPage = 6;
constexpr int kClassDescriptionPage = 7;

// The order here is the line order of the page file, so moving an entry makes existing files load
// into the wrong fields. The table holds pointers into the record and must not outlive it.
std::array<LineField, 8> NameFields(ClassNameRecord& r) {
  return {TextField(&r.className),      TextField(&r.fileStem),
          TextField(&r.externalStem),   TextField(&r.functionPrefix),
          TextField(&r.externalPrefix), FlagField(&r.noPrefixFlag),
          FlagField(&r.functionPrefixFlag), FlagField(&r.externalPrefixFlag)};
}

std::array<LineField, 5> AttributeFields(ClassAttributesRecord& r) {
  return {TextField(&r.majorVersion), TextField(&r.minorVersion),
          TextField(&r.classInitFunction), FlagField(&r.globalFlag), FlagField(&r.localFlag)};
}

// The field function is passed in so that one writer serves both record types; the record is not
// const because the table points at its members for reading as well.
template <class Record, class Fields>
BOOL WriteFields(WPObject* somSelf, int page, Record& record, Fields fields) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, page))) return FALSE;
  WriteLineFields(writer, fields(record));
  return writer.finish();
}

}  // namespace

BOOL getclas1(WPObject* somSelf, ClassNameRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kClassNamePage), kValueLineBuffer);
  if (reader.isOpen()) {
    // A file that ends early does not bring in the defaults below. With two lines in it, a cleared
    // record gets className and fileStem, empty texts for the rest, and noPrefixFlag stays 0
    // instead of 1.
    ReadLineFields(reader, memory, NameFields(*record));
    return TRUE;
  }
  for (PSZ* text : {&record->className, &record->fileStem, &record->externalStem,
                    &record->functionPrefix, &record->externalPrefix})
    memory.setText(text, "");
  record->noPrefixFlag = 1;
  record->functionPrefixFlag = 0;
  record->externalPrefixFlag = 0;
  return TRUE;
}

BOOL putclas1(WPObject* somSelf, ClassNameRecord* record) {
  return WriteFields(somSelf, kClassNamePage, *record, NameFields);
}

BOOL getclas2(WPObject* somSelf, ClassAttributesRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kClassAttributesPage), kValueLineBuffer);
  if (reader.isOpen()) {
    ReadLineFields(reader, memory, AttributeFields(*record));
    return TRUE;
  }
  // The version numbers are texts, so the defaults are strings too.
  memory.setText(&record->majorVersion, "1");
  memory.setText(&record->minorVersion, "1");
  memory.setText(&record->classInitFunction, "");
  record->globalFlag = 1;
  record->localFlag = 0;
  return TRUE;
}

BOOL putclas2(WPObject* somSelf, ClassAttributesRecord* record) {
  return WriteFields(somSelf, kClassAttributesPage, *record, AttributeFields);
}

BOOL getclas3(WPObject* somSelf, ClassDescriptionRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kClassDescriptionPage), kTextLineBuffer);
  std::string description;
  // No branch for a missing page: whatever was collected, possibly nothing, replaces the old
  // description, cut at kDescriptionLimit characters.
  reader.appendRest(&description, kDescriptionLimit);
  memory.setText(&record->description, description);
  return TRUE;
}

BOOL putclas3(WPObject* somSelf, ClassDescriptionRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kClassDescriptionPage))) return FALSE;
  // Written as one text rather than by line, because the description carries its own line breaks.
  writer.text(record->description);
  return writer.finish();
}

void ReleaseRecord(NotebookMemory& memory, ClassNameRecord& record) {
  ReleaseLineFields(memory, NameFields(record));
}

void ReleaseRecord(NotebookMemory& memory, ClassAttributesRecord& record) {
  ReleaseLineFields(memory, AttributeFields(record));
}

void ReleaseRecord(NotebookMemory& memory, ClassDescriptionRecord& record) {
  memory.releaseText(&record.description);
}

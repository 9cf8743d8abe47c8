/*
 * Loads and saves two records of the same shape, a name line followed by a description that runs
 * to the end of the page file. Both pairs of functions share one loader and one writer and differ
 * in the page number. The parent class load goes a step further: after reading the page it tries
 * to replace the name with a folder title, which it also stores in the notebook's data.
 */
#include "quillery/records/metapcls.h"

#include <string>

#include "quillery/object/notebookdata.h"
#include "quillery/records/chain.h"
#include "quillery/records/classsec.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"

namespace {

constexpr int kMetaclassPage = 9;
constexpr int kParentClassPage = 10;

// A page file that cannot be opened gives no value and no rest, so both texts are set to empty.
// The name has to be read first, because the description is whatever the reader has not yet
// consumed.
void LoadNameAndDescription(WPObject* somSelf, int page, PSZ* name, PSZ* description) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, page), kTextLineBuffer);
  std::string_view value;
  memory.setText(name, reader.nextValue(&value) ? value : std::string_view());
  std::string text;
  reader.appendRest(&text, kDescriptionLimit);
  memory.setText(description, text);
}

BOOL WriteNameAndDescription(WPObject* somSelf, int page, PCSZ name, PCSZ description) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, page))) return FALSE;
  writer.line(name);
  writer.text(description);
  return writer.finish();
}

}  // namespace

BOOL getmeta1(WPObject* somSelf, MetaclassRecord* record) {
  LoadNameAndDescription(somSelf, kMetaclassPage, &record->name, &record->description);
  return TRUE;
}

BOOL putmeta1(WPObject* somSelf, MetaclassRecord* record) {
  return WriteNameAndDescription(somSelf, kMetaclassPage, record->name, record->description);
}

BOOL getpcls1(WPObject* somSelf, ParentClassRecord* record) {
  LoadNameAndDescription(somSelf, kParentClassPage, &record->name, &record->description);
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  std::string path, title;
  // Without a folder object the name of P10 stays, and so does the parent class name.
  if (!data || !NotebookRealName(somSelf, &path) || !CutAtLastBackslash(&path) ||
      !FolderTitleOfPath(path, &title))
    return TRUE;
  // The title goes to both places, so the record and the notebook data agree. This runs after the
  // page load because it replaces the name just read, while the description from the page stays.
  SetDataText(data->parentClassName, title);
  NotebookMemory memory(somSelf);
  memory.setText(&record->name, title);
  return TRUE;
}

BOOL putpcls1(WPObject* somSelf, ParentClassRecord* record) {
  return WriteNameAndDescription(somSelf, kParentClassPage, record->name, record->description);
}

void ReleaseRecord(NotebookMemory& memory, MetaclassRecord& record) {
  memory.releaseText(&record.name);
  memory.releaseText(&record.description);
}

void ReleaseRecord(NotebookMemory& memory, ParentClassRecord& record) {
  memory.releaseText(&record.name);
  memory.releaseText(&record.description);
}

/*
 * Loads and saves the seven passthru pages through one reader and one writer that take the page
 * number, with a thin numbered function in front for each page. A page file holds two flag lines
 * and then free text up to its end, so reading and writing must keep that order.
 */
#include "quillery/records/passthru.h"

#include <string>

#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"

namespace {
// Passthru page 1 is page file 11 and page 7 is 11 + 7 - 1 = 17. The number is not checked, so
// callers must keep to 1 to 7.
constexpr int kFirstPassthruPage = 11;
}

BOOL GetPassthru(WPObject* somSelf, int passthruPage, PassthruRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kFirstPassthruPage + passthruPage - 1),
                    kPassthruLineBuffer);
  // A page without a readable file starts with the precede flag set, the follow flag clear and an
  // empty text, and still counts as loaded.
  if (!reader.isOpen()) {
    record->precedeFlag = 1;
    record->followFlag = 0;
    memory.setText(&record->text, "");
    return TRUE;
  }
  // The text is read only when both flags were there. A file that ends early leaves an unread flag
  // with the value it had in the record and gives an empty text.
  std::string text;
  if (reader.nextFlag(&record->precedeFlag) && reader.nextFlag(&record->followFlag))
    reader.appendRest(&text, kPassthruLimit);
  memory.setText(&record->text, text);
  return TRUE;
}

BOOL PutPassthru(WPObject* somSelf, int passthruPage, PassthruRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kFirstPassthruPage + passthruPage - 1))) return FALSE;
  // The flags come first, each on its own line, because the reader takes two lines as numbers
  // before it treats the rest as text. An absent text writes nothing after them.
  writer.flag(record->precedeFlag);
  writer.flag(record->followFlag);
  writer.text(record->text);
  return writer.finish();
}

// These functions share one signature and differ only in the page number they pass on, so a change
// in behaviour belongs in the two general functions.
BOOL getpass1(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 1, record); }
BOOL getpass2(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 2, record); }
BOOL getpass3(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 3, record); }
BOOL getpass4(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 4, record); }
BOOL getpass5(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 5, record); }
BOOL getpass6(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 6, record); }
BOOL getpass7(WPObject* somSelf, PassthruRecord* record) { return GetPassthru(somSelf, 7, record); }
BOOL putpass1(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 1, record); }
BOOL putpass2(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 2, record); }
BOOL putpass3(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 3, record); }
BOOL putpass4(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 4, record); }
BOOL putpass5(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 5, record); }
BOOL putpass6(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 6, record); }
BOOL putpass7(WPObject* somSelf, PassthruRecord* record) { return PutPassthru(somSelf, 7, record); }

// Only the text is released; the flags are stored in the record itself.
void ReleaseRecord(NotebookMemory& memory, PassthruRecord& record) {
  memory.releaseText(&record.text);
}

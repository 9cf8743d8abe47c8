// The Notes page (page 21 of the test build, `notes1`): one text with its line breaks, kept
// in page file P21 as it is typed, and no part of the class definition.
#include <map>
#include <string>

#include "quillery/pages/pagetable.h"
#include "quillery/pages/textpage.h"
#include "quillery/records/limits.h"
#include "quillery/records/pagefile.h"
#include "tests/quillery/notespage/notes_ids.h"

namespace {

constexpr int kPage = 21;
using notes_ids::kNotesField;

constexpr TextPage kNotesPage{kPage, kNotesField, kDescriptionLimit,
                              [](ClassNotebookData& data) -> PSZ* {
                                NotesRecord* record = NotesSlot(data);
                                return record != nullptr ? &record->text : nullptr;
                              }};

}  // namespace

NotesRecord*& NotesSlot(ClassNotebookData& data) {
  static std::map<const ClassNotebookData*, NotesRecord*> slots;
  return slots[&data];
}

BOOL getnote1(WPObject* somSelf, NotesRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kPage), kTextLineBuffer);
  std::string text;
  reader.appendRest(&text, kDescriptionLimit);
  memory.setText(&record->text, text);
  return TRUE;
}

BOOL putnote1(WPObject* somSelf, NotesRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kPage))) return FALSE;
  writer.text(record->text);
  return writer.finish();
}

void ReleaseRecord(NotebookMemory& memory, NotesRecord& record) {
  memory.releaseText(&record.text);
}

MRESULT EXPENTRY notes1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return TextPageProcedure<kNotesPage>(hwnd, msg, mp1, mp2);
}

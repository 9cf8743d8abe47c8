// The Notes page of the test build: a page of its own tab that keeps one multi-line text in
// page file P21 and writes nothing to the OIDL file. It is what a further settings page is:
// one dialog template (notes_dialog.cpp), one page module (notes.cpp, with the record it
// holds) and one row of the page table, below. pagetable.h includes this header after its
// own rows, in the test build only (QUILLERY_TEST_PAGE_TABLE), so that it is reached through
// quillery/pages/pagetable.h alone.
#pragma once

#include <array>

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "quillery/records/memory.h"

// The page module: its dialog procedure and template, and its record with its loader and
// writer. A page whose record has no slot of the notebook's instance data keeps it in a slot
// of its own (NotesSlot).
MRESULT EXPENTRY notes1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
extern const DialogTemplate kNotes1Dialog;  // 90

struct NotesRecord {
  PSZ text;  // with its line breaks
};
NotesRecord*& NotesSlot(ClassNotebookData& data);
BOOL getnote1(WPObject* somSelf, NotesRecord* record);
BOOL putnote1(WPObject* somSelf, NotesRecord* record);
void ReleaseRecord(NotebookMemory& memory, NotesRecord& record);

// clang-format off
inline constexpr std::array kTestPageRows{
    PageDescription{21, kInsertedFromRow, 90, &kNotes1Dialog, notes1, "~Notes", "Notes -- Page 1 of 1", page_records::RecordOps<NotesRecord, NotesSlot, getnote1, putnote1>(), 10021, "Notes Page 1"},
};
// clang-format on

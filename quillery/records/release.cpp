/*
 * Loads and saves the release order with one text per line, an empty line closing a list that is
 * not full. getrels1 puts the same end mark into memory and putrels1 writes the entries before it,
 * so file and memory agree on where a list ends.
 */
#include "quillery/records/release.h"

#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"

namespace {
constexpr int kReleaseOrderPage = 8;
}

BOOL getrels1(WPObject* somSelf, ReleaseOrderList* list) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kReleaseOrderPage), kTextLineBuffer);
  ULONG n = 0;
  std::string_view value;
  while (n < kReleaseOrderSlots && reader.nextValue(&value) && !value.empty())
    SetColumnText(memory, list->entries, n++, value);
  // A list that fills its 20480 slots has no room for an end mark and goes without one.
  if (n < kReleaseOrderSlots) SetColumnText(memory, list->entries, n, "");
  return TRUE;
}

BOOL putrels1(WPObject* somSelf, ReleaseOrderList* list) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kReleaseOrderPage))) return FALSE;
  ULONG n = ForEachEntry(list->entries, [&](PCSZ entry) { writer.line(entry); });
  if (n < kReleaseOrderSlots) writer.line("");
  return writer.finish();
}

void ReleaseRecord(NotebookMemory& memory, ReleaseOrderList& list) {
  ReleaseColumn(memory, list.entries);
}

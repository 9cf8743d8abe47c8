// What the rows of the page table must agree on, checked when the table is compiled: a row
// left out, a piece of a row left out or two rows that collide do not build.
#include "quillery/pages/pagetable.h"

#include "quillery/object/resources.h"

namespace {

consteval bool NumberedInOrder() {
  for (std::size_t i = 0; i < kPageTable.size(); ++i)
    if (kPageTable[i].page != kFirstPage + static_cast<int>(i)) return false;
  return true;
}

// The dialog template, the procedure and the record operations are Required: a row without
// one does not compile.
consteval bool EveryRowComplete() {
  for (const PageDescription& page : kPageTable)
    if (page.statusLine == nullptr || page.name == nullptr) return false;
  return true;
}

// Through its method, whose name is given with it, or from its row, never both.
consteval bool EveryRowInserted() {
  for (const PageDescription& page : kPageTable) {
    const PageInsert& insert = page.insert;
    bool byMethod = insert.method != nullptr && insert.methodName != nullptr &&
                    insert.methodName[0] != '\0';
    bool fromRow = insert.fromRow && insert.method == nullptr && insert.methodName == nullptr;
    if (byMethod == fromRow) return false;
  }
  return true;
}

consteval bool MethodsDistinct() {
  for (std::size_t i = 0; i < kPageTable.size(); ++i)
    for (std::size_t j = i + 1; j < kPageTable.size(); ++j)
      if (kPageTable[i].insert.methodName != nullptr &&
          kPageTable[j].insert.methodName != nullptr &&
          std::string_view(kPageTable[i].insert.methodName) == kPageTable[j].insert.methodName)
        return false;
  return true;
}

// The methods' order is the class's release order: a page inserted from its row comes after
// every page that a method inserts, so that no method moves.
consteval bool MethodsFirst() {
  bool fromRowSeen = false;
  for (const PageDescription& page : kPageTable) {
    if (page.insert.fromRow) fromRowSeen = true;
    else if (fromRowSeen) return false;
  }
  return true;
}

consteval bool DialogIdsDistinct() {
  for (std::size_t i = 0; i < kPageTable.size(); ++i)
    for (std::size_t j = i + 1; j < kPageTable.size(); ++j)
      if (kPageTable[i].dialogId == kPageTable[j].dialogId) return false;
  return true;
}

consteval bool DialogIdsClearOfTheModulesOwn() {
  for (const PageDescription& page : kPageTable)
    if (page.dialogId == 0 || page.dialogId == kProductInfoDialog) return false;
  return true;
}

consteval bool HelpPanelsByPage() {
  for (const PageDescription& page : kPageTable)
    if (page.helpPanel != kPageHelpPanels + static_cast<ULONG>(page.page)) return false;
  return true;
}

static_assert(kPageTable.size() == static_cast<std::size_t>(kNotebookPages),
              "the page table has one row for each page, kFirstPage to kLastPage "
              "(quillery/records/pagestore.h)");
static_assert(NumberedInOrder(), "the rows are pages 1, 2, 3 ... in their order");
static_assert(EveryRowComplete(), "every row has its status line and its name");
static_assert(EveryRowInserted(),
              "every row is inserted either by its ClassNotebook method "
              "(QUILLERY_PAGE_METHOD) or from the row (kInsertedFromRow)");
static_assert(MethodsDistinct(), "no two rows are inserted by the same ClassNotebook method");
static_assert(MethodsFirst(),
              "the pages inserted from their rows come after those that ClassNotebook's "
              "methods insert (the methods' order is the class's release order)");
static_assert(DialogIdsDistinct(), "no two rows share a dialog id");
static_assert(DialogIdsClearOfTheModulesOwn(),
              "a page's dialog id is neither 0 nor the product-information dialog's 999 "
              "(quillery/object/resources.h)");
static_assert(HelpPanelsByPage(), "page n's help panel is kPageHelpPanels + n (10000 + n)");

}  // namespace

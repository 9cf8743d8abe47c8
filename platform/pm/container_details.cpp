// The columns of the details view: FIELDINFOs allocated by the container, inserted in order,
// each naming the type and place of its data in the records.
#include "platform/pm/container.h"

#include "platform/pm/core.h"

#include <algorithm>

namespace pm {
namespace {

// The columns' list through pNextFieldInfo follows their order.
void relink(ContainerState& s) {
  // Rewriting the whole chain also replaces the links a batch brought from its allocation: {A, B,
  // C} gives A to B, B to C and C to null.
  for (size_t i = 0; i < s.fields.size(); ++i)
    s.fields[i]->pNextFieldInfo = i + 1 < s.fields.size() ? s.fields[i + 1] : nullptr;
}

bool inserted(const ContainerState& s, PFIELDINFO field) {
  return std::find(s.fields.begin(), s.fields.end(), field) != s.fields.end();
}

}  // namespace

// fieldBlocks owns the blocks, while fields lists just those inserted, so a new column stays out
// of the view until insertDetailFields walks the chain built here. A count of 0 gives null.
MRESULT allocateDetailFields(ContainerState& s, USHORT count) {
  PFIELDINFO first = nullptr;
  PFIELDINFO last = nullptr;
  for (USHORT i = 0; i < count; ++i) {
    auto block = std::make_unique<FIELDINFO>();
    block->cb = sizeof(FIELDINFO);
    PFIELDINFO field = block.get();
    s.fieldBlocks[field] = std::move(block);
    if (last != nullptr) last->pNextFieldInfo = field;
    else first = field;
    last = field;
  }
  return MRFROMP(first);
}

// The checks come before the first change to fields, so a refusal (0) leaves the columns as they
// were. Success returns the total of inserted columns, not the size of the batch.
MRESULT insertDetailFields(HWND container, ContainerState& s, PFIELDINFO first,
                           const FIELDINFOINSERT* where) {
  if (first == nullptr || where == nullptr || where->cFieldInfoInsert == 0) return MRFROMSHORT(0);
  // Every column of the list must be one of ours, not inserted yet, and listed once.
  std::vector<PFIELDINFO> batch;
  PFIELDINFO field = first;
  for (ULONG i = 0; i < where->cFieldInfoInsert; ++i) {
    // Ownership is tested before the link is read below, so a foreign pointer is not followed. The
    // search of batch stops a loop: A to B to A with a count of 3 is refused at the third step.
    if (field == nullptr || !s.fieldBlocks.count(field) || inserted(s, field) ||
        std::find(batch.begin(), batch.end(), field) != batch.end())
      return MRFROMSHORT(0);
    batch.push_back(field);
    field = field->pNextFieldInfo;
  }
  // pFieldInfoOrder carries CMA_FIRST, CMA_END or a column's address, hence the comparison as an
  // integer.
  auto order = reinterpret_cast<std::uintptr_t>(where->pFieldInfoOrder);
  auto at = s.fields.end();
  if (order == CMA_FIRST) {
    at = s.fields.begin();
  } else if (order != CMA_END) {
    at = std::find(s.fields.begin(), s.fields.end(), where->pFieldInfoOrder);
    if (at == s.fields.end()) return MRFROMSHORT(0);
    // insert places the batch before at: with {A, B}, order A and batch {C}, stepping past A gives
    // {A, C, B}.
    ++at;
  }
  s.fields.insert(at, batch.begin(), batch.end());
  relink(s);
  if (where->fInvalidateFieldInfo) Core::get().changed(container, kChangedState);
  return MRFROMSHORT(s.fields.size());
}

MRESULT queryDetailField(const ContainerState& s, PFIELDINFO base, USHORT cmd) {
  if (s.fields.empty()) return MRFROMP(nullptr);
  if (cmd == CMA_FIRST) return MRFROMP(s.fields.front());
  if (cmd == CMA_LAST) return MRFROMP(s.fields.back());
  auto at = std::find(s.fields.begin(), s.fields.end(), base);
  if (at == s.fields.end()) return MRFROMP(nullptr);
  if (cmd == CMA_NEXT) return MRFROMP(at + 1 != s.fields.end() ? *(at + 1) : nullptr);
  if (cmd == CMA_PREV) return MRFROMP(at != s.fields.begin() ? *(at - 1) : nullptr);
  return MRFROMP(nullptr);
}

MRESULT removeDetailFields(HWND container, ContainerState& s, PFIELDINFO* fields, USHORT count,
                           USHORT flags) {
  std::vector<PFIELDINFO> going;
  if (count == 0) {
    // A copy, since the loop below erases from fields.
    going = s.fields;
  } else {
    if (fields == nullptr) return MRFROMSHORT(-1);
    for (USHORT i = 0; i < count; ++i)
      if (!inserted(s, fields[i])) return MRFROMSHORT(-1);
    going.assign(fields, fields + count);
  }
  for (PFIELDINFO field : going) {
    s.fields.erase(std::remove(s.fields.begin(), s.fields.end(), field), s.fields.end());
    field->pNextFieldInfo = nullptr;
  }
  relink(s);
  // Freeing waits until the loop above is done, because a column listed twice is written to twice
  // there. Without CMA_FREE the blocks stay in fieldBlocks and can be inserted again.
  if (flags & CMA_FREE)
    for (PFIELDINFO field : going) s.fieldBlocks.erase(field);
  if (flags & CMA_INVALIDATE) Core::get().changed(container, kChangedState);
  return MRFROMSHORT(s.fields.size());
}

// Nothing is freed unless the whole array passes: freeing an inserted column would leave a
// dangling pointer in fields.
MRESULT freeDetailFields(ContainerState& s, PFIELDINFO* fields, USHORT count) {
  if (fields == nullptr && count != 0) return MRFROMSHORT(FALSE);
  for (USHORT i = 0; i < count; ++i)
    if (!s.fieldBlocks.count(fields[i]) || inserted(s, fields[i])) return MRFROMSHORT(FALSE);
  for (USHORT i = 0; i < count; ++i) s.fieldBlocks.erase(fields[i]);
  return MRFROMSHORT(TRUE);
}

}  // namespace pm

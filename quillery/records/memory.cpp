#include "quillery/records/memory.h"

#include "platform/wps/wpobject.h"

void* NotebookMemory::allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > 0xFFFFFFFFu) return nullptr;
  ULONG rc = NO_ERROR;
  return owner_->wpAllocMem(static_cast<ULONG>(bytes), &rc);
}

void NotebookMemory::release(void* block) {
  if (block) owner_->wpFreeMem(static_cast<PBYTE>(block));
}

PSZ NotebookMemory::newText(std::string_view value) {
  PSZ text = static_cast<PSZ>(allocate(value.size() + 1));
  if (text && !value.empty()) std::memcpy(text, value.data(), value.size());
  return text;
}

void NotebookMemory::setText(PSZ* text, std::string_view value) {
  // The copy is made before the old text goes, so a value taken from it stays readable.
  PSZ replacement = newText(value);
  releaseText(text);
  *text = replacement;
}

void NotebookMemory::releaseText(PSZ* text) {
  release(*text);
  *text = nullptr;
}

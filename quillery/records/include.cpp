/*
 * Loads and saves the include file names of a class and looks interface files up in a table shared
 * through the method-list directory. The table is a run of words taken in pairs, class name then
 * file. Loading reads the page file first and then lets the table entry for the parent class
 * override the stored parent file. That lookup uses the parent class name in the notebook data, so
 * the name must be derived before the page is loaded.
 */
#include "quillery/records/include.h"

#include <strings.h>

#include "platform/dos/file.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"

namespace {

constexpr int kIncludePage = 4;
constexpr const char* kIncludeTable = "INCLUDE.WPS";
// Words of the table longer than this are cut; real names have at most 51 characters.
constexpr std::size_t kWordLimit = 4095;

// Space and the codes 9 to 13, which include tab, line feed and carriage return; line ends
// therefore separate words like spaces do.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next word of the table; false at its end.
bool NextWord(DosFile& file, std::string* word) {
  word->clear();
  int c = file.getc();
  while (c != DosFile::kEof && IsBlank(c)) c = file.getc();
  if (c == DosFile::kEof) return false;
  // An overlong word is still read to its end. Stopping at the limit would turn its tail into
  // another word and shift every later pair.
  for (; c != DosFile::kEof && !IsBlank(c); c = file.getc())
    if (word->size() < kWordLimit) word->push_back(static_cast<char>(c));
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  // Sizes are compared first, which keeps the comparison within both views and stops a prefix from
  // matching.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string findincl(WPObject* somSelf, std::string_view className) {
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  if (!data) return std::string();
  DosFile file;
  std::string path = JoinPath(std::string(DataText(data->methodListDirectory)), kIncludeTable);
  if (file.open(path.c_str(), DosAccess::Read, DosMode::Text) != NO_ERROR) return std::string();
  std::string name, interfaceFile;
  while (NextWord(file, &name)) {
    // A last name without a file is no pair and ends the search.
    if (!NextWord(file, &interfaceFile)) break;
    if (SameName(name, className)) return interfaceFile;
  }
  return std::string();
}

BOOL getincl1(WPObject* somSelf, IncludeRecord* record) {
  NotebookMemory memory(somSelf);
  PageReader reader(PageFilePath(somSelf, kIncludePage), kValueLineBuffer);
  ULONG names = 0;
  if (reader.isOpen()) {
    std::string_view value;
    if (reader.nextValue(&value)) {
      memory.setText(&record->parentFile, value);
      if (reader.nextValue(&value)) {
        memory.setText(&record->metaclassFile, value);
        // The count is tested before reading. At 1023 names the loop stops, leaving slot 1023 for
        // the ending text.
        while (names < kAncestorFileSlots - 1 && reader.nextValue(&value) && !value.empty())
          SetColumnText(memory, record->ancestorFiles, names++, value);
      }
    }
  } else {
    memory.setText(&record->metaclassFile, "");
  }
  // Ends the list after the names just read, hiding longer leftovers from an earlier load.
  SetColumnText(memory, record->ancestorFiles, names, "");

  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  if (data && data->parentClassName[0]) {
    std::string found = findincl(somSelf, DataText(data->parentClassName));
    // An absent parent file takes the result even if empty. A loaded one gives way only to a
    // non-empty name that differs beyond case: ANIMAL.SC in the table leaves animal.sc as it is.
    if (!record->parentFile ||
        (!found.empty() && strcasecmp(found.c_str(), record->parentFile) != 0))
      memory.setText(&record->parentFile, found);
  }
  if (!record->parentFile) memory.setText(&record->parentFile, "");
  return TRUE;
}

BOOL putincl1(WPObject* somSelf, IncludeRecord* record) {
  PageWriter writer;
  if (!writer.open(PageFilePath(somSelf, kIncludePage))) return FALSE;
  writer.line(record->parentFile);
  writer.line(record->metaclassFile);
  ForEachEntry(record->ancestorFiles, [&](PCSZ name) { writer.line(name); });
  // The empty line marks the end of the ancestor names for getincl1.
  writer.line("");
  return writer.finish();
}

void ReleaseRecord(NotebookMemory& memory, IncludeRecord& record) {
  memory.releaseText(&record.parentFile);
  memory.releaseText(&record.metaclassFile);
  ReleaseColumn(memory, record.ancestorFiles);
}

// Records whose page file holds one field a line: texts ("%s\n") and flags ("%d\n") in file
// order.
#pragma once

#include <span>

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"
#include "quillery/records/pagefile.h"

struct LineField {
  PSZ* text;
  LONG* flag;
};
inline LineField TextField(PSZ* text) { return {text, nullptr}; }
inline LineField FlagField(LONG* flag) { return {nullptr, flag}; }

// Reads the fields in order. At the end of the file the rest keep what they hold, and a text
// that is still absent becomes empty.
inline void ReadLineFields(PageReader& reader, NotebookMemory& memory,
                           std::span<const LineField> fields) {
  bool ended = false;
  for (const LineField& field : fields) {
    std::string_view value;
    if (field.text) {
      ended = ended || !reader.nextValue(&value);
      if (!ended)
        memory.setText(field.text, value);
      else if (!*field.text)
        memory.setText(field.text, "");
    } else if (!ended) {
      ended = !reader.nextFlag(field.flag);
    }
  }
}

inline void WriteLineFields(PageWriter& writer, std::span<const LineField> fields) {
  for (const LineField& field : fields) {
    if (field.text)
      writer.line(*field.text);
    else
      writer.flag(*field.flag);
  }
}

// Releases the texts among the fields.
inline void ReleaseLineFields(NotebookMemory& memory, std::span<const LineField> fields) {
  for (const LineField& field : fields)
    if (field.text) memory.releaseText(field.text);
}

// The twenty pages of a class notebook's settings notebook, one line each: how the notebook
// inserts the page, the dialog that shows it, the record slot it holds with its loader and
// writer, its help panel and the name its disk-error message gives. The settings notebook,
// the page conventions and the module's resources all read this table, so a further page is
// one dialog template, one page module and one line here.
#pragma once

#include <span>

#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "quillery/object/notebookdata.h"

class WPObject;

// The record of a page as the conventions handle it, whatever its type.
struct PageRecordOps {
  // Whether the slot holds a record.
  bool (*held)(ClassNotebookData& data);
  // Releases what the slot holds, then puts a new cleared record there, filled by the
  // loader; false when no memory could be had (the slot stays empty).
  bool (*create)(WPObject* notebook, ClassNotebookData& data);
  // The writer on the slot's record; FALSE when the page file could not be written.
  BOOL (*write)(WPObject* notebook, ClassNotebookData& data);
  // Releases the slot's record with its texts and empties the slot.
  void (*release)(WPObject* notebook, ClassNotebookData& data);
};

struct PageDescription {
  int page;                      // 1 to 20, the order the finished notebook shows
  PCSZ insertMethod;             // the ClassNotebook method that inserts it
  const DialogTemplate* dialog;  // in the module's resources under dialog->id
  PCSZ module;                   // the page module
  PFNWP procedure;
  PCSZ tabText;  // a major tab's text; null for a minor page
  PCSZ statusLine;
  int slot;  // 1 to 22 (recordslots.h)
  PageRecordOps record;
  ULONG helpPanel;
  PCSZ name;  // in "Unable to write NAME to disk."

  USHORT style() const;
};

inline constexpr int kNotebookPages = 20;
inline constexpr PCSZ kQuilleryHelpLibrary = "Quillery.HLP";

// The pages in page order.
std::span<const PageDescription> NotebookPages();
// Page 1 to 20.
const PageDescription& NotebookPage(int page);

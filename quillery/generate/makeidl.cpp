/*
 * Turns the page records of a class notebook into one IDL text and delivers it either to a file on
 * disk or to a file the caller has open. WithIdlText does the shared part: it builds the records,
 * has WriteIdl compose the whole text in memory, then runs the put callable that each entry point
 * supplies. Problems from composing and from delivering gather in the same IdlExport, and no
 * message box is shown here.
 */
#include "quillery/generate/makeidl.h"

#include "platform/dos/file.h"
#include "quillery/generate/oidlrecords.h"
#include "quillery/generate/oidltext.h"
#include "quillery/records/pagestore.h"

namespace {

// Takes the records and writes the file's text, then hands it with the records to put.
template <class Put>
IdlExport WithIdlText(WPObject* somSelf, Put put) {
  IdlExport result;
  ClassNotebookData* notebook = ClassNotebookGetData(somSelf);
  if (!notebook) {
    result.problems.push_back({true, "the object is no class notebook"});
    return result;
  }
  OidlRecords records(somSelf, *notebook);
  std::string text;
  bool whole = WriteIdl(records, *notebook, text, result.problems);
  // put stands before whole so that the text is delivered even when a mandatory item is missing;
  // swapped, the short circuit would skip the writing.
  result.written = put(records, text, result) && whole ? TRUE : FALSE;
  return result;
}

}  // namespace

IdlExport makeidl(WPObject* somSelf, const std::string& directory) {
  return WithIdlText(
      somSelf, [&](const OidlRecords& records, const std::string& text, IdlExport& result) {
        std::string stem = IdlFileStem(records);
        if (stem.empty()) {
          result.problems.push_back(
              {true,
               "the IDL file has no name: give the class a file stem on Class Section page 1 "
               "or an OIDL file name on page 1"});
          return false;
        }
        // An explicit directory wins; without one and without a setup record the folder is empty.
        std::string folder =
            !directory.empty() ? directory
                               : std::string(records.setup ? TextOf(records.setup->outputDirectory)
                                                           : std::string_view());
        result.path = JoinPath(folder, stem + ".idl");
        DosReplaceFile replace;
        APIRET rc = replace.open(result.path.c_str(), DosMode::Binary);
        if (rc == NO_ERROR) {
          replace.file().write(text.data(), text.size());
          rc = replace.commit();
        }
        // rc holds the failure of either the open or the commit, so one message serves both.
        if (rc != NO_ERROR) {
          result.problems.push_back(
              {true, result.path + " cannot be written (error " + std::to_string(rc) + ")"});
          return false;
        }
        return true;
      });
}

IdlExport makeidlTo(WPObject* somSelf, DosFile& out) {
  return WithIdlText(somSelf, [&](const OidlRecords&, const std::string& text, IdlExport& result) {
    out.write(text.data(), text.size());
    if (out.flush() == NO_ERROR && !out.error()) return true;
    result.problems.push_back({true, "the output could not take the whole file"});
    return false;
  });
}

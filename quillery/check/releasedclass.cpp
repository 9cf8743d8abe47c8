/*
 * Loads an OIDL file and parses it into one heap object, handing back null when reading or parsing
 * is refused.
 */
#include "quillery/check/releasedclass.h"

#include "quillery/import/oidlparser.h"
#include "quillery/import/oidlsource.h"

std::unique_ptr<ReleasedClass> ReadReleasedClass(const std::string& file,
                                                 ImportProblems* problems) {
  auto released = std::make_unique<ReleasedClass>();
  released->file = file;
  std::string why;
  if (!ReadOidlFile(file, &released->text, &why)) {
    problems->error(0, "the file " + why);
    return nullptr;
  }
  // The text is parsed where it will stay, because the definition keeps views into it.
  ParseOidl(released->text, &released->definition, problems);
  if (problems->refused()) return nullptr;
  return released;
}

/*
 * Starts a shell, has an OIDL file made into a notebook in a folder, and reports the notebook's
 * path once it is saved. The steps stop at the first failure: 2 for the shell, 1 for anything
 * later.
 */
#include "apps/classwright/import/import.h"

#include <iostream>

#include "apps/classwright/objects/objects.h"
#include "platform/pm/text.h"
#include "platform/wps/shell.h"
#include "quillery/import/importclass.h"

namespace importer {

int run(const std::string& file, const std::string& folder) {
  objects::ShellSession session;
  if (!session.started()) {
    std::cerr << "classwright: the shell did not start on drive C:" << std::endl;
    return 2;
  }
  WpsShell& shell = *WpsShell::current();
  // Null when the path names nothing and also when it names something other than a folder.
  auto* target = dynamic_cast<WPFolder*>(shell.objectFromPath(folder));
  if (target == nullptr) {
    std::cerr << "classwright: import: no folder " << pm::quoted(folder) << std::endl;
    return 1;
  }
  ImportProblems problems;
  WPObject* notebook = ImportClassFile(file, target, &problems);
  // Written whether or not a notebook was made, since warnings can come with a success.
  for (const ImportProblem& problem : problems.sorted())
    std::cerr << ProblemLine(file, problem) << "\n";
  std::cerr.flush();
  if (notebook == nullptr) return 1;
  // The saves that the import asked for; the notebook is reported once it is on the disk.
  std::string path = notebook->realPath();
  shell.runDeferredSaves();
  if (!shell.flushRecords()) {
    std::cerr << "classwright: import: " << pm::quoted(path) << " could not be saved"
              << std::endl;
    return 1;
  }
  std::cout << "created " << pm::quoted(path) << std::endl;
  return 0;
}

}  // namespace importer

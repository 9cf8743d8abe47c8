#include "apps/classwright/idl/idl.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "apps/classwright/compile/terminal_driver.h"
#include "apps/classwright/notebooks/notebooks.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/pm/text.h"
#include "platform/wps/shell.h"
#include "quillery/generate/makeidl.h"
#include "quillery/import/oidlsource.h"

namespace idl {

namespace {

// The output directory as a DOS path: a DOS path as it is, a host path (relative to the
// current directory) as the DOS path of the drive that holds it.
bool OutputDirectory(const std::string& output, std::string* directory) {
  if (output.empty() || output == "-" || IsDosPath(output)) {
    *directory = output;
    return true;
  }
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(output, ignored);
  if (APIRET rc = DosPathFromHost(absolute.string(), directory); rc != NO_ERROR) {
    std::cerr << "classwright: idl: " << output << " lies on no drive (error " << rc << ")"
              << std::endl;
    return false;
  }
  return true;
}

// One notebook's file to standard output.
IdlExport Print(WPObject* notebook) {
  DosFile out;
  if (out.openDescriptor(STDOUT_FILENO, DosAccess::Write, DosMode::Binary) != NO_ERROR) {
    IdlExport failed;
    failed.problems.push_back({true, "standard output cannot be written"});
    return failed;
  }
  IdlExport result = makeidlTo(notebook, out);
  if (out.close() != NO_ERROR && result.written) {
    result.written = FALSE;
    result.problems.push_back({true, "standard output could not take the whole file"});
  }
  return result;
}

}  // namespace

int run(const std::vector<std::string>& notebooks, const std::vector<std::string>& trees,
        const std::string& output) {
  if (notebooks.empty() && trees.empty()) {
    std::cerr << "classwright: idl: name a class notebook, or a folder tree with --all"
              << std::endl;
    return 2;
  }
  compile::TerminalDriver driver(std::cerr, STDERR_FILENO);
  notebooks::CommandShell shell(driver);
  if (!shell.started()) return 2;
  std::string directory;
  if (!OutputDirectory(output, &directory)) return 2;
  // Every path is looked up before anything is written: a misspelt one is told at once.
  notebooks::NotebookFinder finder(*WpsShell::current(), std::cerr);
  std::vector<std::string> paths;
  if (!finder.namedNotebooks(notebooks, trees, &paths)) return 2;

  bool failed = false;
  for (const std::string& path : paths) {
    WPObject* notebook = finder.notebookAt(path);
    if (notebook == nullptr) return 2;
    IdlExport result = directory == "-" ? Print(notebook) : makeidl(notebook, directory);
    for (const IdlProblem& problem : result.problems)
      std::cerr << IdlProblemLine(path, problem) << "\n";
    if (result.written && !result.path.empty())
      std::cout << "written " << pm::quoted(result.path) << std::endl;
    failed = failed || !result.written;
  }
  std::cerr.flush();
  return failed ? 1 : 0;
}

}  // namespace idl

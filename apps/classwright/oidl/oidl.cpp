/*
 * Writes the OIDL text of one class notebook to standard output in binary mode, with messages on
 * standard error. The driver is declared before the shell, so that it is still there when the
 * shell is taken down, and the notebook comes from a finder that reports a bad path itself.
 */
#include "apps/classwright/oidl/oidl.h"

#include <unistd.h>

#include <iostream>

#include "apps/classwright/compile/terminal_driver.h"
#include "apps/classwright/notebooks/notebooks.h"
#include "platform/dos/file.h"
#include "platform/wps/shell.h"
#include "quillery/generate/makeoidl.h"

namespace oidl {

int run(const std::string& path) {
  compile::TerminalDriver driver(std::cerr, STDERR_FILENO);
  notebooks::CommandShell shell(driver);
  if (!shell.started()) return 2;
  notebooks::NotebookFinder finder(*WpsShell::current(), std::cerr);
  WPObject* notebook = finder.notebookAt(path);
  if (notebook == nullptr) return 2;
  DosFile out;
  if (out.openDescriptor(STDOUT_FILENO, DosAccess::Write, DosMode::Binary) != NO_ERROR) {
    std::cerr << "classwright: oidl: standard output cannot be written" << std::endl;
    return 1;
  }
  BOOL written = makeoidlTo(notebook, out);
  // Closed before the writer's answer is looked at, because a failed write may show only here.
  if (out.close() != NO_ERROR) {
    std::cerr << "classwright: oidl: standard output could not take the whole file" << std::endl;
    return 1;
  }
  return written ? 0 : 1;
}

}  // namespace oidl

// classwright-cmd, installed as \OS2\CMD.EXE: the platform's command processor.
//
//   classwright-cmd [--drive L=DIR]... PARAMETERS...
//
// PARAMETERS is the parameter line ("/c SET A=1 & echo done"); several arguments are joined
// with blanks. The drive map comes from CLASSWRIGHT_DRIVES and --drive. Started by a program
// of the platform (whose children carry the mark CLASSWRIGHT_DOS_ENVIRONMENT), the process
// environment is the DOS environment; started by hand from a host shell, it is read from
// C:\CONFIG.SYS and the host environment is not used. The current DOS directory is the one of
// the host working directory when that lies on a drive, else the root of C:. A caller that
// names a file in CLASSWRIGHT_STATUS_FILE gets the status report there at the end
// (platform/dos/cmd/statusreport.h).
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/cmd/processor.h"
#include "platform/dos/cmd/statusreport.h"
#include "platform/dos/drives.h"
#include "platform/dos/environment.h"

extern char** environ;

namespace {

// The status report, when the caller asked for one.
void Report(const std::string& statusFile, int firstFailure) {
  if (statusFile.empty() || cmd::WriteStatusReport(statusFile, firstFailure)) return;
  std::fprintf(stderr, "CMD: cannot write the status report to %s: %s\n", statusFile.c_str(),
               std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  const char* request = std::getenv(cmd::kStatusFileVariable);
  const std::string statusFile = request != nullptr ? request : "";
  CLI::App app{"The command processor of the Classwright platform (\\OS2\\CMD.EXE)"};
  std::vector<std::string> drives;
  app.add_option("--drive", drives, "Map a drive letter to a host directory (C=DIR)")
      ->type_name("L=DIR")
      ->allow_extra_args(false);
  app.footer("PARAMETERS: /C or /K and a command line, best given as one argument:\n"
             "  classwright-cmd \"/c SET A=1 & echo done\"");
  app.prefix_command();
  CLI11_PARSE(app, argc, argv);

  std::string line;
  for (const std::string& part : app.remaining()) {
    if (!line.empty()) line += ' ';
    line += part;
  }
  cmd::Parameters parameters;
  std::string error;
  if (!cmd::ParseParameters(line, &parameters, &error) || !DosConfigureDrives(drives, &error)) {
    std::fprintf(stderr, "CMD: %s\n", error.c_str());
    Report(statusFile, 1);
    return 1;
  }
  std::optional<std::vector<std::string>> inherited = cmd::InheritedDosEnvironment(environ);
  cmd::Environment environment(inherited ? std::move(*inherited) : DosEnvironmentList());
  char directory[PATH_MAX];
  if (::getcwd(directory, sizeof directory)) cmd::EnterHostDirectory(directory);
  int firstFailure = 0;
  int status = cmd::RunCommandProcessor(parameters, std::move(environment), &firstFailure);
  Report(statusFile, firstFailure);
  return status;
}

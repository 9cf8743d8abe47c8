// classwright: the shell of the class designer.
#include "apps/classwright/desktop.h"
#include "apps/classwright/objects/objects.h"
#include "apps/classwright/script/runner.h"
#include "platform/dos/cmd/install.h"
#include "platform/dos/cmd/processor.h"
#include "platform/dos/drives.h"
#include "platform/qt/qt_app.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Puts the command processor that sessions start at C:\OS2\CMD.EXE: the program beside this
// one, copied only when it changed.
void installCommandProcessor() {
  std::error_code failure;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) return;
  if (APIRET rc = DosInstallCommandProcessor((self.parent_path() / "classwright-cmd").string());
      rc != NO_ERROR)
    std::cerr << "classwright: cannot install " << COMMAND_PROCESSOR_PATH << " (error " << rc
              << ")" << std::endl;
}

// Runs a script from a file or, for "-", standard input; prelude is a command run first.
int runScript(const std::string& file, std::vector<std::string> prelude, bool runSessions) {
  script::CommandTable commands;
  script::addWindowCommands(commands);
  objects::addObjectCommands(commands);
  std::ifstream stream;
  std::istream* in = &std::cin;
  if (file != "-") {
    stream.open(file);
    if (!stream) {
      std::cerr << "error: cannot open " << file << std::endl;
      return 2;
    }
    in = &stream;
  }
  script::Runner runner(*in, std::cout, std::cerr, commands);
  runner.driver().setRunSessions(runSessions);
  // The shell goes before the runner, which resets the window core.
  objects::ShellSession shell;
  if (!prelude.empty()) runner.prepend(std::move(prelude));
  return runner.run();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Classwright: a visual designer for SOM classes"};
  app.set_version_flag("--version", std::string("classwright ") + CLASSWRIGHT_VERSION);

  std::vector<std::string> drives;
  app.add_option("--drive", drives, "Map a drive letter to a host directory (C=DIR)")
      ->type_name("L=DIR");

  std::string scriptFile;
  CLI::App* run = app.add_subcommand("run", "Run a script on the headless driver and print its journal");
  run->add_option("FILE", scriptFile, "The script, or - for standard input")->required();
  bool runSessions = false;
  run->add_flag("--run-sessions", runSessions,
                "Run started sessions to their end and journal what they print");

  std::string cmdParameters;
  CLI::App* cmdLine = app.add_subcommand(
      "cmd", "Run the command processor on a parameter line, as a session would");
  cmdLine->add_option("PARAMETERS", cmdParameters, "The parameter line, e.g. \"/c SET A=1 & echo done\"")
      ->required();

  std::string module;
  std::string dialogId;
  std::string procedure;
  std::string dialogScript = "-";
  CLI::App* dialog = app.add_subcommand(
      "dialog", "Open a module's dialog template and run a script on it (development)");
  dialog->add_option("MODULE", module, "The module that holds the template")->required();
  dialog->add_option("ID", dialogId, "The dialog template's id")->required();
  dialog->add_option("PROCEDURE", procedure, "An exported dialog procedure of the module");
  CLI::Option* scriptOption =
      dialog->add_option("--script", dialogScript, "The script (default: standard input)");
  std::string dialogDriver = "null";
  dialog->add_option("--driver", dialogDriver, "null: run a script on it; qt: show it in a window")
      ->check(CLI::IsMember({"null", "qt"}));

  CLI11_PARSE(app, argc, argv);
  std::string driveError;
  if (!DosConfigureDrives(drives, &driveError)) {
    std::cerr << "classwright: " << driveError << std::endl;
    return 2;
  }
  if (cmdLine->parsed()) return cmd::runCommandProcessor(cmdParameters);
  installCommandProcessor();
  if (run->parsed()) return runScript(scriptFile, {}, runSessions);
  if (dialog->parsed() && dialogDriver == "qt") {
    if (scriptOption->count() > 0) {
      std::cerr << "classwright: --script runs on the null driver; with --driver qt a person "
                   "uses the dialog" << std::endl;
      return 2;
    }
    return qtdriver::runDialog(argc, argv, module, dialogId, procedure);
  }
  if (dialog->parsed()) {
    std::vector<std::string> open{"dialog", module, dialogId};
    if (!procedure.empty()) open.push_back(procedure);
    return runScript(dialogScript, open, false);
  }
  return desktop::run(argc, argv);
}

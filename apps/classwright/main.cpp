// classwright: the shell of the class designer.
#include "apps/classwright/script/runner.h"
#include "platform/dos/drives.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Runs a script from a file or, for "-", standard input; prelude is a command run first.
int runScript(const std::string& file, std::vector<std::string> prelude) {
  script::CommandTable commands;
  script::addWindowCommands(commands);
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

  std::string module;
  std::string dialogId;
  std::string procedure;
  std::string dialogScript = "-";
  CLI::App* dialog = app.add_subcommand(
      "dialog", "Open a module's dialog template and run a script on it (development)");
  dialog->add_option("MODULE", module, "The module that holds the template")->required();
  dialog->add_option("ID", dialogId, "The dialog template's id")->required();
  dialog->add_option("PROCEDURE", procedure, "An exported dialog procedure of the module");
  dialog->add_option("--script", dialogScript, "The script (default: standard input)");

  CLI11_PARSE(app, argc, argv);
  std::string driveError;
  if (!DosConfigureDrives(drives, &driveError)) {
    std::cerr << "classwright: " << driveError << std::endl;
    return 2;
  }
  if (run->parsed()) return runScript(scriptFile, {});
  if (dialog->parsed()) {
    std::vector<std::string> open{"dialog", module, dialogId};
    if (!procedure.empty()) open.push_back(procedure);
    return runScript(dialogScript, open);
  }
  std::fputs(app.help().c_str(), stdout);
  return 0;
}

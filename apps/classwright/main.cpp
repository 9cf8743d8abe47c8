// classwright: the shell of the class designer.
#include "apps/classwright/check/check.h"
#include "apps/classwright/compile/compile.h"
#include "apps/classwright/desktop_loader.h"
#include "apps/classwright/idl/idl.h"
#include "apps/classwright/import/import.h"
#include "apps/classwright/objects/objects.h"
#include "apps/classwright/oidl/oidl.h"
#include "apps/classwright/path/path.h"
#include "apps/classwright/script/descriptor_input.h"
#include "apps/classwright/script/runner.h"
#include "platform/dos/cmd/install.h"
#include "platform/dos/cmd/processor.h"
#include "platform/dos/drives.h"
#include "platform/dos/installation.h"
#include "platform/som/module.h"
#include "platform/wps/sessionend.h"
#include "platform/wps/shell.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Puts the command processor that sessions start at C:\OS2\CMD.EXE: the program installed
// beside this one, copied only when it changed.
void installCommandProcessor() {
  // If no such program is found, the step is passed over without a message. A failed copy is told
  // on standard error but stops nothing: main goes on to the command either way.
  std::string program = DosQueryInstalledProgram("classwright-cmd");
  if (program.empty()) return;
  if (APIRET rc = DosInstallCommandProcessor(program); rc != NO_ERROR)
    std::cerr << "classwright: cannot install " << COMMAND_PROCESSOR_PATH << " (error " << rc
              << ")" << std::endl;
}

// Prints where this program finds its modules, its data and the command processor.
void printInstallation() {
  std::cout << "modules: " << DosQueryModuleDirectory() << "\n"
            << "data: " << WpsInstallationDirectory() << "\n"
            << "command processor: " << DosQueryInstalledProgram("classwright-cmd") << std::endl;
}

// Runs a script from a file or, for "-", standard input; prelude is a command run first.
int runScript(const std::string& file, std::vector<std::string> prelude, bool runSessions) {
  script::CommandTable commands;
  script::addWindowCommands(commands);
  objects::addObjectCommands(commands);
  std::ifstream stream;
  // Standard input is read through its descriptor and wrapped as a stream, and it is the source
  // unless a file is opened below. Declared before the runner, it outlives it.
  script::DescriptorInput standardInput(STDIN_FILENO);
  std::istream piped(&standardInput);
  std::istream* in = &piped;
  if (file != "-") {
    // A directory opens as a stream that reads nothing, which would run as an empty script.
    std::error_code error;
    // The error code form does not throw: a path that cannot be looked at counts as no directory
    // here and is left to the open below.
    if (std::filesystem::is_directory(file, error)) {
      std::cerr << "error: cannot run " << file << ": it is a directory, not a script"
                << std::endl;
      return 2;
    }
    stream.open(file);
    if (!stream) {
      std::cerr << "error: cannot open " << file << std::endl;
      return 2;
    }
    in = &stream;
  }
  script::Runner runner(*in, std::cout, std::cerr, commands);
  runner.driver().setRunSessions(runSessions);
  // A signal ends the script as the end of a session: the open settings notebooks are
  // written and the saves run. It is caught until the shell has ended.
  std::optional<WpsSessionEnd> sessionEnd;
  // The shell goes before the runner, which resets the window core.
  objects::ShellSession shell;
  // The script runs even when the shell did not start; an object command that needs the shell then
  // fails with "the shell is not running".
  if (shell.started()) {
    sessionEnd.emplace(*WpsShell::current());
    // The handler holds the runner by reference, so the runner must outlive the shell. Declaration
    // order sees to that: locals go in reverse, first the shell, then the session end, then the
    // runner.
    WpsShell::current()->setEndHandler([&runner] { runner.stop(); });
  }
  // An empty prelude adds nothing; for the dialog command it holds the words that open the dialog
  // before the script's own first line.
  if (!prelude.empty()) runner.prepend(std::move(prelude));
  int status = runner.run();
  // The session end is asked first because a signal stops the script early: its exit status then
  // stands for the run, not the one the runner returned.
  return sessionEnd && sessionEnd->requested() ? sessionEnd->exitStatus() : status;
}

}  // namespace

// Declares the command line, parses it and hands the values to one command. Options are bound to
// the local variables beside them, so these must live until the dispatch at the end, and their
// starting values are the defaults. The dispatch is a chain of tests in which the first match
// returns; the order matters, because what returns before the drives are set up or the command
// processor is installed runs without them. No subcommand is required, so a bare call reaches the
// desktop.
int main(int argc, char** argv) {
  CLI::App app{"Classwright: a visual designer for SOM classes"};
  app.set_version_flag("--version", std::string("classwright ") + CLASSWRIGHT_VERSION);

  // --drive and --paths belong to the program, not to a subcommand, and CLI11 is not told to let
  // options fall through, so they go before the subcommand's name: classwright --drive C=DIR run
  // FILE.
  std::vector<std::string> drives;
  app.add_option("--drive", drives, "Map a drive letter to a host directory (C=DIR)")
      ->type_name("L=DIR")
      ->allow_extra_args(false);  // one mapping each, so that a word after it is no mapping
  bool showPaths = false;
  app.add_flag("--paths", showPaths,
               "Print where modules, data and the command processor are found, and exit");

  std::string scriptFile;
  CLI::App* run = app.add_subcommand("run", "Run a script on the headless driver and print its journal");
  run->add_option("FILE", scriptFile, "The script, or - for standard input")->required();
  bool runSessions = false;
  run->add_flag("--run-sessions", runSessions,
                "Run started sessions to their end and journal what they print");

  std::string cmdParameters;
  CLI::App* cmdLine = app.add_subcommand(
      "cmd", "Run the command processor on a parameter line, as a session would");
  // One argument holds the whole line, so it has to be quoted, or the calling shell would split it
  // and act on its & itself.
  cmdLine->add_option("PARAMETERS", cmdParameters, "The parameter line, e.g. \"/c SET A=1 & echo done\"")
      ->required();

  std::vector<std::string> notebooks;
  std::vector<std::string> trees;
  CLI::App* compile = app.add_subcommand(
      "compile", "Compile class notebooks without a display, as their Com~pile item does");
  // Neither PATH nor --all is required by the parser, as either alone is enough; when nothing is
  // named, the command itself gets two empty lists and has to answer for it.
  compile->add_option("PATH", notebooks, "The DOS path of a class notebook");
  compile->add_option("--all", trees, "Compile every class notebook in a folder tree")
      ->type_name("FOLDER")
      ->allow_extra_args(false);
  bool noCheck = false;
  compile->add_flag("--no-check", noCheck,
                    "Compile without checking the notebooks first (classwright check)");
  compile->footer("The compiler's output goes to standard output, message boxes to standard "
                  "error.\nExit status: 0 when every notebook compiled and its compiler "
                  "succeeded, 1 when one did not, 2 when none could be tried.");

  std::vector<std::string> checkedNotebooks;
  std::vector<std::string> checkedTrees;
  std::string against;
  CLI::App* checking = app.add_subcommand(
      "check", "Check what a compile of class notebooks would write, without writing anything");
  checking->add_option("PATH", checkedNotebooks, "The DOS path of a class notebook");
  checking->add_option("--all", checkedTrees, "Check every class notebook in a folder tree")
      ->type_name("FOLDER")
      ->allow_extra_args(false);
  checking->add_option("--against", against,
                       "Compare the release order with this OIDL file (a host or a DOS path) "
                       "instead of each notebook's own")
      ->type_name("FILE.csc");
  checking->footer("One line per problem on standard output: DOS PATH: Page title: what is "
                   "wrong, and how to mend it.\nExit status: 0 when no problem was found, 1 "
                   "when one was (or the --against file is no valid OIDL file), 2 when "
                   "nothing was named or a path names no class notebook.");

  std::string printedNotebook;
  CLI::App* printing = app.add_subcommand(
      "oidl", "Print the OIDL file that a compile of a class notebook would write");
  printing->add_option("PATH", printedNotebook, "The DOS path of a class notebook")->required();
  printing->footer("The file's bytes go to standard output (CR LF kept), message boxes to "
                   "standard error; nothing is written.\nExit status: 0 when the file was "
                   "printed, 1 when the writer reported a failure, 2 when the path names no "
                   "class notebook.");

  std::vector<std::string> idlNotebooks;
  std::vector<std::string> idlTrees;
  std::string idlOutput;
  CLI::App* exporting = app.add_subcommand(
      "idl", "Write the SOM IDL file of class notebooks beside their OIDL file");
  exporting->add_option("PATH", idlNotebooks, "The DOS path of a class notebook");
  exporting->add_option("--all", idlTrees, "Export every class notebook in a folder tree")
      ->type_name("FOLDER")
      ->allow_extra_args(false);
  exporting->add_option("--output", idlOutput,
                        "Write the files into this directory (a DOS or a host path) instead "
                        "of page 1's output directory; - prints them on standard output")
      ->type_name("DIR");
  exporting->footer("Each file is <stem>.idl with LF line ends; written \"DOS PATH\" is "
                    "printed for it. What IDL cannot carry goes to standard error, one line "
                    "each (DOS PATH: warning: what).\nExit status: 0 when every file was "
                    "written, 1 when one was not or missed a mandatory item, 2 when nothing "
                    "was named or a path names no class notebook.");

  std::string importFile;
  std::string importFolder;
  CLI::App* importing = app.add_subcommand(
      "import",
      "Bring an OIDL or SOM IDL class definition file in as a new class notebook in a folder");
  importing->add_option("FILE", importFile,
                        "The OIDL (.csc) or IDL (.idl) file, a host or a DOS path")
      ->required();
  importing->add_option("--into", importFolder, "The DOS path of the folder for the notebook")
      ->type_name("FOLDER")
      ->required();
  importing->footer("Prints created \"DOS PATH\". Problems go to standard error, one line "
                    "each (FILE:LINE: what).\nExit status: 0 when the notebook was made, 1 "
                    "when the file was refused (nothing is made) or the notebook could not be "
                    "made, 2 when the shell could not start.");

  std::string convertedPath;
  bool toDos = false;
  CLI::App* pathing = app.add_subcommand(
      "path", "Print the host path of a DOS path, or with --dos the DOS path of a host path");
  // PATH is not marked as required: when it is missing, the command is called with an empty string
  // and the parser reports no error.
  pathing->add_option("PATH", convertedPath, "The DOS path (a host path with --dos)");
  pathing->add_flag("--dos", toDos, "Convert a host path into its DOS path");
  pathing->footer("A name that does not exist yet keeps the spelling it was given.\nExit "
                  "status: 0 when the path was printed, 1 when it is no valid path or lies "
                  "outside every drive, 2 when none is named.");

  std::string module;
  std::string dialogId;
  std::string procedure;
  // "-" is the word by which runScript takes standard input, so leaving --script out needs no case
  // of its own.
  std::string dialogScript = "-";
  CLI::App* dialog = app.add_subcommand(
      "dialog", "Open a module's dialog template and run a script on it (development)");
  dialog->add_option("MODULE", module, "The module that holds the template")->required();
  dialog->add_option("ID", dialogId, "The dialog template's id")->required();
  dialog->add_option("PROCEDURE", procedure, "An exported dialog procedure of the module");
  // The option is kept because the string alone cannot tell a typed "-" from the default; its
  // count can, and the dispatch needs that to refuse --script together with --driver qt.
  CLI::Option* scriptOption =
      dialog->add_option("--script", dialogScript, "The script (default: standard input)");
  std::string dialogDriver = "null";
  // Other words are refused while parsing, so the dispatch need only ask for "qt" and may take the
  // rest as null.
  dialog->add_option("--driver", dialogDriver, "null: run a script on it; qt: show it in a window")
      ->check(CLI::IsMember({"null", "qt"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // Success derives from ParseError in CLI11, so its handler has to stand first; behind the
    // other one, --help and --version would end with status 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A command line that cannot be read is a usage error, whatever CLI11 calls it: the
    // message names the problem, and the status is the one of every usage error.
    app.exit(e);
    return 2;
  }
  // This comes before the drives are set up, so the places can be printed even when a --drive
  // mapping is wrong.
  if (showPaths) {
    printInstallation();
    return 0;
  }
  std::string driveError;
  // A mapping that is refused ends the program here, before a command can work on the wrong
  // drives.
  if (!DosConfigureDrives(drives, &driveError)) {
    std::cerr << "classwright: " << driveError << std::endl;
    return 2;
  }
  // This command and path return before the installation step, so that running a parameter line or
  // printing a path does not put a new CMD.EXE on drive C:.
  if (cmdLine->parsed()) return cmd::runCommandProcessor(cmdParameters);
  if (pathing->parsed())
    return pathcommand::run(convertedPath, toDos ? pathcommand::Direction::ToDos
                                                 : pathcommand::Direction::ToHost);
  installCommandProcessor();
  if (run->parsed()) return runScript(scriptFile, {}, runSessions);
  // The flag says what to leave out while the parameter says whether to check, hence the negation:
  // without --no-check the call passes true.
  if (compile->parsed()) return compile::run(notebooks, trees, !noCheck);
  if (checking->parsed()) return check::run(checkedNotebooks, checkedTrees, against);
  if (printing->parsed()) return oidl::run(printedNotebook);
  if (exporting->parsed()) return idl::run(idlNotebooks, idlTrees, idlOutput);
  if (importing->parsed()) return importer::run(importFile, importFolder);
  if (dialog->parsed() && dialogDriver == "qt") {
    // The script is not among the values handed to the window driver, so asking for both is
    // refused rather than ignored.
    if (scriptOption->count() > 0) {
      std::cerr << "classwright: --script runs on the null driver; with --driver qt a person "
                   "uses the dialog" << std::endl;
      return 2;
    }
    return desktop::runDialogLoaded(argc, argv, module, dialogId, procedure);
  }
  if (dialog->parsed()) {
    // The words become the script command that opens the dialog. MODULE M, ID 12 and PROCEDURE P
    // give dialog, M, 12, P; without a procedure the last word is left off, not passed as an empty
    // one.
    std::vector<std::string> open{"dialog", module, dialogId};
    if (!procedure.empty()) open.push_back(procedure);
    return runScript(dialogScript, open, false);
  }
  // Each subcommand has returned by now, so this is the call without one: the designer on the
  // desktop.
  return desktop::runLoaded(argc, argv);
}

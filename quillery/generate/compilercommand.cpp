/*
 * Builds the text that the command processor gets for a compile. CompilerCommand joins the include
 * path, the compiler's path and the switches from OptionText into one line, and missing records
 * fall back to defaults. The setup texts go in as they are, so SetupChangesCommandLine has to pass
 * them before the line is used.
 */
#include "quillery/generate/compilercommand.h"

#include "quillery/generate/oidltext.h"
#include "quillery/records/compopt.h"
#include "quillery/records/pagefile.h"
#include "quillery/records/pagestore.h"

namespace {

// The emitter record holds two groups of this size one after the other, and both tables must keep
// its order.
constexpr int kEmitterGroup = 8;
// The emitters of a group, in the order of the emitter record.
constexpr const char* kV10Emitters[kEmitterGroup] = {"C;",   "H;",  "IH;",  "PH;",
                                                     "DEF;", "SC;", "PSC;", "CS2;"};
constexpr const char* kV20Emitters[kEmitterGroup] = {"C;",  "H;",   "IH;",  "XC;",
                                                     "XH;", "XIH;", "DEF;", "IR;"};

// The switches of the miscellaneous options record, in their order on the command line.
constexpr const char* kSwitches[] = {"-w ", "-r ", "-V "};
// The flag that follows those of the three kSwitches; it chooses a value for -a and is no switch
// itself.
constexpr int kPragmaFlag = 3;

std::string Text(PCSZ text) { return std::string(TextOf(text)); }

// Parsed and printed again, so only a number reaches the command line, whatever the field holds.
std::string Number(PCSZ text) { return std::to_string(ParseFlag(TextOf(text))); }

}  // namespace

std::string CompilerPath(const CompilerSetupRecord* setup) {
  if (!setup) return "SC.EXE";
  return JoinPath(Text(setup->compilerDirectory), "SC.EXE");
}

std::string OptionText(const CompilerSettings& settings) {
  const CompilerSetupRecord* setup = settings.setup;
  std::string options;
  options += " -C " + Number(setup ? setup->commentBufferSize : nullptr) + " ";
  options += "-S " + Number(setup ? setup->stringSpace : nullptr) + " ";

  options += "-s \"";
  const char* const* group = settings.somVersionFlag ? kV10Emitters : kV20Emitters;
  // With somVersionFlag at 0 the flags from 8 on are read: flags[11] is i = 3 and adds "XC;".
  int first = settings.somVersionFlag ? 0 : kEmitterGroup;
  for (int i = 0; i < kEmitterGroup; ++i)
    if (settings.emitters && settings.emitters->flags[first + i]) options += group[i];
  options += "\" ";

  for (int i = 0; i < 3; ++i)
    if (settings.misc && settings.misc->flags[i]) options += kSwitches[i];
  // Without v10Flag there is no -a at all; with it, a missing miscellaneous record gives cl386.
  if (setup && setup->v10Flag)
    options += settings.misc && settings.misc->flags[kPragmaFlag] ? "-a ibmc " : "-a cl386 ";

  std::string output = setup ? Text(setup->outputDirectory) : std::string();
  // A directory of three characters is taken for a drive's root and loses its backslash: "C:\"
  // becomes "C:", while "C:\OUT" stays whole. The -i path is still joined from the full text.
  options += "-d " + (output.size() == 3 ? output.substr(0, 2) : output) + " ";
  options += "-i " + JoinPath(output, setup ? Text(setup->oidlFileName) : std::string());
  return options;
}

std::string CompilerCommand(const CompilerSettings& settings) {
  std::string include = settings.setup ? Text(settings.setup->includePath) : std::string();
  // The ampersands chain three commands in one session, so the variable is set before the compiler
  // runs, and the closing line appears whatever the compiler's result.
  return "/c SET SMINCLUDE=" + include + " & " + CompilerPath(settings.setup) + " " +
         OptionText(settings) + " & echo Compilation complete.";
}

bool ChangesCommandLine(std::string_view text) {
  // An ampersand or a bar would end the command early, and a quote would upset the pairing of
  // those around the emitter list.
  return text.find_first_of("&|\"") != std::string_view::npos;
}

bool SetupChangesCommandLine(const CompilerSetupRecord& setup) {
  // These are the setup texts that are copied unchanged; the two sizes pass through Number and
  // need no test.
  for (PCSZ text : {setup.compilerDirectory, setup.includePath, setup.outputDirectory,
                    setup.oidlFileName})
    if (ChangesCommandLine(TextOf(text))) return true;
  return false;
}

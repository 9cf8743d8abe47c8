// The manual page against the program's --help: every subcommand, every option and every
// argument that --help lists is in the page, in the section of its subcommand, and the page
// lists nothing that --help does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using Names = std::set<std::string>;

// What one command line level takes: its options, positional arguments and subcommands.
struct Usage {
  Names options;
  Names arguments;
  Names subcommands;
};

// The first word of each entry of a --help listing ("  -h,--help   Print ..." gives -h and
// --help; "  --drive L=DIR ..." gives --drive).
Usage ParseHelp(const std::string& help) {
  Usage usage;
  Names* section = nullptr;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) != 0) {
      section = line == "Options:"       ? &usage.options
                : line == "Positionals:" ? &usage.arguments
                : line == "Subcommands:" ? &usage.subcommands
                                         : nullptr;
      continue;
    }
    if (section == nullptr || line.size() < 3 || line[2] == ' ') continue;
    std::string word = line.substr(2, line.find(' ', 2) - 2);
    std::istringstream names(word);
    for (std::string name; std::getline(names, name, ',');) section->insert(name);
  }
  return usage;
}

Usage HelpOf(const std::string& subcommand) {
  testsupport::ProgramRun run =
      testsupport::RunProgram(CLASSWRIGHT_PROGRAM, subcommand + " --help");
  EXPECT_EQ(run.status, 0) << subcommand << ": " << run.out;
  return ParseHelp(run.out);
}

// The manual page's source, cut into the sections that document one command line level: the
// OPTIONS section for the program and one .SS under COMMANDS per subcommand, whose heading
// names the subcommand and its arguments in italics ("run \fIFILE\fP").
class ManPage {
 public:
  explicit ManPage(const std::string& source) {
    std::istringstream lines(source);
    std::string section;
    Usage* current = nullptr;
    bool tag = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(".SH ", 0) == 0) {
        section = line.substr(4);
        current = section == "OPTIONS" ? &program_ : nullptr;
      } else if (line.rfind(".SS ", 0) == 0 && section == "COMMANDS") {
        current = &addSubcommand(line.substr(4));
      } else if (line == ".TP") {
        tag = true;
        continue;
      } else if (tag && current != nullptr) {
        for (const std::string& option : optionsIn(line)) current->options.insert(option);
      }
      tag = false;
    }
  }
  const Usage& program() const { return program_; }
  const std::map<std::string, Usage>& subcommands() const { return subcommands_; }

 private:
  Usage& addSubcommand(std::string heading) {
    heading.erase(std::remove(heading.begin(), heading.end(), '"'), heading.end());
    std::string name = heading.substr(0, heading.find(' '));
    program_.subcommands.insert(name);
    Usage& usage = subcommands_[name];
    static const std::regex argument(R"(\\fI([A-Z]+)\\fP)");
    for (std::sregex_iterator it(heading.begin(), heading.end(), argument), end; it != end; ++it)
      usage.arguments.insert((*it)[1]);
    return usage;
  }
  // The options that a tag line names (roff writes "-" as "\-").
  static Names optionsIn(std::string line) {
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
    static const std::regex option(R"((^|[ "])(--?[a-z][a-z-]*))");
    Names found;
    for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
      found.insert((*it)[2]);
    return found;
  }

  Usage program_;
  std::map<std::string, Usage> subcommands_;
};

ManPage TheManPage() { return ManPage(testsupport::ReadHostFile(CLASSWRIGHT_MAN_PAGE)); }

TEST(ManPage, ListsTheProgramsOptionsAndSubcommandsAsHelpDoes) {
  Usage help = HelpOf("");
  ManPage page = TheManPage();
  ASSERT_FALSE(help.subcommands.empty());
  EXPECT_EQ(page.program().options, help.options);
  EXPECT_EQ(page.program().subcommands, help.subcommands);
  EXPECT_TRUE(help.arguments.empty());
}

TEST(ManPage, NamesTheProgramsVersion) {
  testsupport::ProgramRun run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "--version");
  ASSERT_EQ(run.status, 0);
  std::string version = run.out.substr(run.out.find(' ') + 1);
  version.erase(version.find_last_not_of('\n') + 1);
  std::string source = testsupport::ReadHostFile(CLASSWRIGHT_MAN_PAGE);
  std::string title = source.substr(0, source.find('\n'));
  EXPECT_NE(title.find("\"Classwright " + version + "\""), std::string::npos) << title;
}

TEST(ManPage, DocumentsEachSubcommandsArgumentsAndOptionsAsItsHelpDoes) {
  ManPage page = TheManPage();
  for (const std::string& subcommand : HelpOf("").subcommands) {
    SCOPED_TRACE(subcommand);
    Usage help = HelpOf(subcommand);
    // Every subcommand takes -h and --help; the page says so once, under OPTIONS.
    help.options.erase("-h");
    help.options.erase("--help");
    auto documented = page.subcommands().find(subcommand);
    ASSERT_NE(documented, page.subcommands().end());
    EXPECT_EQ(documented->second.options, help.options);
    EXPECT_EQ(documented->second.arguments, help.arguments);
  }
}

}  // namespace

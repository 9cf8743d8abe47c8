// What the program says to a command line or a script it cannot use: a message that names the
// problem on standard error, and exit status 2 for a usage error.
#include "tests/compile/program_fixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

using CommandLineTest = ProgramTest;

TEST_F(CommandLineTest, AnUnusableCommandLineOrScriptIsNamedAndExitsWithTwo) {
  const std::string longTitle = (base_ / "long-title.script").string();
  ASSERT_TRUE(testsupport::WriteHostFile(
      longTitle, "create WPFolder \"" + std::string(100000, 'x') + "\" in C:\\DESKTOP\n"));
  struct Case {
    const char* what;
    Lines arguments;
    std::string message;  // in the first line on standard error
  } cases[] = {
      {"a directory to run", {"run", base_.string()},
       "error: cannot run " + base_.string() + ": it is a directory, not a script"},
      {"run without its file", {"run"}, "FILE is required"},
      {"an option without its value", {"import", "counter.csc", "--into"}, "--into"},
      {"--all without its folder", {"compile", "--all"}, "--all"},
      {"an unknown option", {"--frobnicate"}, "--frobnicate"},
      {"an unknown subcommand", {"frobnicate"},
       "The following argument was not expected: frobnicate"},
      {"a title of 100,000 characters", {"run", longTitle},
       "error: line 1: the title is refused: A name cannot be longer than 255 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOutcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_THAT(outcome.err.front(), HasSubstr(c.message));
    EXPECT_EQ(outcome.out, Lines{});
  }
}

TEST_F(CommandLineTest, HelpAndVersionStillExitWithZero) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    ProgramOutcome outcome = Run({option}, false);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(outcome.out.empty());
  }
}

}  // namespace

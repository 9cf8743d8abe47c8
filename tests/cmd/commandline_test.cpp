// The processor's syntax: the parameter switch, the joiners and the argument vector.
#include <gtest/gtest.h>

#include "platform/dos/cmd/arguments.h"
#include "platform/dos/cmd/commandline.h"

namespace {

using cmd::Joiner;

// Blanks and tabs part arguments only outside quotes, and the grouping quotes themselves are
// dropped, so an empty pair still gives one empty argument. A quoted path that ends in a backslash
// needs it doubled: the last case gives one backslash and a closing quote.
TEST(SplitArguments, FollowsTheCRuntimeRules) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {"  a \t b  ", {"a", "b"}},
      {R"(-s "C;H;IH;DEF;" -a ibmc)", {"-s", "C;H;IH;DEF;", "-a", "ibmc"}},
      {R"("a b"c d)", {"a bc", "d"}},
      {R"("")", {""}},
      {R"(a"b c)", {"ab c"}},                      // an open quote runs to the end
      {R"(c:\ d:\som\bin\)", {R"(c:\)", R"(d:\som\bin\)"}},  // lone backslashes stay
      {R"(a\\"b c")", {R"(a\b c)"}},               // 2n: n backslashes, the quote groups
      {R"(a\"b)", {R"(a"b)"}},                     // 2n+1: n backslashes and a quote
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("c:\out dir\\")", {R"(c:\out dir\)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::SplitArguments(c.text), c.arguments) << c.text;
}

// A command carries the joiner in front of it, which is why the leading one has Joiner::First.
// Blanks around a command are dropped and those inside it kept, as the two before -C show. A
// single |, > or ; is plain text, and an open quote hides the joiners behind it.
TEST(ParseCommandLine, SplitsAtJoinersOutsideQuotes) {
  struct Expected {
    Joiner joiner;
    const char* text;
  };
  struct Case {
    const char* line;
    std::vector<Expected> commands;
  } cases[] = {
      {"   ", {}},
      {"SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 1 & echo Compilation complete.",
       {{Joiner::First, "SET SMINCLUDE=c:\\"},
        {Joiner::Always, "c:\\SC.EXE  -C 1"},
        {Joiner::Always, "echo Compilation complete."}}},
      {"a&&b||c&d", {{Joiner::First, "a"}, {Joiner::IfSuccess, "b"}, {Joiner::IfFailure, "c"},
                     {Joiner::Always, "d"}}},
      {R"(echo "x & y" & echo "a || b && c")",
       {{Joiner::First, R"(echo "x & y")"}, {Joiner::Always, R"(echo "a || b && c")"}}},
      {"echo a | b > c ; d", {{Joiner::First, "echo a | b > c ; d"}}},
      {R"(echo "open & still)", {{Joiner::First, R"(echo "open & still)"}}},
  };
  // A blank line is no error: it parses and gives no commands.
  for (const Case& c : cases) {
    std::vector<cmd::Command> commands;
    std::string error;
    ASSERT_TRUE(cmd::ParseCommandLine(c.line, &commands, &error)) << c.line << ": " << error;
    // Fatal on a mismatch, since the loop below indexes the expected commands by the parsed count.
    ASSERT_EQ(commands.size(), c.commands.size()) << c.line;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(commands[i].joiner, c.commands[i].joiner) << c.line << " #" << i;
      EXPECT_EQ(commands[i].text, c.commands[i].text) << c.line << " #" << i;
    }
  }
}

// An empty command between two joiners is charged to the joiner before it: the last case names
// "||", not "&".
TEST(ParseCommandLine, RefusesAJoinerWithoutItsCommands) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"& echo a", "a command is missing before \"&\""},
      {"echo a &&", "a command is missing after \"&&\""},
      {"echo a ||  & echo b", "a command is missing after \"||\""},
  };
  for (const Case& c : cases) {
    std::vector<cmd::Command> commands;
    std::string error;
    EXPECT_FALSE(cmd::ParseCommandLine(c.line, &commands, &error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

// The command comes back unsplit, joiners included, with its outer blanks dropped. An empty line
// is valid and means the same as /K without a command.
TEST(ParseParameters, TakesTheSwitchInEitherCase) {
  struct Case {
    const char* line;
    bool valid;
    cmd::Mode mode;
    const char* command;
  } cases[] = {
      {"/c SET A=1 & echo done", true, cmd::Mode::Once, "SET A=1 & echo done"},
      {"  /C   echo x  ", true, cmd::Mode::Once, "echo x"},
      {"/k echo x", true, cmd::Mode::Stay, "echo x"},
      {"/K", true, cmd::Mode::Stay, ""},
      {"", true, cmd::Mode::Stay, ""},
      {"/q echo", false, cmd::Mode::Stay, ""},
      {"echo x", false, cmd::Mode::Stay, ""},
  };
  for (const Case& c : cases) {
    cmd::Parameters parameters;
    std::string error;
    ASSERT_EQ(cmd::ParseParameters(c.line, &parameters, &error), c.valid) << c.line;
    // A refused line must leave a message; its mode and command are not compared.
    if (!c.valid) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(parameters.mode, c.mode) << c.line;
    EXPECT_EQ(parameters.command, c.command) << c.line;
  }
}

}  // namespace

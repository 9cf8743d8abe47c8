// The script runner: the words of a line, the window commands, modal dialogs fed from the
// script, commands added by name, and errors.
#include "tests/pm/pm_test_support.h"

#include "apps/classwright/script/runner.h"

#include <sstream>
#include <string>

namespace pmtest {
namespace {

// Each line is split on its own, and the failing line is printed with the message. The raw-string
// case shows the escapes inside quotes: a backslash before a quote, a backslash or an n gives a
// quote, one backslash or a newline. An empty pair of quotes still counts as a word, while an
// empty line or a comment gives no words. A # inside quotes is plain text.
TEST(ScriptWordsTest, BlanksQuotesEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"click 103", {"click", "103"}},
      {"  type\t101   \"two words\"  ", {"type", "101", "two words"}},
      {R"(type 101 "say \"hi\"\\ \nnext")", {"type", "101", "say \"hi\"\\ \nnext"}},
      {"type 101 \"\"", {"type", "101", ""}},
      {"# a comment", {}},
      {"escape # the rest \"is\" ignored", {"escape"}},
      {"type 1 \"a # b\"", {"type", "1", "a # b"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(script::splitWords(c.line), c.words) << c.line;
  // The four refused forms are a quote left open, text directly after a closing quote, a quote
  // that starts inside a word, and an escape other than the known ones (backslash t).
  for (const char* bad : {"type 1 \"open", "type 1 \"a\"b", "type 1 a\"b\"", "type 1 \"\\t\""})
    EXPECT_THROW(script::splitWords(bad), script::ScriptError) << bad;
}

class ScriptTest : public PmTest {
protected:
  // Runs a script with the window commands and `modal`, which shows the form modally and
  // journals its result; gives the exit status.
  int run(const std::string& text) {
    // The table is built anew for each run and lives as long as the runner that uses it.
    script::CommandTable table;
    script::addWindowCommands(table);
    // WinDlgBox returns only when the dialog has ended, so the result line comes after the
    // dialog's "closed" line in the output.
    table.add("modal", [this](script::Runner& r, const script::Command&) {
      ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, kFormDialog, nullptr);
      r.driver().write("result " + std::to_string(result));
    });
    std::istringstream in(text);
    // Both streams are emptied because a test may call run many times and compares the whole text
    // of each run.
    out.str("");
    err.str("");
    script::Runner runner(in, out, err, table);
    int status = runner.run();
    // The fixture's driver goes back into the core before the local runner is destroyed, so that
    // later window calls do not go to the runner's driver.
    pm::Core::get().setDriver(&driver);
    return status;
  }
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ScriptTest, CommandsActOnTheActiveWindowAndShowPrintsState) {
  EXPECT_EQ(run("dialog PmTestResources 100\n"
                "type 101 \"a \\\"long\\\" name\"\n"
                "click 105\n"
                "show 101\n"
                "show 105\n"
                "show 120\n"),
            0);
  // Text is printed with its quotes escaped again, in the form the script itself reads. The click
  // on 105 shows up as checked=1, and -1 stands for no selected item.
  EXPECT_EQ(out.str(),
            "control 101 text=\"a \\\"long\\\" name\" checked=0 enabled=1 selected=-1 items=[]\n"
            "control 105 text=\"Private\" checked=1 enabled=1 selected=-1 items=[]\n"
            "control 120 text=\"\" checked=0 enabled=1 selected=-1 items=[]\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptTest, ModalDialogsTakeTheNextCommandsAndMessageBoxesTheAnswers) {
  // The first dialog takes the two lines after "modal", and the click on 111 ends it with that id
  // as the result. The second finds only a comment, so it gets an escape and returns 2, the cancel
  // id.
  EXPECT_EQ(run("modal\n"
                "type 101 \"x\"\n"
                "click 111\n"
                "modal\n"
                "# nothing more for the second one\n"),
            0);
  EXPECT_EQ(out.str(),
            "dialog 100 opened\ndialog 100 closed\nresult 111\n"
            "dialog 100 opened\ndialog 100 has no more input -> escape\ndialog 100 closed\n"
            "result 2\n");
}

TEST_F(ScriptTest, InputForAnotherWindowWaitsUntilTheModalOneEnds) {
  // Control 301 belongs to the modeless dialog 300, not to the modal dialog 100 on top of it. The
  // focus line is therefore held back: dialog 100 has no line of its own, gets an escape and
  // closes, and only then do "focus" and "show" run.
  EXPECT_EQ(run("dialog PmTestResources 300\n"
                "modal\n"
                "focus 301\n"
                "show 301\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "dialog 100 opened\ndialog 100 has no more input -> escape\ndialog 100 closed\n"
            "result 2\n"
            "control 301 text=\"\" checked=0 enabled=1 selected=-1 items=[]\n");
}

TEST_F(ScriptTest, ErrorsNameTheLineAndStopTheRun) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"answer yes\nbogus 1\nshow 1\n", "error: line 2: unknown command \"bogus\"\n"},
      {"dialog PmTestResources 100\nclick 4711\n", "error: line 2: no control 4711 in the active window\n"},
      {"dialog PmTestResources 100\nclick 131\n", "error: line 2: click 131: the window is disabled\n"},
      {"dialog PmTestResources 100\nselect 120 0\n", "error: line 2: select 120 0: no such item\n"},
      {"dialog PmTestResources 100\ntype 101\n", "error: line 2: usage: type ID \"TEXT\"\n"},
      {"type 101 \"open\n", "error: line 1: unclosed quote\n"},
      {"dialog NoSuchModule 1\n", "error: line 1: cannot load module \"NoSuchModule\"\n"},
      {"dialog PmTestResources 100\npage 1\n", "error: line 2: no notebook in the active window\n"},
      {"answer maybe\n", "error: line 1: unknown answer \"maybe\"\n"},
      {"focus x1\n", "error: line 1: not a number for a control id: \"x1\"\n"},
      {"dialog PmTestResources 300\npage 2\n", "error: line 2: page 2: no such item\n"},
      {"dialog PmTestResources 100\nclose\nshow 101\n",
       "error: line 3: no control 101 in the active window\n"},
      {"close\n", "error: line 1: no active window to close\n"},
  };
  // Several cases fail with a dialog still open, yet the last one expects no active window to
  // close. A run must therefore not see the windows of the run before it.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), 2) << c.script;
    EXPECT_EQ(err.str(), c.error) << c.script;
  }
}

TEST_F(ScriptTest, AnErrorInsideAModalDialogStillEndsIt) {
  // The bad word is read while dialog 100 is waiting for input. The dialog must still be ended
  // with an escape, or WinDlgBox would not return; "show 101" no longer runs, and the exit status
  // is 2.
  EXPECT_EQ(run("modal\nbogus\nshow 101\n"), 2);
  EXPECT_EQ(out.str(),
            "dialog 100 opened\ndialog 100 has no more input -> escape\ndialog 100 closed\n"
            "result 2\n");
  EXPECT_EQ(err.str(), "error: line 2: unknown command \"bogus\"\n");
}

}  // namespace
}  // namespace pmtest

// The program's windows need a display: without one it says so in one line.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

// Runs the program through env with the display variables removed and checks that it ends with a
// nonzero status and prints exactly one line that names the missing display and the way to run
// without one.
const char* const kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";

TEST(QtProgramTest, TheDialogCommandSaysInOneLineThatThereIsNoDisplay) {
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM,
                                     "dialog PmDialog 100 TestDlgProc --driver qt", kNoDisplay);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out,
            "classwright: no display to show the dialog on; use --driver null with a script\n");
}

// With no arguments the program goes for the desktop.
TEST(QtProgramTest, TheDesktopSaysInOneLineThatThereIsNoDisplay) {
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "", kNoDisplay);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "classwright: no display for the desktop; `classwright run FILE` runs a script "
                     "on the headless driver\n");
}

}  // namespace

// The program's dialog command on the Qt driver, where no display is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  *status = pclose(pipe);
  return output;
}

TEST(QtProgramTest, TheDialogCommandSaysInOneLineThatThereIsNoDisplay) {
  int status = 0;
  std::string out = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                            CLASSWRIGHT_PROGRAM + " dialog PmDialog 100 TestDlgProc --driver qt",
                        &status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, "classwright: no display to show the dialog on; use --driver null with a script\n");
}

TEST(QtProgramTest, TheDesktopSaysInOneLineThatThereIsNoDisplay) {
  int status = 0;
  std::string out = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                            CLASSWRIGHT_PROGRAM + " --drive C=/tmp",
                        &status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, "classwright: no display for the desktop; `classwright run FILE` runs a script "
                 "on the headless driver\n");
}

}  // namespace

// `classwright run` on a script against the dialog of a loadable test module: the journal it
// prints is what a person would have seen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs the program with arguments (built here from fixed paths only) on a fresh drive C:,
// stdout captured.
ProgramRun runProgram(const std::string& arguments) {
  char drive[] = "/tmp/pm-program-XXXXXX";
  if (::mkdtemp(drive) == nullptr) return {};
  std::string command = std::string("'") + CLASSWRIGHT_PROGRAM + "' --drive C=" + drive + " " +
                        arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(drive);
  return run;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProgramTest, RunPrintsTheJournalOfAScriptOnAModuleDialog) {
  std::string scripts = PM_TEST_SCRIPTS;
  ProgramRun run = runProgram("run '" + scripts + "/pmdialog.script'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, readFile(scripts + "/pmdialog.journal"));
}

TEST(ProgramTest, AnErrorStopsTheRunWithStatusTwo) {
  std::string scripts = PM_TEST_SCRIPTS;
  ProgramRun run = runProgram("run '" + scripts + "/error.script'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out,
            "message \"Entry error.\" \"You must first enter a name.\" -> OK\nbeep 200 200\n"
            "error: line 4: no control 4711 in the active window\n");
  EXPECT_EQ(runProgram("run '" + scripts + "/missing.script'").status, 2);
}

}  // namespace

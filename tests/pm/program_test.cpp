// `classwright run` on a script against the dialog of a loadable test module: the journal it
// prints is what a person would have seen.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadHostFile;
using testsupport::RunProgram;

TEST(ProgramTest, RunPrintsTheJournalOfAScriptOnAModuleDialog) {
  std::string scripts = PM_TEST_SCRIPTS;
  auto run = RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/pmdialog.script'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ReadHostFile(scripts + "/pmdialog.journal"));
}

TEST(ProgramTest, AnErrorStopsTheRunWithStatusTwo) {
  std::string scripts = PM_TEST_SCRIPTS;
  auto run = RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/error.script'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out,
            "message \"Entry error.\" \"You must first enter a name.\" -> OK\nbeep 200 200\n"
            "error: line 4: no control 4711 in the active window\n");
  EXPECT_EQ(RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/missing.script'").status, 2);
}

}  // namespace

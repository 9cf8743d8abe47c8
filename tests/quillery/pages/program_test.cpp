// `classwright run` on a class notebook, as a person runs it from a shell: the journal it
// prints is what the person would have seen.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

TEST(NotebookProgram, ScriptFillsInReopensAndCompilesANotebook) {
  std::string scripts = QUILLERY_TEST_SCRIPTS;
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/notebook.script'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testsupport::ReadHostFile(scripts + "/notebook.journal"));
}

}  // namespace

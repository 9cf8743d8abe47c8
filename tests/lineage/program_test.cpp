// `classwright run` on the desktop's class tree, as a person runs it from a shell: the journal
// it prints is what the person would have seen.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

TEST(ClassTreeProgram, ScriptOpensTheTreeListsItAndFilesANotebookUnderWPFolder) {
  std::string scripts = LINEAGE_TEST_SCRIPTS;
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/classtree.script'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testsupport::ReadHostFile(scripts + "/classtree.journal"));
}

}  // namespace

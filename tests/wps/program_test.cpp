// `classwright run` with object commands, as a person runs it from a shell: a folder is made,
// its menu listed, copied, and the copy deleted after the shell's confirmation.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectProgram, ScriptMakesCopiesAndDeletesAFolderWithTheConfirmation) {
  std::string scripts = WPS_TEST_SCRIPTS;
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/folder.script'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testsupport::ReadHostFile(scripts + "/folder.journal"));
}

}  // namespace

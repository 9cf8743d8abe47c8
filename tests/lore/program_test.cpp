// `classwright run` on a class folder, as a person runs it from a shell: the journal it prints
// is what the person would have seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/lore/help_stub.h"
#include "tests/support/program_run.h"

namespace {

TEST(LorebookProgram, ScriptOpensAFolderShowsItsMenuAndDropsANotebookInIt) {
  char pattern[] = "/tmp/lore-data-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::filesystem::path data = pattern;
  ASSERT_TRUE(loretest::WriteStubHelpLibrary(data));
  std::string scripts = LORE_TEST_SCRIPTS;
  auto run = testsupport::RunProgram(CLASSWRIGHT_PROGRAM, "run '" + scripts + "/lorebook.script'",
                                     "env CLASSWRIGHT_DATA='" + data.string() + "' ");
  std::filesystem::remove_all(data);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testsupport::ReadHostFile(scripts + "/lorebook.journal"));
}

}  // namespace

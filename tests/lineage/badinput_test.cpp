// A class tree that cannot be built whole: the class Lorebook is missing, or a folder cannot
// be made half way. Each says so once and keeps what was made.
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tests/lineage/tree_fixture.h"
#include "tests/support/host_files.h"

namespace {

namespace fs = std::filesystem;

// `classwright run` on a drive C: laid out beforehand, in a process of its own (whose class
// manager has never met the class Lorebook); what it prints.
std::string RunOnDrive(const fs::path& drive, const std::string& script) {
  fs::path file = drive.parent_path() / "run.script";
  if (!testsupport::WriteHostFile(file, script)) return "cannot write the script";
  std::string command = std::string("'") + CLASSWRIGHT_PROGRAM + "' --drive C=" + drive.string() +
                        " run '" + file.string() + "' 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "(failed)\n";
  }
  return out;
}

TEST(MissingLorebook, IsReportedOnceAndTheTreeStaysEmpty) {
  char pattern[] = "/tmp/lineage-nolore-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  fs::path base = pattern;
  fs::create_directories(base / "c" / "OS2");
  // A class list without the class folders' library.
  ASSERT_TRUE(testsupport::WriteHostFile(base / "c" / "OS2" / "CLASSES.LST",
                                         "ClassNotebook Quillery\r\nClassTree Lineage\r\n"));
  std::string out = RunOnDrive(base / "c",
                               "tree \"C:\\\\DESKTOP\\\\Class Tree\"\n"
                               "ls \"C:\\\\DESKTOP\\\\Class Tree\"\n");
  fs::remove_all(base);
  EXPECT_EQ(out,
            "pointer wait\n"
            "pointer arrow\n"
            "message \"Class tree error.\" \"The class \\\"Lorebook\\\" could not be found, so "
            "the class tree cannot be built. Its class library Lore must be installed and named "
            "in the class list.\" -> OK\n"
            // The tree view shows the class tree itself, with nothing below it.
            "\"Class Tree\"\n");
}

// A class tree that lies so deep that its folders three levels down still have room for
// their records and the fourth level has none: the build stops at the first folder of the
// fourth level, WPClock, the 8th of the table.
class DeepTree : public TreeTest {
 protected:
  static constexpr std::size_t kRecordName = 1 + std::char_traits<char>::length("FOLDER.REC");
  // The longest folder path of the third level, below the class tree.
  static constexpr std::size_t kThirdLevel =
      std::char_traits<char>::length("\\SOMObject\\WPObject\\WPFileSystem");
  static constexpr std::size_t kTreePath = CCHMAXPATH - 1 - kRecordName - kThirdLevel;

  WPFolder* MakeDeepTree() {
    std::size_t outer = kTreePath - std::char_traits<char>::length("C:\\DESKTOP\\") -
                        std::char_traits<char>::length("\\Class Tree");
    WPFolder* holder = NewFolder(std::string(outer, 'D').c_str(), Shell().desktop());
    WPFolder* tree = NewTree(nullptr, holder);
    if (tree != nullptr) {
      EXPECT_EQ(tree->realPath().size(), kTreePath);
    }
    return tree;
  }
};

TEST_F(DeepTree, FolderThatCannotBeMadeStopsTheBuildOnceAndTheRestStays) {
  WPFolder* tree = MakeDeepTree();
  ASSERT_NE(tree, nullptr);
  Journal();
  ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
  std::vector<std::string> messages = Journal("message");
  ASSERT_EQ(messages.size(), 2u);
  // The shell says why, the class tree what it means.
  EXPECT_NE(messages[0].find("lies too deep for a record"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1],
            "message \"Class tree error.\" \"The class folder \\\"WPClock\\\" could not be "
            "created; the class tree holds only the folders made before it. Delete the class "
            "tree and create a new one to build the whole tree.\" -> OK");
  // The first seven of the table, in their holders.
  std::vector<std::string> made = Inside(tree);
  std::sort(made.begin(), made.end());
  std::vector<std::string> expected;
  for (int i = 0; i < 7; ++i)
    expected.push_back(std::string(kExpectedTree[i].title) + " Lorebook in " +
                       (kExpectedTree[i].holder ? kExpectedTree[i].holder : "-"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(made, expected);

  // Never filled again: the next opening adds nothing and says nothing.
  pm::input::close(OpenView(tree, OPEN_TREE));
  ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_EQ(Inside(tree).size(), 7u);
}

}  // namespace

// A class tree whose build is killed: a forked child builds it and is killed at seeded random
// points; a start afterwards finds no tree or the whole tree, and an empty one is built whole
// when it opens.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/wps/record.h"
#include "tests/lineage/tree_fixture.h"

namespace {

constexpr int kKills = 6;

// The folders of the table as Inside() gives them, sorted.
std::vector<std::string> WholeTree() {
  std::vector<std::string> lines;
  for (const ExpectedFolder& f : kExpectedTree)
    lines.push_back(std::string(f.title) + " Lorebook in " + (f.holder ? f.holder : "-"));
  std::sort(lines.begin(), lines.end());
  return lines;
}

class TreeKillTest : public TreeTest {
 protected:
  // Forks a child that opens the tree's tree view (which builds the tree) and ends; kills it
  // after `delay` when one is given. Returns when the child is gone.
  void BuildInChild(const std::string& title, std::optional<std::chrono::microseconds> delay) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WPFolder* tree = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\" + title));
      HWND frame = tree != nullptr ? tree->wpOpen(NULLHANDLE, OPEN_TREE, 0) : NULLHANDLE;
      ::_exit(frame != NULLHANDLE && tree->wpQueryContent(nullptr, QC_FIRST) != nullptr ? 0 : 1);
    }
    if (delay) {
      std::this_thread::sleep_for(*delay);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (!delay) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  std::vector<std::string> Sorted(WPFolder* tree) {
    std::vector<std::string> lines = Inside(tree);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(TreeKillTest, AKilledBuildLeavesNoTreeOrTheWholeTree) {
  unsigned seed = std::random_device{}();
  if (const char* given = std::getenv("LINEAGE_TREE_KILL_SEED"))
    seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  SCOPED_TRACE("LINEAGE_TREE_KILL_SEED=" + std::to_string(seed));

  // An uninterrupted build: how long it takes, over which the kills are spread.
  ASSERT_NE(NewTree("Timed"), nullptr);
  ASSERT_TRUE(Shell().flushRecords());
  auto begin = std::chrono::steady_clock::now();
  BuildInChild("Timed", std::nullopt);
  auto run = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - begin);
  Restart();
  ASSERT_EQ(Sorted(dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Timed"))), WholeTree());

  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> delays(0, run.count());
  for (int kill = 0; kill < kKills; ++kill) {
    std::string title = "Tree " + std::to_string(kill);
    auto delay = std::chrono::microseconds(delays(random));
    SCOPED_TRACE(title + " killed after " + std::to_string(delay.count()) + " microseconds");
    ASSERT_NE(NewTree(title.c_str()), nullptr);
    ASSERT_TRUE(Shell().flushRecords());
    BuildInChild(title, delay);
    Restart();
    auto* tree = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\" + title));
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> found = Sorted(tree);
    if (!found.empty()) {
      EXPECT_EQ(found, WholeTree());
      continue;
    }
    // Nothing of it shows, nothing of it is left on the disk, and it builds whole now.
    for (const auto& entry : std::filesystem::directory_iterator(Host("C:\\DESKTOP\\" + title)))
      EXPECT_TRUE(WpsIsRecordFileName(entry.path().filename().string())) << entry.path();
    ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
    EXPECT_EQ(Sorted(tree), WholeTree());
  }
}

}  // namespace

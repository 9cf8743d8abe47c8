// The first opening of an empty class tree's tree view, which builds the tree of 40 class
// folders (each a Lorebook folder made through the shell, with its record written, the whole
// tree on the disk when the build ends), against making the same 40 nested directories with
// plain mkdir calls and one fsync of the directory that holds them, measured in the same run;
// the reporter prints how many times slower the tree is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_shell.h"
#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "tests/lineage/expected_tree.h"

namespace {

namespace fs = std::filesystem;

// The 40 folders of a class tree as paths below it, every holder before what it holds.
const std::vector<std::string>& TreePaths() {
  static const std::vector<std::string> paths = [] {
    std::map<std::string, std::string> at;
    std::vector<std::string> out;
    for (const ExpectedFolder& folder : kExpectedTree) {
      std::string path = (folder.holder == nullptr ? std::string() : at[folder.holder] + "/") +
                         folder.title;
      at[folder.title] = path;
      out.push_back(path);
    }
    return out;
  }();
  return paths;
}

// A shell on a fresh drive C: with the default class list (the class tree and class folder
// libraries loaded by name), and a host directory beside the drive for the plain baseline.
// Nothing is deleted before the end of the program: the file system makes a new directory
// more slowly while it holds many just deleted, which would weigh on whichever side ran after
// more deletes.
class TreeBench {
 public:
  TreeBench() {
    if (!scratch_.ready()) std::abort();
    fs::create_directories(scratch_.base() / "plain");
    treeClass_ = benchsupport::ScratchShell::Class("ClassTree");
    if (treeClass_ == nullptr) std::abort();
  }

  WpsShell& shell() { return scratch_.shell(); }
  // A new, empty class tree on the desktop, its record on the disk.
  WPFolder* newTree() {
    auto* tree = dynamic_cast<WPFolder*>(
        treeClass_->wpclsNew(nullptr, nullptr, shell().desktop(), FALSE));
    return tree != nullptr && shell().flushRecords() ? tree : nullptr;
  }
  // A new, empty host directory for one round of the baseline.
  fs::path newPlainRoot() {
    fs::path root = scratch_.base() / "plain" / std::to_string(plainRounds_++);
    fs::create_directories(root);
    return root;
  }

 private:
  benchsupport::ScratchShell scratch_{"/tmp/lineage-tree-bench-XXXXXX", "c"};
  M_WPObject* treeClass_ = nullptr;
  int plainRounds_ = 0;
};

TreeBench& TheBench() {
  static TreeBench bench;
  return bench;
}

void BM_BuildClassTree(benchmark::State& state) {
  TreeBench& bench = TheBench();
  for (auto _ : state) {
    state.PauseTiming();
    WPFolder* tree = bench.newTree();
    if (tree == nullptr) {
      state.SkipWithError("no class tree");
      break;
    }
    state.ResumeTiming();
    // The person's input: the tree view opens, the tree is built, its records are written.
    HWND frame = tree->wpOpen(NULLHANDLE, OPEN_TREE, 0);
    pm::Core::get().dispatchPosted();
    if (frame == NULLHANDLE || !bench.shell().flushRecords())
      state.SkipWithError("the tree was not built");
    state.PauseTiming();
    if (tree->wpQueryContent(nullptr, QC_FIRST) == nullptr) state.SkipWithError("an empty tree");
    // The view closes and the tree goes out of memory; it stays on the disk.
    pm::input::close(frame);
    pm::Core::get().dispatchPosted();
    bench.shell().makeDormant(tree, true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildClassTree)->Unit(benchmark::kMicrosecond);

void BM_PlainMkdirsAndFsync(benchmark::State& state) {
  TreeBench& bench = TheBench();
  for (auto _ : state) {
    state.PauseTiming();
    fs::path root = bench.newPlainRoot();
    state.ResumeTiming();
    for (const std::string& path : TreePaths())
      if (::mkdir((root / path).c_str(), 0777) != 0) state.SkipWithError("mkdir failed");
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("fsync failed");
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(BM_PlainMkdirsAndFsync)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_BuildClassTree", "BM_PlainMkdirsAndFsync", "at most 10 wanted",
                      "class tree of 40 folders / 40 plain mkdirs and one fsync");
  benchmark::Shutdown();
  return 0;
}

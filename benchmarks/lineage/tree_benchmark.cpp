// The first opening of an empty class tree's tree view, which builds the tree of 40 class
// folders (each a Lorebook folder made through the shell, with its record written), against
// making the same 40 nested directories with plain mkdir calls, measured in the same run; the
// reporter prints how many times slower the tree is.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/shell.h"

namespace {

namespace fs = std::filesystem;

// The 40 folders of a class tree as paths below it, every holder before what it holds.
const std::vector<std::string>& TreePaths() {
  static const std::vector<std::string> paths = [] {
    const std::pair<const char*, const char*> tree[] = {
        {"SOMObject", ""},           {"SOMClass", "SOMObject"},
        {"SOMClassMgr", "SOMObject"}, {"WPObject", "SOMObject"},
        {"WPAbstract", "WPObject"},   {"WPFileSystem", "WPObject"},
        {"WPTransient", "WPObject"},  {"WPClock", "WPAbstract"},
        {"WPCountry", "WPAbstract"},  {"WPDisk", "WPAbstract"},
        {"WPKeyboard", "WPAbstract"}, {"WPMouse", "WPAbstract"},
        {"WPPalette", "WPAbstract"},  {"WPColorPalette", "WPPalette"},
        {"WPFontPalette", "WPPalette"}, {"WPSchemePalette", "WPPalette"},
        {"WPPrinter", "WPAbstract"},  {"WPProgram", "WPAbstract"},
        {"WPShadow", "WPAbstract"},   {"WPShredder", "WPAbstract"},
        {"WPSound", "WPAbstract"},    {"WPSpecialNeeds", "WPAbstract"},
        {"WPSpool", "WPAbstract"},    {"WPSystem", "WPAbstract"},
        {"WPDataFile", "WPFileSystem"}, {"WPBitmap", "WPDataFile"},
        {"WPIcon", "WPDataFile"},     {"WPPointer", "WPDataFile"},
        {"WPFolder", "WPFileSystem"}, {"WPDesktop", "WPFolder"},
        {"WPDrives", "WPFolder"},     {"WPStartup", "WPFolder"},
        {"WPTemplates", "WPFolder"},  {"WPRootFolder", "WPFolder"},
        {"WPProgramFile", "WPFileSystem"}, {"WPCommandFile", "WPProgramFile"},
        {"JO", "WPTransient"},        {"PORT", "WPTransient"},
        {"PDR", "WPTransient"},       {"QDR", "WPTransient"},
    };
    std::map<std::string, std::string> at;
    std::vector<std::string> out;
    for (const auto& [title, holder] : tree) {
      std::string path = (*holder == '\0' ? std::string() : at[holder] + "/") + title;
      at[title] = path;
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
    pm::Core::get().reset();
    pm::Core::get().setDriver(&driver_);
    DosResetState();
    char pattern[] = "/tmp/lineage-tree-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    base_ = pattern;
    fs::create_directories(base_ / "c");
    fs::create_directories(base_ / "plain");
    if (DosMapDrive('C', (base_ / "c").string()) != NO_ERROR) std::abort();
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
    if (!shell_->startup()) std::abort();
    treeClass_ = dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString("ClassTree"), 0, 0));
    if (treeClass_ == nullptr) std::abort();
  }
  ~TreeBench() {
    shell_.reset();
    pm::Core::get().setDriver(nullptr);
    pm::Core::get().reset();
    SOMClassMgrObject->somClearClassModules();
    DosResetState();
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  WpsShell& shell() { return *shell_; }
  // A new, empty class tree on the desktop, its record on the disk.
  WPFolder* newTree() {
    auto* tree = dynamic_cast<WPFolder*>(
        treeClass_->wpclsNew(nullptr, nullptr, shell_->desktop(), FALSE));
    return tree != nullptr && shell_->flushRecords() ? tree : nullptr;
  }
  // A new, empty host directory for one round of the baseline.
  fs::path newPlainRoot() {
    fs::path root = base_ / "plain" / std::to_string(plainRounds_++);
    fs::create_directories(root);
    return root;
  }

 private:
  pm::NullDriver driver_{nullptr, false};
  fs::path base_;
  std::unique_ptr<WpsShell> shell_;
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

void BM_PlainMkdirs(benchmark::State& state) {
  TreeBench& bench = TheBench();
  for (auto _ : state) {
    state.PauseTiming();
    fs::path root = bench.newPlainRoot();
    state.ResumeTiming();
    for (const std::string& path : TreePaths())
      if (::mkdir((root / path).c_str(), 0777) != 0) state.SkipWithError("mkdir failed");
  }
}
BENCHMARK(BM_PlainMkdirs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_BuildClassTree", "BM_PlainMkdirs", "at most 10 wanted",
                      "class tree of 40 folders / 40 plain mkdirs");
  benchmark::Shutdown();
  return 0;
}

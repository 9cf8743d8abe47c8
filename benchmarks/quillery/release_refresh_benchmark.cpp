// The Release Order page's refresh (WM_ACTIVATE with TRUE: both source lists emptied and
// filled again with the methods and variables that are not in the release order) with full
// tables, 10,240 methods, 10,240 variables and 20,480 release order entries, against one plain
// pass over the same declarations that builds their derived names into a
// std::vector<std::string>, measured in the same run. Half of the release order names every
// other method and variable, half names ones that are gone, so the lists show 10,240 items.
// The same pair at an eighth of the size shows that the refresh grows as the tables do: with a
// scan of the release order per item the ratio at full size would be eight times the other.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "benchmarks/support/scratch_shell.h"
#include "platform/pm/input.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"
#include "quillery/object/notebookdata.h"
#include "tests/support/host_files.h"

namespace {

constexpr int kFull = 10240;      // methods, and variables; twice as many entries
constexpr int kEighth = kFull / 8;
constexpr ULONG kReleaseOrderPage = 7;  // zero-based, as the notebook counts its pages
constexpr USHORT kMethodList = 304;
constexpr USHORT kDataList = 305;

// The declarations of a notebook with n methods and n variables, and its release order.
struct Tables {
  explicit Tables(int n) {
    for (int i = 0; i < n; ++i) {
      methods.push_back("void queryMethodNumber" + std::to_string(i));
      variables.push_back("ULONG *variableNumber" + std::to_string(i));
    }
    for (int i = 0; i < n; i += 2) {
      order.push_back("(Method) queryMethodNumber" + std::to_string(i));
      order.push_back("(Data) variableNumber" + std::to_string(i));
      order.push_back("(Method) removedMethod" + std::to_string(i));
      order.push_back("(Data) removedVariable" + std::to_string(i));
    }
  }
  std::vector<std::string> methods, variables, order;
};

const Tables& TablesOf(int n) {
  static const Tables full(kFull), eighth(kEighth);
  return n == kFull ? full : eighth;
}

// A page file of names only, one a line and the empty line; flags and texts are left out.
std::string NamesFile(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) bytes += name + "\r\n";
  return bytes + "\r\n";
}

HWND FindNotebook(HWND root) {
  pm::Core& core = pm::Core::get();
  std::vector<HWND> queue{root};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    pm::Window* w = core.window(queue[i]);
    if (w == nullptr) continue;
    if (w->kind == pm::WindowKind::Notebook) return queue[i];
    queue.insert(queue.end(), w->children.begin(), w->children.end());
  }
  return NULLHANDLE;
}

// A shell on a fresh drive with one class notebook per size, each with its tables in its page
// files and its settings notebook open on the Release Order page.
class ReleaseBench {
 public:
  ReleaseBench() {
    if (!scratch_.ready()) return;
    fullPage_ = OpenPage("Full", TablesOf(kFull));
    eighthPage_ = OpenPage("Eighth", TablesOf(kEighth));
  }

  HWND page(int n) const { return n == kFull ? fullPage_ : eighthPage_; }

 private:
  // The page of a new notebook in a folder of its own; null when anything fails or the lists
  // do not show the methods and variables that the release order leaves out.
  HWND OpenPage(const char* title, const Tables& tables) {
    M_WPObject* folderClass = benchsupport::ScratchShell::Class("WPFolder");
    M_WPObject* notebookClass = benchsupport::ScratchShell::Class("ClassNotebook");
    if (folderClass == nullptr || notebookClass == nullptr) return NULLHANDLE;
    std::string folderTitle = std::string("SOMObject") + title;
    auto* folder = dynamic_cast<WPFolder*>(
        folderClass->wpclsNew(folderTitle.data(), nullptr, scratch_.shell().desktop(), FALSE));
    if (folder == nullptr) return NULLHANDLE;
    WPObject* notebook = notebookClass->wpclsNew(const_cast<PSZ>(title), nullptr, folder, FALSE);
    ClassNotebookData* data = Data(notebook);
    if (data == nullptr) return NULLHANDLE;
    if (!WritePage(*data, 19, NamesFile(tables.methods)) ||
        !WritePage(*data, 18, NamesFile(tables.variables)) ||
        !WritePage(*data, 8, NamesFile(tables.order)))
      return NULLHANDLE;
    HWND frame = notebook->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0);
    HWND book = FindNotebook(frame);
    if (book == NULLHANDLE ||
        pm::input::turnPage(book, kReleaseOrderPage) != pm::input::Result::Done)
      return NULLHANDLE;
    auto* state = pm::Core::get().window(book)->stateAs<pm::NotebookState>();
    pm::NotebookPage* current = state->find(state->current);
    HWND page = current != nullptr ? current->window : NULLHANDLE;
    LONG shown = static_cast<LONG>(tables.methods.size() / 2);
    if (Count(page, kMethodList) != shown || Count(page, kDataList) != shown) return NULLHANDLE;
    return page;
  }

  static LONG Count(HWND page, USHORT id) {
    return LONGFROMMR(WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  }

  static ClassNotebookData* Data(WPObject* notebook) {
    HMODULE module = NULLHANDLE;
    PVOID classData = nullptr;
    if (notebook == nullptr || DosQueryModuleHandle("Quillery", &module) != NO_ERROR ||
        DosQueryProcAddr(module, 1, nullptr, &classData) != NO_ERROR)
      return nullptr;
    auto* cClassData = static_cast<ClassNotebookCClassDataStructure*>(classData);
    return static_cast<ClassNotebookData*>(
        somDataResolve(notebook, cClassData->instanceDataToken));
  }

  // A page file of the notebook, written on the host.
  static bool WritePage(const ClassNotebookData& data, int page, const std::string& bytes) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.NBK", page);
    std::string directory(DataText(data.notebookDirectory));
    std::string path = directory + (directory.size() == 3 ? "" : "\\") +
                       std::string(DataText(data.notebookId)) + name;
    DosResolvedPath resolved;
    if (DosResolvePath(path.c_str(), &resolved, DosFinalLink::Keep) != NO_ERROR) return false;
    return testsupport::WriteHostFile(resolved.hostPath, bytes);
  }

  benchsupport::ScratchShell scratch_{"/tmp/quillery-release-bench-XXXXXX"};
  HWND fullPage_ = NULLHANDLE;
  HWND eighthPage_ = NULLHANDLE;
};

ReleaseBench* bench = nullptr;

void ReleaseRefresh(benchmark::State& state, int n) {
  HWND page = bench->page(n);
  for (auto _ : state)
    benchmark::DoNotOptimize(WinSendMsg(page, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(page)));
}

// The derived name of each declaration (the text after its first blank, less one leading
// asterisk) built into a vector of strings.
void PlainPass(benchmark::State& state, int n) {
  const Tables& tables = TablesOf(n);
  std::vector<std::string> items;
  for (auto _ : state) {
    items.clear();
    for (const auto* declarations : {&tables.methods, &tables.variables}) {
      for (const std::string& declaration : *declarations) {
        const char* name = std::strchr(declaration.c_str(), ' ') + 1;
        items.emplace_back(*name == '*' ? name + 1 : name);
      }
    }
    benchmark::DoNotOptimize(items.data());
  }
}

std::string Name(const char* what, int n) { return std::string(what) + "/" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
  for (int n : {kEighth, kFull}) {
    benchmark::RegisterBenchmark(Name("ReleaseRefresh", n).c_str(), ReleaseRefresh, n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Name("PlainPass", n).c_str(), PlainPass, n)
        ->Unit(benchmark::kMillisecond);
  }
  benchsupport::InterleavedRuns runs(argc, argv);
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  ReleaseBench shared;
  if (shared.page(kFull) == NULLHANDLE || shared.page(kEighth) == NULLHANDLE) {
    std::fprintf(stderr, "the Release Order pages could not be opened on their tables\n");
    return 1;
  }
  bench = &shared;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int n : {kFull, kEighth})
    reporter.printRatio(Name("ReleaseRefresh", n), Name("PlainPass", n), "goal: within 5",
                        "release order refresh / plain pass building the derived names of " +
                            std::to_string(2 * n) + " declarations");
  benchmark::Shutdown();
  return 0;
}

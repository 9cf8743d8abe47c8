// One libFuzzer target per loader (QUILLERY_FUZZ_LOADER names it): each input becomes the
// file that the loader reads, the loader fills a fresh record from it and the record is
// released. The sanitizers catch a crash or a read out of bounds; memory that the release
// does not give back to the notebook ends the run too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/quillery/loaders.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook* scratch = nullptr;
const PageLoader* loader = nullptr;
std::string target;
std::size_t baseline = 0;

void Finish() {
  delete scratch;
  scratch = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new ScratchNotebook;
  if (!scratch->ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    std::abort();
  }
  std::atexit(Finish);
  for (const PageLoader& candidate : AllLoaders())
    if (candidate.name == QUILLERY_FUZZ_LOADER) loader = &candidate;
  if (!loader) {
    std::fprintf(stderr, "no loader %s\n", QUILLERY_FUZZ_LOADER);
    std::abort();
  }
  TestNotebook* notebook = scratch->notebook();
  SetDataText(notebook->data.ancestorChain[0], "FUZZ.MTH");
  SetDataText(notebook->data.parentClassName, "WPFolder");
  if (loader->page)
    target = scratch->pageHost(loader->page);
  else
    target = scratch->hostD() + (loader->name == "getmeths" ? "/FUZZ.MTH" : "/INCLUDE.WPS");
  baseline = notebook->memory().blocksHeld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::WriteHostFile(target, std::string(reinterpret_cast<const char*>(data), size));
  loader->loadAndRelease(scratch->notebook());
  if (scratch->notebook()->memory().blocksHeld() != baseline) {
    std::fprintf(stderr, "%s kept memory of the notebook\n", loader->name.c_str());
    std::abort();
  }
  return 0;
}

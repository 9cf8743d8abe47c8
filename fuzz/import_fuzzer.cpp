// The libFuzzer targets of the readers of class definition files, one per reader
// (QUILLERY_FUZZ_READER: ParseOidl, ParseIdl): each input is read by the reader, and an input that
// is not refused becomes the page records of a scratch notebook, which are released again. The
// sanitizers catch a crash or a read out of bounds. A refused input must say why; every problem
// must be one line, on a line of the input (or of the file as a whole); memory that the release
// does not give back ends the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quillery/import/idlparser.h"
#include "quillery/import/importrecords.h"
#include "quillery/import/oidlparser.h"
#include "tests/quillery/scratch_notebook.h"

namespace {

ScratchNotebook* scratch = nullptr;
std::size_t baseline = 0;

void Finish() {
  delete scratch;
  scratch = nullptr;
}

[[noreturn]] void Fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new ScratchNotebook;
  if (!scratch->ready()) {
    std::fprintf(stderr, "the scratch notebook could not be set up\n");
    std::abort();
  }
  std::atexit(Finish);
  baseline = scratch->notebook()->memory().blocksHeld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ClassDefinition definition;
  ImportProblems problems;
  QUILLERY_FUZZ_READER(text, &definition, &problems);

  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  bool errors = false;
  for (const ImportProblem& problem : problems.all()) {
    std::string line = ProblemLine("f.csc", problem);
    if (problem.line < 0 || problem.line > lines) Fault("a problem off the input's lines", line);
    if (problem.text.empty() || line.find('\n') != std::string::npos)
      Fault("a problem that is not one clear line", line);
    errors = errors || !problem.warning;
  }
  if (errors != problems.refused()) Fault("a refusal without its reason", "");
  if (problems.refused()) return 0;

  TestNotebook* notebook = scratch->notebook();
  NotebookMemory memory(notebook);
  RecordSlots records{};
  if (!BuildRecords(memory, definition, &records)) Fault("no memory for the records", "");
  ReleaseRecords(memory, &records);
  std::size_t held = notebook->memory().blocksHeld();
  if (held != baseline) Fault("the records kept memory of the notebook", std::to_string(held));
  return 0;
}

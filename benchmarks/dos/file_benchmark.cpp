// Loads and writes a new-methods page file of the largest size (10,240 method texts of 4,095
// characters) through DosFile in text mode, and the same lines through host stdio, and prints
// how many times slower the DOS file is than the host baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/dos.h"

namespace {

// One pass writes 10,240 lines of 4,095 characters and a newline, which is 41,943,040 bytes in the
// host file.
constexpr int kLines = 10240;
constexpr int kLineLength = 4095;
// Must exceed 4,097, the line with its newline and terminator, so that one gets call takes one
// whole line and the count is of lines.
constexpr int kBufferSize = 10240;

// A temporary host directory mapped as drive C:. Setup failures abort, since no timing would mean
// anything without the drive.
struct Drive {
  Drive() {
    char pattern[] = "/tmp/dos-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    root = pattern;
    DosResetState();
    if (DosMapDrive('C', root) != NO_ERROR) std::abort();
    line.assign(kLineLength, 'm');
    // Puts a blank at 0, 64, 128 and so on up to 4032, 64 in all, so the line is not one unbroken
    // word.
    for (int i = 0; i < kLineLength; i += 64) line[static_cast<std::size_t>(i)] = ' ';
  }
  ~Drive() { std::filesystem::remove_all(root); }
  std::string root;
  std::string line;
};

// Built on first use and shared by the four benchmarks, so files that the writers leave are there
// for the readers. The directory is removed at program exit.
Drive& TheDrive() {
  static Drive drive;
  return drive;
}

void WriteHost(benchmark::State& state) {
  Drive& drive = TheDrive();
  std::string path = drive.root + "/HOST.NBK";
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "w");
    for (int i = 0; i < kLines; ++i) std::fprintf(file, "%s\n", drive.line.c_str());
    // Closing is part of the timed work, because buffered text may reach the file only then and a
    // write error may show only here.
    if (std::fclose(file) != 0) state.SkipWithError("host write failed");
  }
}

void WriteDos(benchmark::State& state) {
  Drive& drive = TheDrive();
  for (auto _ : state) {
    DosFile file;
    if (file.open("C:\\04718P19.NBK", DosAccess::Write, DosMode::Text) != NO_ERROR)
      state.SkipWithError("open failed");
    for (int i = 0; i < kLines; ++i) file.printf("%s\n", drive.line.c_str());
    if (file.close() != NO_ERROR) state.SkipWithError("DOS write failed");
  }
}

void ReadHost(benchmark::State& state) {
  std::string path = TheDrive().root + "/HOST.NBK";
  static char buffer[kBufferSize];
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "r");
    long count = 0;
    while (std::fgets(buffer, kBufferSize, file)) ++count;
    std::fclose(file);
    // Uses the count, so that the compiler cannot drop it as unused.
    benchmark::DoNotOptimize(count);
  }
}

void ReadDos(benchmark::State& state) {
  static char buffer[kBufferSize];
  for (auto _ : state) {
    DosFile file;
    if (file.open("C:\\04718P19.NBK", DosAccess::Read, DosMode::Text) != NO_ERROR)
      state.SkipWithError("open failed");
    long count = 0;
    while (file.gets(buffer, kBufferSize)) ++count;
    benchmark::DoNotOptimize(count);
  }
}

// The order matters: the readers open the files that the writers have left, so each writer is
// registered before its reader.
BENCHMARK(WriteHost)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDos)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHost)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These strings must match the registered function names, and the ratios can be printed only
  // after the run has filled the reporter.
  reporter.printRatio("WriteDos", "WriteHost");
  reporter.printRatio("ReadDos", "ReadHost");
  benchmark::Shutdown();
  return 0;
}

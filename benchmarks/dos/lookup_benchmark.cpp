// Case-insensitive look-up in directories of 100, 1,000 and 10,000 entries: the time to
// resolve a missing name (as for a record file that is not there) and a name spelled in
// another case, against a plain lstat of a missing host path measured in the same run; and the
// time to create a new file and look up the next missing name (as the shell does when it fills
// a folder), against the same host calls. The time per operation should not grow with the
// directory: at 10,000 entries at most 2 times that at 100.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/support/ratio_reporter.h"
#include "platform/dos/dos.h"
#include "platform/dos/nameindex.h"

namespace {

constexpr int kSizes[] = {100, 1000, 10000};

std::string EntryName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Entry%05d.Dat", i);
  return name;
}

void MakeEntries(const std::string& directory, int count) {
  std::filesystem::create_directory(directory);
  for (int i = 0; i < count; ++i) {
    int fd = ::open((directory + "/" + EntryName(i)).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) std::abort();
    ::close(fd);
  }
}

// Drive C: with a directory D<N> of N files for each size, settled (their times lie in the
// past, as for a folder that nobody is changing), a directory W<N> of N files for each size
// that the creating benchmark changes, and P<N> for its plain baseline.
struct Drive {
  Drive() {
    char pattern[] = "/tmp/dos-lookup-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    root = pattern;
    DosResetState();
    if (DosMapDrive('C', root) != NO_ERROR) std::abort();
    for (int size : kSizes) {
      std::string directory = root + "/D" + std::to_string(size);
      MakeEntries(directory, size);
      struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
      if (::utimensat(AT_FDCWD, directory.c_str(), times, 0) != 0) std::abort();
      MakeEntries(root + "/W" + std::to_string(size), size);
      MakeEntries(root + "/P" + std::to_string(size), size);
    }
  }
  ~Drive() { std::filesystem::remove_all(root); }
  std::string root;
};

Drive& TheDrive() {
  static Drive drive;
  return drive;
}

void Resolve(benchmark::State& state, const std::string& path, bool exists) {
  TheDrive();
  for (auto _ : state) {
    DosResolvedPath resolved;
    if (DosResolvePath(path.c_str(), &resolved) != NO_ERROR || resolved.exists != exists)
      state.SkipWithError("unexpected look-up result");
    benchmark::DoNotOptimize(resolved.hostPath.data());
  }
}

void LstatMissing(benchmark::State& state) {
  std::string path = TheDrive().root + "/D10000/MISSING.REC";
  struct stat info;
  for (auto _ : state) benchmark::DoNotOptimize(::lstat(path.c_str(), &info));
}

// The name of the i-th file that the creating benchmarks make.
std::string NewName(long i) {
  char name[32];
  std::snprintf(name, sizeof name, "New%07ld.Dat", i);
  return name;
}

std::string Capitals(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Creates a new file in W<size>, looks up the name of the next one (missing, in capitals) and
// removes the file again, so that the directory keeps its size.
void CreateAndLookUp(benchmark::State& state, int size) {
  TheDrive();
  std::string directory = "C:\\W" + std::to_string(size) + "\\";
  static long next = 0;
  std::uint64_t listings = DosNameIndexListings();
  for (auto _ : state) {
    std::string created = directory + NewName(next++);
    std::string missing = directory + Capitals(NewName(next));
    DosFile file;
    if (file.open(created.c_str(), DosAccess::Write, DosMode::Binary) != NO_ERROR ||
        file.close() != NO_ERROR)
      state.SkipWithError("not created");
    DosResolvedPath resolved;
    if (DosResolvePath(missing.c_str(), &resolved) != NO_ERROR || resolved.exists)
      state.SkipWithError("unexpected look-up result");
    if (DosDelete(created.c_str()) != NO_ERROR) state.SkipWithError("not removed");
  }
  state.counters["listings"] = benchmark::Counter(
      static_cast<double>(DosNameIndexListings() - listings), benchmark::Counter::kAvgIterations);
}

// The same with the host calls alone: an exclusive create, an lstat of the next name, unlink.
void CreateAndLstat(benchmark::State& state, int size) {
  std::string directory = TheDrive().root + "/P" + std::to_string(size) + "/";
  static long next = 0;
  for (auto _ : state) {
    std::string created = directory + NewName(next++);
    std::string missing = directory + NewName(next);
    int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::close(fd) != 0) state.SkipWithError("not created");
    struct stat info;
    benchmark::DoNotOptimize(::lstat(missing.c_str(), &info));
    if (::unlink(created.c_str()) != 0) state.SkipWithError("not removed");
  }
}

std::string MissingName(int size) { return "MissingName" + std::to_string(size); }
std::string CasedName(int size) { return "CasedName" + std::to_string(size); }
std::string CreatedName(int size) { return "CreateAndLookUp" + std::to_string(size); }
std::string CreatedPlainName(int size) { return "CreateAndLstat" + std::to_string(size); }

void Register() {
  benchmark::RegisterBenchmark("LstatMissing", LstatMissing);
  for (int size : kSizes) {
    std::string directory = "C:\\D" + std::to_string(size) + "\\";
    benchmark::RegisterBenchmark(MissingName(size).c_str(), [directory](benchmark::State& s) {
      Resolve(s, directory + "MISSING.REC", false);
    });
    // A name in the middle of the directory, in capitals.
    std::string upper = Capitals(EntryName(size / 2));
    benchmark::RegisterBenchmark(CasedName(size).c_str(), [directory, upper](benchmark::State& s) {
      Resolve(s, directory + upper, true);
    });
    benchmark::RegisterBenchmark(CreatedName(size).c_str(), CreateAndLookUp, size);
    benchmark::RegisterBenchmark(CreatedPlainName(size).c_str(), CreateAndLstat, size);
  }
}

// Repetitions of the benchmarks interleaved in random order unless the command line says
// otherwise, so that a change of the machine's speed falls on all of them alike.
std::vector<char*> WithInterleavedRepetitions(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i)
    given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) {
    arguments.push_back(repetitions);
    arguments.push_back(interleaving);
  }
  arguments.push_back(nullptr);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments = WithInterleavedRepetitions(argc, argv);
  int count = static_cast<int>(arguments.size()) - 1;
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  Register();
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int size : kSizes) {
    reporter.printRatio(MissingName(size), "LstatMissing", "the look-up's cost over one lstat");
    reporter.printRatio(CasedName(size), "LstatMissing", "the look-up's cost over one lstat");
    reporter.printRatio(CreatedName(size), CreatedPlainName(size),
                        "creating and looking up against the host calls");
  }
  reporter.printRatio(MissingName(10000), MissingName(100), "at most 2 wanted",
                      "missing name, 10,000 / 100 entries");
  reporter.printRatio(CasedName(10000), CasedName(100), "at most 2 wanted",
                      "other case, 10,000 / 100 entries");
  reporter.printRatio(CreatedName(10000), CreatedName(100), "at most 2 wanted",
                      "create and look up the next name, 10,000 / 100 entries");
  benchmark::Shutdown();
  return 0;
}

// A container of 100, 1,000 and 10,000 records, the time per record of: inserting them one by
// one with the sort function, walking them with CMA_NEXT, and removing them from the front.
// Beside each, the same work on a std::multimap of the titles (a plain balanced tree) in the
// same run. The reporter prints how the time per record at 10,000 compares with that at 100
// (within 1.5 for the walk, whose steps are constant; within 2.5 for the inserts and
// removals, whose steps grow with the logarithm) and with the baseline at 10,000.
#include "benchmarks/support/interleaved_runs.h"
#include "benchmarks/support/ratio_reporter.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// main builds its report names from "/100" and "/10000", so both sizes must stay in this list;
// 1,000 is run but has no ratio of its own.
constexpr int kSizes[] = {100, 1000, 10000};

// Distinct titles in a shuffled order, the same in every run.
std::vector<std::string> titles(int n) {
  std::vector<std::string> all;
  all.reserve(n);
  // 100003 is prime and does not divide 7919, so the remainders differ for every i below 100003:
  // 13 gives 102947 % 100003 = 2944, the title "Folder 2944". At the largest size the product is
  // 9999 * 7919 = 79,182,081, well inside an int.
  for (int i = 0; i < n; ++i) all.push_back("Folder " + std::to_string(i * 7919 % 100003));
  // Seeding with n gives the container and the multimap the same insertion order at a given size.
  std::shuffle(all.begin(), all.end(), std::mt19937(n));
  return all;
}

// Only the sign of the result matters. It is the comparison Caseless makes, so both sides order
// the same titles alike.
SHORT EXPENTRY byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(strcasecmp(a->pszIcon, b->pszIcon));
}

// Equal titles must give false here, as a multimap needs a strict ordering.
struct Caseless {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

// A fresh core with a folder-like frame and its container, sorted by title.
HWND makeContainer() {
  pm::Core::get().reset();
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "bench", WS_VISIBLE, 0, 0, 100, 100, 0,
                               HWND_TOP, 1, nullptr, nullptr);
  HWND cnr = WinCreateWindow(frame, WC_CONTAINER, nullptr, WS_VISIBLE | CCS_EXTENDSEL, 0, 0, 100,
                             100, frame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
  CNRINFO info{};
  info.cb = sizeof info;
  info.flWindowAttr = CV_ICON;
  // CNRINFO keeps the sort function as a plain pointer, hence the cast. It is set before any
  // record goes in, so the records are ordered from the first insertion.
  info.pSortRecord = reinterpret_cast<PVOID>(&byTitle);
  // The container takes just the fields named in the second parameter; a field filled in above
  // without its CMA_ flag would have no effect.
  WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PSORTRECORD));
  return cnr;
}

// Each record borrows the characters of its string in texts, so the caller must keep that vector
// alive and unchanged while the records are in use.
std::vector<PRECORDCORE> allocate(HWND cnr, const std::vector<std::string>& texts) {
  std::vector<PRECORDCORE> records;
  records.reserve(texts.size());
  for (const std::string& t : texts) {
    // The first parameter asks for no extra bytes behind the record, the second for one record.
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = const_cast<PSZ>(t.c_str());
    records.push_back(r);
  }
  return records;
}

void insertOne(HWND cnr, PRECORDCORE r) {
  // The null parent puts the record at the top level, and the last field is the number of records
  // the message carries.
  RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 1};
  WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
}

// A container filled with all records in one message.
void fill(HWND cnr, const std::vector<PRECORDCORE>& records) {
  // Chains the records in vector order: of three, 0 points to 1 and 1 to 2, and the line below
  // ends the chain at 2. The vector must not be empty, since back() and front() need an element.
  for (size_t i = 0; i + 1 < records.size(); ++i) records[i]->preccNextRecord = records[i + 1];
  records.back()->preccNextRecord = nullptr;
  // The count has to match the length of the chain just made.
  RECORDINSERT ri{sizeof ri, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP,
                  static_cast<ULONG>(records.size())};
  WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(records.front()), MPFROMP(&ri));
}

// Reads the clock itself, so call it straight after the timed work. Dividing by n makes sizes
// comparable: 10,000 records in 0.02 s are reported as 2 microseconds.
void perRecord(benchmark::State& state, Clock::time_point start, int n) {
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / n);
}

void ContainerSortedInsert(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  HWND cnr = makeContainer();
  for (auto _ : state) {
    // Allocation stays outside the timed part, which covers the insert messages alone.
    std::vector<PRECORDCORE> records = allocate(cnr, texts);
    auto start = Clock::now();
    for (PRECORDCORE r : records) insertOne(cnr, r);
    perRecord(state, start, n);
    // A count of 0 removes all the records and CMA_FREE releases them, so the next iteration
    // starts with an empty container.
    WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
  }
  // Runs before texts goes out of scope, while the titles the records point to still exist.
  pm::Core::get().reset();
}

void MultimapSortedInsert(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  for (auto _ : state) {
    // Made anew in each iteration so that every round starts empty; its destruction falls after
    // the time is taken.
    std::multimap<std::string, const void*, Caseless> map;
    auto start = Clock::now();
    // The key is a copy of the title, so the baseline's time includes copying the string, while a
    // record holds only a pointer.
    for (const std::string& t : texts) map.emplace(t, &t);
    perRecord(state, start, n);
    benchmark::DoNotOptimize(map.size());
  }
}

void ContainerWalkNext(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  HWND cnr = makeContainer();
  // Filled once, as the walk changes nothing. The vector of pointers is a temporary, but the
  // records stay in the container.
  fill(cnr, allocate(cnr, texts));
  for (auto _ : state) {
    auto start = Clock::now();
    int seen = 0;
    // Each step passes the current record back to get the one after it, until null ends the walk.
    // That makes n + 1 queries for n records, 101 for 100, with the time still divided by n.
    for (auto* r = static_cast<PRECORDCORE>(PVOIDFROMMR(
             WinSendMsg(cnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
         r != nullptr; r = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
                           cnr, CM_QUERYRECORD, MPFROMP(r), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER)))))
      ++seen;
    perRecord(state, start, n);
    benchmark::DoNotOptimize(seen);
  }
  pm::Core::get().reset();
}

void MultimapWalkNext(benchmark::State& state, int n) {
  std::multimap<std::string, const void*, Caseless> map;
  std::vector<std::string> texts = titles(n);
  for (const std::string& t : texts) map.emplace(t, &t);
  for (auto _ : state) {
    auto start = Clock::now();
    int seen = 0;
    // Passing the count through DoNotOptimize at each step keeps the compiler from reducing the
    // loop to a single addition.
    for (auto it = map.begin(); it != map.end(); ++it) benchmark::DoNotOptimize(seen += 1);
    perRecord(state, start, n);
  }
}

void ContainerRemoveFront(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  HWND cnr = makeContainer();
  for (auto _ : state) {
    // The timed loop below empties the container, so it is filled again before the clock starts.
    fill(cnr, allocate(cnr, texts));
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
      // The front record is asked for anew each time because the last one was freed; the time per
      // record therefore covers a query and a removal.
      auto* first = static_cast<PRECORDCORE>(PVOIDFROMMR(
          WinSendMsg(cnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
      // The message takes an array of record pointers, here the single variable first, hence its
      // address and the count 1.
      WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(&first), MPFROM2SHORT(1, CMA_FREE));
    }
    perRecord(state, start, n);
  }
  pm::Core::get().reset();
}

void MultimapRemoveFront(benchmark::State& state, int n) {
  std::vector<std::string> texts = titles(n);
  for (auto _ : state) {
    std::multimap<std::string, const void*, Caseless> map;
    // Building the map is left out of the time, as filling the container is.
    for (const std::string& t : texts) map.emplace(t, &t);
    auto start = Clock::now();
    while (!map.empty()) map.erase(map.begin());
    perRecord(state, start, n);
  }
}

// About 200,000 records per benchmark whatever the size.
int iterationsFor(int n) { return std::max(3, 200000 / n); }

// The name, such as "ContainerWalkNext/100", is what main looks up later, so the two must be
// changed together. UseManualTime makes the time set by perRecord the one that counts. The
// iterations come to 2000, 200 and 20 for the three sizes.
void registerFamily(const std::string& name, void (*run)(benchmark::State&, int)) {
  for (int n : kSizes)
    benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(), run, n)
        ->UseManualTime()
        ->Iterations(iterationsFor(n));
}

}  // namespace

int main(int argc, char** argv) {
  // One row drives both the registration and the report, so a new comparison needs only its two
  // functions and a row here.
  const struct {
    const char* measured;
    const char* baseline;
    const char* what;
    const char* goal;  // for the time per record at 10,000 / at 100
    void (*run)(benchmark::State&, int);
    void (*plain)(benchmark::State&, int);
  } families[] = {
      {"ContainerSortedInsert", "MultimapSortedInsert", "sorted insert", "at most 2.5 wanted",
       ContainerSortedInsert, MultimapSortedInsert},
      {"ContainerWalkNext", "MultimapWalkNext", "CMA_NEXT walk", "at most 1.5 wanted",
       ContainerWalkNext, MultimapWalkNext},
      {"ContainerRemoveFront", "MultimapRemoveFront", "removal from the front",
       "at most 2.5 wanted", ContainerRemoveFront, MultimapRemoveFront},
  };
  for (const auto& f : families) {
    registerFamily(f.measured, f.run);
    registerFamily(f.baseline, f.plain);
  }
  benchsupport::InterleavedRuns runs(argc, argv);
  // Initialize takes the flags it knows out of the arguments, which is why it gets the address of
  // the count; whatever is left over ends the program with 1 below.
  benchmark::Initialize(&runs.argc(), runs.argv());
  if (benchmark::ReportUnrecognizedArguments(runs.argc(), runs.argv())) return 1;
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& f : families) {
    std::string large = std::string(f.measured) + "/10000";
    reporter.printRatio(large, std::string(f.measured) + "/100", f.goal,
                        std::string("container ") + f.what + ", time per record at 10,000 / at 100");
    // Both sides are taken at 10,000, so this ratio compares the two structures, where the one
    // above compares the container with itself.
    reporter.printRatio(large, std::string(f.baseline) + "/10000", "the container's cost",
                        std::string("container / std::multimap ") + f.what + " at 10,000");
  }
  benchmark::Shutdown();
  return 0;
}

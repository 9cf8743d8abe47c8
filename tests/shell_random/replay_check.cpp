/*
 * Runs one seed in two child processes, one after the other, and compares what they leave behind:
 * the script file each was told to keep and its raw wait status. The first run may use any
 * processor it is given, while the second shares a single one with spinning children that start
 * before it and are killed after it. Nothing passes between the runs but the arguments. The script
 * files are deleted on a match and otherwise stay for a look.
 */
#include "tests/shell_random/replay_check.h"

#include "tests/shell_random/line_feeds.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// Busy processes beside the second run: with them on its processor the run gets a quarter of
// it, and every step takes several times as long.
constexpr int kBusyProcesses = 3;

// Gives the raw wait status, not the exit code: an exit with 1 reads as 256. A signal that
// interrupts the wait only repeats it.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Keeps this process (a child about to run or spin) on the one processor.
void StayOn(std::optional<int> processor) {
  if (!processor) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(*processor, &set);
  ::sched_setaffinity(0, sizeof set, &set);
}

// The first processor this process may run on.
std::optional<int> FirstProcessor() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor)
    if (CPU_ISSET(processor, &set)) return processor;
  return std::nullopt;
}

// A fresh process of the program that runs the seed and keeps its script; its wait status.
int RunSeedProcess(const std::string& program, std::uint64_t seed, int steps,
                   const std::string& scriptFile, std::optional<int> processor) {
  // Text still buffered here must come out before the child's own output.
  std::cout.flush();
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The processor mask survives execv, so setting it here binds the new program too.
    StayOn(processor);
    std::vector<std::string> words{program,         "--seed",        std::to_string(seed),
                                   "--steps",       std::to_string(steps),
                                   "--keep-script", scriptFile};
    // These pointers lead into the strings of words, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails; _Exit skips the exit handlers copied from the parent.
    std::_Exit(127);
  }
  return WaitFor(child);
}

// Only the parent returns from here; the child spins until killed, by the kernel if its parent
// dies first.
pid_t StartBusyProcess(std::optional<int> processor) {
  pid_t child = ::fork();
  if (child != 0) return child;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  StayOn(processor);
  for (volatile unsigned long spin = 0;; spin = spin + 1) {
  }
}

}  // namespace

bool ReplaysUnderLoad(const std::string& program, std::uint64_t seed, int steps) {
  std::string prefix = "/tmp/shell_random-replay-" + std::to_string(::getpid()) + "-";
  std::string quiet = prefix + "1.script";
  std::string busy = prefix + "2.script";
  int quietStatus = RunSeedProcess(program, seed, steps, quiet, std::nullopt);

  std::optional<int> processor = FirstProcessor();
  std::vector<pid_t> busyProcesses;
  // A failed fork gives -1, which kill would take as every process it may signal, so only positive
  // ids are kept.
  for (int i = 0; i < kBusyProcesses; ++i)
    if (pid_t child = StartBusyProcess(processor); child > 0) busyProcesses.push_back(child);
  int busyStatus = RunSeedProcess(program, seed, steps, busy, processor);
  for (pid_t child : busyProcesses) {
    ::kill(child, SIGKILL);
    WaitFor(child);
  }

  std::vector<std::string> first;
  std::vector<std::string> second;
  bool read = ReadScriptLines(quiet, &first) && ReadScriptLines(busy, &second);
  // Two runs that fail alike, with equal lines and equal statuses, still count as the same.
  bool same = read && first == second && quietStatus == busyStatus;
  if (same) {
    std::cout << "shell_random: seed " << seed << " gave the same " << first.size()
              << " script lines beside " << kBusyProcesses << " busy processes" << std::endl;
    ::unlink(quiet.c_str());
    ::unlink(busy.c_str());
    return true;
  }
  std::cout << "shell_random: seed " << seed << " gave other scripts beside busy processes ("
            << quiet << ", " << busy << ")";
  if (!read) {
    std::cout << ": a run kept no script" << std::endl;
    return false;
  }
  std::size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  if (at < first.size() || at < second.size()) {
    std::cout << ": from line " << at + 1 << "\n  " << (at < first.size() ? first[at] : "(end)")
              << "\n  " << (at < second.size() ? second[at] : "(end)");
  } else {
    std::cout << ": the same lines, but the runs ended otherwise (wait status " << quietStatus
              << ", " << busyStatus << ")";
  }
  std::cout << std::endl;
  return false;
}

// shell_random: a seeded random test of the shell. The generator's steps run through the
// script runner on the null driver, on a fresh temporary drive, with the invariants checked
// after every input (shell_run.h); each run is a child process.
//
//   shell_random [--seed N] [--steps N] [--seconds S] [--seeds K]
//       the run of seed N (a fixed one by default), then K runs of seeds drawn from the time,
//       each printed as it starts; --steps bounds the steps of a run (300 when neither bound
//       is given), --seconds the time of them all
//       (--keep-script FILE: the script of seed N's run is written to FILE, whether it passes
//       or not)
//   shell_random --replays [--seed N] [--steps N]
//       the run of seed N twice, each in a fresh process, the second beside busy processes on
//       its processor: the two scripts must be the same (replay_check.h)
//   shell_random --script FILE [--steps N]
//       the lines of a script (the first N), checked the same way
//   shell_random --shrink FILE [--out FILE] [--jobs N]
//       the smallest script that fails as FILE does (delta debugging, N tries at once), printed
//       and written to --out (FILE.min by default)
//
// A failure prints the seed, the step, the script so far and the one command that runs it
// again; the exit status is 1 when any run failed.
#include "tests/shell_random/child_process.h"
#include "tests/shell_random/line_feeds.h"
#include "tests/shell_random/replay_check.h"
#include "tests/shell_random/shell_run.h"
#include "tests/shell_random/shrink.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultSteps = 300;

std::string ThisProgram(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0) : self.string();
}

std::uint64_t SeedFromTime(int index) {
  auto now = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq mix{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                    static_cast<std::uint32_t>(::getpid()), static_cast<std::uint32_t>(index)};
  std::uint32_t words[2];
  mix.generate(words, words + 2);
  // Seeds stay short enough to type.
  return ((static_cast<std::uint64_t>(words[0]) << 32) | words[1]) % 1000000000;
}

bool RunSeed(const std::string& program, std::uint64_t seed, int steps, double seconds,
             const std::string& keepScript) {
  auto deadline = seconds > 0 ? std::chrono::steady_clock::now() +
                                    std::chrono::milliseconds(static_cast<long>(seconds * 1000))
                              : std::chrono::steady_clock::time_point::max();
  ChildResult result = RunInChild([&] {
    GeneratedFeed feed(seed, steps, deadline);
    RunSetup setup{"seed " + std::to_string(seed), program,
                   keepScript.empty()
                       ? "/tmp/shell_random-seed-" + std::to_string(seed) + ".script"
                       : keepScript,
                   !keepScript.empty()};
    RunSummary summary = RunShell(feed, setup);
    std::cout << "shell_random: seed " << seed << ": passed " << feed.step() << " steps ("
              << summary.lines << " lines, " << summary.scriptErrors << " script errors)"
              << std::endl;
  });
  if (!result.passed)
    std::cout << "shell_random: seed " << seed << ": failed (" << result.how << ")" << std::endl;
  return result.passed;
}

bool RunScript(const std::string& program, const std::string& file, int steps) {
  std::vector<std::string> lines;
  if (!ReadScriptLines(file, &lines)) {
    std::cerr << "shell_random: cannot read " << file << std::endl;
    return false;
  }
  ChildResult result = RunInChild([&] {
    ScriptFeed feed(file, lines, steps);
    RunSetup setup{"script " + file, program,
                   "/tmp/shell_random-" + fs::path(file).filename().string()};
    RunShell(feed, setup);
    std::cout << "shell_random: script " << file << ": passed" << std::endl;
  });
  if (!result.passed)
    std::cout << "shell_random: script " << file << ": failed (" << result.how << ")" << std::endl;
  return result.passed;
}

int Shrink(const std::string& program, const std::string& file, std::string out, int jobs) {
  std::vector<std::string> lines;
  if (!ReadScriptLines(file, &lines)) {
    std::cerr << "shell_random: cannot read " << file << std::endl;
    return 2;
  }
  // The leak check at the exit of a try that passed costs time; it is kept only when the
  // script's own failure is a leak (which the first try, the whole script, shows).
  std::optional<bool> leaking;
  auto trialsChecking = [&](bool everyLine) -> ScriptTrials {
    return [&, everyLine](const std::vector<std::vector<std::string>>& candidates) {
      std::vector<std::function<void()>> works;
      for (const std::vector<std::string>& candidate : candidates)
        works.push_back([&, everyLine, checkLeaks = leaking.value_or(true)] {
          ScriptFeed feed(file, candidate, 0, everyLine);
          RunShell(feed, RunSetup{"shrink", program, std::string()});
          if (!checkLeaks) std::_Exit(0);
        });
      std::vector<ScriptOutcome> outcomes;
      for (const ChildResult& result : RunInChildren(works, jobs))
        outcomes.push_back(OutcomeOf(result.output, result.passed));
      if (!leaking) leaking = outcomes.front().signature == "leak";
      return outcomes;
    };
  };
  auto batch = static_cast<std::size_t>(jobs);
  // The failure as a run of the script shows it, with the invariants checked before every
  // line.
  ScriptOutcome whole = trialsChecking(true)({lines}).front();
  std::string signature = whole.signature;
  if (whole.linesRun > 0 && whole.linesRun < lines.size()) lines.resize(whole.linesRun);
  std::optional<std::vector<std::string>> minimal;
  if (!signature.empty()) {
    // First with the invariants checked only at the end, which is quick; then, from what that
    // left, with every line checked. When the quick result does not fail the same way under
    // every line's checks, the whole script is shrunk the slow way.
    minimal = ShrinkScript(lines, trialsChecking(false), batch, &signature);
    if (minimal) minimal = ShrinkScript(*minimal, trialsChecking(true), batch, &signature);
    if (!minimal) minimal = ShrinkScript(lines, trialsChecking(true), batch, &signature);
  }
  if (!minimal) {
    std::cout << "shell_random: " << file << " does not fail" << std::endl;
    return 2;
  }
  if (out.empty()) out = file + ".min";
  std::ofstream written(out, std::ios::trunc);
  written << "# " << signature << "\n";
  for (const std::string& line : *minimal) written << line << "\n";
  std::cout << "shell_random: " << minimal->size() << " lines fail with \"" << signature << "\"";
  std::cout << (written ? " (written to " + out + ")" : std::string()) << ":\n";
  for (const std::string& line : *minimal) std::cout << line << "\n";
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A seeded random test of the shell on the null driver"};
  std::uint64_t seed = kDefaultSeed;
  int steps = 0;
  double seconds = 0;
  int seeds = 0;
  std::string script;
  std::string shrink;
  std::string out;
  std::string keepScript;
  bool replays = false;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  app.add_option("--seed", seed, "The seed of the first run");
  app.add_option("--steps", steps, "The steps of each run (lines of a script)")->check(CLI::PositiveNumber);
  app.add_option("--seconds", seconds, "The time of all runs together")->check(CLI::PositiveNumber);
  app.add_option("--seeds", seeds, "Runs of seeds drawn from the time after the first")->check(CLI::NonNegativeNumber);
  app.add_option("--keep-script", keepScript, "Write the script of the seed's run to this file");
  app.add_flag("--replays", replays,
               "Run the seed twice, once beside busy processes, and compare the scripts");
  app.add_option("--script", script, "Check the lines of a script instead");
  app.add_option("--shrink", shrink, "Find the smallest script that fails as this one does");
  app.add_option("--out", out, "Where --shrink writes the smallest script");
  app.add_option("--jobs", jobs, "The tries that --shrink runs at once")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  std::string program = ThisProgram(argv[0]);
  if (!shrink.empty()) return Shrink(program, shrink, out, jobs);
  if (!script.empty()) return RunScript(program, script, steps) ? 0 : 1;

  if (steps == 0 && seconds == 0) steps = kDefaultSteps;
  if (replays) return ReplaysUnderLoad(program, seed, steps > 0 ? steps : kDefaultSteps) ? 0 : 1;
  std::vector<std::uint64_t> runs{seed};
  for (int i = 0; i < seeds; ++i) runs.push_back(SeedFromTime(i));
  std::cout << "shell_random: seeds";
  for (std::size_t i = 0; i < runs.size(); ++i)
    std::cout << " " << runs[i] << (i == 0 ? "" : " (random)");
  std::cout << std::endl;
  int failed = 0;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (!RunSeed(program, runs[i], steps, seconds / static_cast<double>(runs.size()),
                 i == 0 ? keepScript : std::string()))
      ++failed;
  std::cout << "shell_random: " << runs.size() - failed << " of " << runs.size() << " runs passed"
            << std::endl;
  return failed == 0 ? 0 : 1;
}

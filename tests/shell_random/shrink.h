// Delta debugging of a failing script: lines are dropped, in chunks and then one by one, as
// long as the script still fails the same way (the same signature), and the lines after the
// point of failure go at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ScriptOutcome {
  std::string signature;  // empty when the script passed
  std::size_t linesRun = 0;  // the lines given before the failure showed
};

// The signature of a run's output: its "signature:" line, and for a crash the sanitizer's
// summary of it (a leak counts as "leak" whatever its size).
ScriptOutcome OutcomeOf(const std::string& output, bool passed);

// The outcomes of running each script (each try may run beside the others).
using ScriptTrials =
    std::function<std::vector<ScriptOutcome>(const std::vector<std::vector<std::string>>&)>;

// The smallest script found that fails as the given one does; nullopt when it passes (or,
// when *signature is given, fails otherwise). The tries of a round go to `trials` `batch` at a
// time; the first that still fails the same way is taken.
std::optional<std::vector<std::string>> ShrinkScript(std::vector<std::string> lines,
                                                     const ScriptTrials& trials,
                                                     std::size_t batch, std::string* signature);

// The command line of a benchmark program with its defaults: three repetitions of every
// benchmark, interleaved at random, so that a ratio compares runs taken at the same moments.
// Flags given on the command line win.
#pragma once

#include <cstring>
#include <vector>

namespace benchsupport {

class InterleavedRuns {
public:
  InterleavedRuns(int argc, char** argv) {
    args_.push_back(argv[0]);
    if (!given(argc, argv, "--benchmark_repetitions")) args_.push_back(repetitions_);
    if (!given(argc, argv, "--benchmark_enable_random_interleaving"))
      args_.push_back(interleaving_);
    for (int i = 1; i < argc; ++i) args_.push_back(argv[i]);
    args_.push_back(nullptr);
    argc_ = static_cast<int>(args_.size()) - 1;
  }
  int& argc() { return argc_; }
  char** argv() { return args_.data(); }

private:
  static bool given(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
      if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
  }

  char repetitions_[32] = "--benchmark_repetitions=3";
  char interleaving_[48] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args_;
  int argc_ = 0;
};

}  // namespace benchsupport

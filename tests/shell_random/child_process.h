// Runs are made in child processes, so that a crash ends only its run and each run starts from
// the state of a fresh process, as the command that reproduces it does.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChildResult {
  bool passed = false;  // exited with status 0
  std::string how;      // "exit status 1", "signal 6"
  std::string output;   // standard output and error, when collected
};

// Runs work in a child process that then exits with status 0 (work ends it itself on a
// failure); its output goes where this process's goes.
ChildResult RunInChild(const std::function<void()>& work);

// Runs each work in a child process, at most `jobs` at a time, and collects each child's
// standard output and error; the results in the order of the works.
std::vector<ChildResult> RunInChildren(const std::vector<std::function<void()>>& works, int jobs);

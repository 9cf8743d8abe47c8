/*
 * Forks a child for a piece of work, waits for it and turns its wait status into a ChildResult.
 * RunInChild blocks on one child that shares this process's output. RunInChildren keeps a pool of
 * children, each writing to a temporary file of its own that is read back and deleted once the
 * child has ended. Results are stored by the index of the work, so the order in which children end
 * does not matter.
 */
#include "tests/shell_random/child_process.h"

#include "tests/support/host_files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child that runs work with its output in the file (when given), then exits.
pid_t StartChild(const std::function<void()>& work, const std::string& outputFile) {
  // Text still buffered here would be copied by the fork and printed a second time by the child.
  std::cout.flush();
  std::cerr.flush();
  pid_t child = ::fork();
  if (child != 0) return child;
  if (!outputFile.empty()) {
    int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::_Exit(2);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  work();
  std::cout.flush();
  std::exit(0);
}

void Describe(int status, ChildResult* result) {
  if (WIFEXITED(status)) {
    result->passed = WEXITSTATUS(status) == 0;
    result->how = "exit status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    result->how = "signal " + std::to_string(WTERMSIG(status));
  }
}

}  // namespace

ChildResult RunInChild(const std::function<void()>& work) {
  ChildResult result;
  pid_t child = StartChild(work, std::string());
  if (child < 0) {
    result.how = "no child process";
    return result;
  }
  int status = 0;
  // A signal can interrupt the wait, which leaves the child still to be collected.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Describe(status, &result);
  return result;
}

std::vector<ChildResult> RunInChildren(const std::vector<std::function<void()>>& works, int jobs) {
  std::vector<ChildResult> results(works.size());
  std::string prefix = "/tmp/shell_random-output-" + std::to_string(::getpid()) + "-";
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  while (next < works.size() || !running.empty()) {
    while (next < works.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      pid_t child = StartChild(works[next], prefix + std::to_string(next));
      if (child < 0) {
        results[next].how = "no child process";
      } else {
        running.emplace(child, next);
      }
      // Advances after a failed fork too, so the outer loop ends instead of trying the same work
      // forever.
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    pid_t ended = ::waitpid(-1, &status, 0);
    if (ended < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto found = running.find(ended);
    if (found == running.end()) continue;
    std::size_t index = found->second;
    running.erase(found);
    Describe(status, &results[index]);
    std::string file = prefix + std::to_string(index);
    results[index].output = testsupport::ReadHostFile(file);
    ::unlink(file.c_str());
  }
  return results;
}

// A second process for tests of what processes see of each other (locks, live temporaries):
// a forked child runs a body that may pause, reporting a code to the parent and waiting there
// until the parent lets it go or kills it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace dostest {

class ChildProcess {
 public:
  // pause(code) reports code and holds the child until resume().
  using Pause = std::function<void(int)>;

  explicit ChildProcess(const std::function<int(const Pause&)>& body) {
    if (::pipe(toParent_) != 0 || ::pipe(toChild_) != 0) return;
    pid_ = ::fork();
    if (pid_ != 0) {
      ::close(toParent_[1]);
      ::close(toChild_[0]);
      return;
    }
    ::close(toParent_[0]);
    ::close(toChild_[1]);
    Pause pause = [this](int code) {
      unsigned char byte = static_cast<unsigned char>(code);
      if (::write(toParent_[1], &byte, 1) != 1) ::_exit(126);
      if (::read(toChild_[0], &byte, 1) != 1) ::_exit(126);
    };
    ::_exit(body(pause));  // no destructors, no test framework: as a process that ends
  }

  ~ChildProcess() {
    if (pid_ > 0 && !ended_) kill();
    if (pid_ > 0) {
      ::close(toParent_[0]);
      ::close(toChild_[1]);
    }
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // The code the child reports when it pauses; -1 when it ended without pausing.
  int paused() {
    unsigned char byte = 0;
    return ::read(toParent_[0], &byte, 1) == 1 ? byte : -1;
  }

  void resume() {
    unsigned char byte = 0;
    EXPECT_EQ(::write(toChild_[1], &byte, 1), 1);
  }

  // The child's exit status once it ends, -1 when it was killed.
  int wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Ends the child at once, as a kill from outside does.
  void kill() {
    ::kill(pid_, SIGKILL);
    wait();
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int toParent_[2] = {-1, -1};
  int toChild_[2] = {-1, -1};
};

// Runs body in a child process and gives its result (0 to 255).
inline int RunInChild(const std::function<int()>& body) {
  ChildProcess child([&](const ChildProcess::Pause&) { return body(); });
  EXPECT_TRUE(child.started());
  return child.wait();
}

}  // namespace dostest

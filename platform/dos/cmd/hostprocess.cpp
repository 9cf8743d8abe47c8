// posix_spawn with an explicit path: no PATH search and no fall-back to a shell when the
// file is no executable of this host.
#include "platform/dos/cmd/hostprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace cmd {
namespace {

// Null-terminated pointer arrays over strings that outlive the spawn.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  // The pointers lead into the caller's strings, so texts must stay alive and unchanged while they
  // are used. The const_cast only fits the char* arrays that posix_spawn takes.
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Folds both ways of ending into one number as shells do: exit 3 gives 3, death by SIGKILL (9)
// gives 137.
int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 1;
}

int WaitFor(pid_t pid) {
  int waitStatus = 0;
  // A signal that interrupts the wait is no result, so the wait starts again; any other failure
  // counts as status 1.
  while (::waitpid(pid, &waitStatus, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return StatusOf(waitStatus);
}

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  // A copy would destroy the same spawn objects twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

  // Returns 0 or an error number directly, not through errno; *pid is meaningful only after 0. The
  // change of directory is added to the stored actions, so each setup serves one spawn.
  int spawn(const HostCommand& command, pid_t* pid) {
    if (!command.directory.empty())
      ::posix_spawn_file_actions_addchdir_np(&actions_, command.directory.c_str());
    std::vector<char*> argv = Pointers(command.arguments);
    std::vector<char*> envp = Pointers(command.environment);
    return ::posix_spawn(pid, command.program.c_str(), &actions_, &attributes_, argv.data(),
                         envp.data());
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

HostOutcome RunHostProcess(const HostCommand& command) {
  HostOutcome outcome;
  // With no file actions added, the child shares the caller's standard streams.
  SpawnSetup setup;
  pid_t pid = 0;
  outcome.startError = setup.spawn(command, &pid);
  if (outcome.startError == 0) outcome.status = WaitFor(pid);
  return outcome;
}

HostOutcome RunHostProcessTo(const HostCommand& command, int outputFd) {
  HostOutcome outcome;
  SpawnSetup setup;
  ::posix_spawn_file_actions_addopen(setup.actions(), 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(setup.actions(), outputFd, 1);
  ::posix_spawn_file_actions_adddup2(setup.actions(), outputFd, 2);
  pid_t pid = 0;
  outcome.startError = setup.spawn(command, &pid);
  if (outcome.startError == 0) outcome.status = WaitFor(pid);
  return outcome;
}

HostOutcome RunHostProcessCaptured(const HostCommand& command,
                                   std::chrono::milliseconds timeLimit) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers both phases below, reading the output and waiting for the end, so together
  // they keep to timeLimit.
  const Clock::time_point deadline = Clock::now() + timeLimit;
  HostOutcome outcome;

  int pipeEnds[2];
  // Close-on-exec keeps the raw pipe ends out of the program, while the copies made on 1 and 2
  // stay open there. The parent closes its own write end right after the spawn; otherwise the read
  // loop would never see the end of the output.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    outcome.startError = errno;
    return outcome;
  }
  // Process group 0 makes the child the leader of a new group whose id is its pid, which is what
  // lets the kill at the end reach its descendants through -pid.
  SpawnSetup setup;
  ::posix_spawn_file_actions_addopen(setup.actions(), 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(setup.actions(), pipeEnds[1], 1);
  ::posix_spawn_file_actions_adddup2(setup.actions(), pipeEnds[1], 2);
  ::posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETPGROUP);
  ::posix_spawnattr_setpgroup(setup.attributes(), 0);
  pid_t pid = 0;
  outcome.startError = setup.spawn(command, &pid);
  ::close(pipeEnds[1]);
  if (outcome.startError != 0) {
    ::close(pipeEnds[0]);
    return outcome;
  }

  auto remaining = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, because poll takes a negative timeout as "wait forever".
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  };
  // Read until every writer has closed the pipe or the time is up.
  char buffer[4096];
  bool open = true;
  while (open && !outcome.timedOut) {
    pollfd readable{pipeEnds[0], POLLIN, 0};
    int ready = ::poll(&readable, 1, remaining());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      outcome.timedOut = true;
      break;
    }
    ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // A read of 0 means that the last writer has closed the pipe. A descendant that still holds it
    // keeps the loop going even after the program itself has ended.
    if (count <= 0) open = false;
    else outcome.output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);

  // The program may still run after closing its output: wait for it up to the limit as well.
  int waitStatus = 0;
  // waitpid has no time limit of its own, so the child is polled every 5 ms. If reading already
  // timed out, this loop is skipped.
  while (!outcome.timedOut) {
    pid_t ended = ::waitpid(pid, &waitStatus, WNOHANG);
    if (ended == pid) {
      outcome.status = StatusOf(waitStatus);
      return outcome;
    }
    if (ended < 0 && errno != EINTR) {
      outcome.status = 1;
      return outcome;
    }
    if (remaining() == 0) outcome.timedOut = true;
    else std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(-pid, SIGKILL);
  // The child has not been reaped on any way to this point, so its pid still named its own group
  // at the kill. This wait collects it; a program that had already ended keeps its real status,
  // and output read so far stays in the outcome.
  outcome.status = WaitFor(pid);
  return outcome;
}

}  // namespace cmd

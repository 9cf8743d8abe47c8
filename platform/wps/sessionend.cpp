#include "platform/wps/sessionend.h"

#include "platform/pm/core.h"
#include "platform/wps/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};
// While modal loops unwind, the end is looked at again at the next turn of the loop.
constexpr long kUnwindMilliseconds = 0;

// What the handler may touch: the pipe's writing end and whether the end has begun.
int endPipe = -1;
volatile sig_atomic_t ending = 0;
struct sigaction formerActions[kEndSignals.size()];

void EndSignalCaught(int signo) {
  if (ending != 0) {
    // A second signal: the program ends at once, as the signal would end it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signo, &fallback, nullptr);
    raise(signo);
    return;
  }
  ending = 1;
  int saved = errno;
  unsigned char number = static_cast<unsigned char>(signo);
  [[maybe_unused]] ssize_t written = write(endPipe, &number, 1);
  errno = saved;
}

}  // namespace

WpsSessionEnd::WpsSessionEnd(WpsShell& shell) : shell_(shell) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  endPipe = pipe_[1];
  ending = 0;
  struct sigaction caught {};
  caught.sa_handler = EndSignalCaught;
  caught.sa_flags = SA_RESTART;
  sigemptyset(&caught.sa_mask);
  for (int signo : kEndSignals) sigaddset(&caught.sa_mask, signo);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &caught, &formerActions[i]);
  pm::Core::get().watchDescriptor(pipe_[0], [this] { return ready(); });
}

WpsSessionEnd::~WpsSessionEnd() {
  if (pipe_[0] < 0) return;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &formerActions[i], nullptr);
  pm::Core::get().unwatchDescriptor(pipe_[0]);
  endPipe = -1;
  ending = 0;
  close(pipe_[0]);
  close(pipe_[1]);
}

void WpsSessionEnd::request() {
  if (pipe_[1] < 0) return;
  // A signal after this ends the program at once, as one after a first signal does.
  ending = 1;
  unsigned char none = 0;
  [[maybe_unused]] ssize_t written = write(pipe_[1], &none, 1);
}

void WpsSessionEnd::take() {
  if (pipe_[0] < 0) return;
  unsigned char number = 0;
  while (read(pipe_[0], &number, 1) == 1) {
    requested_ = true;
    if (signal_ == 0) signal_ = number;
  }
}

bool WpsSessionEnd::requested() {
  take();
  return requested_;
}

int WpsSessionEnd::signal() {
  take();
  return signal_;
}

long WpsSessionEnd::ready() {
  take();
  if (!requested_ || ended_) return -1;
  pm::Core& core = pm::Core::get();
  core.endSession();
  // The code that opened a modal window holds on to what it shows: the shell ends once the
  // loops have unwound to the top.
  if (core.inModalLoop()) return kUnwindMilliseconds;
  ended_ = true;
  if (shell_.running()) shell_.endAsked();
  return -1;
}

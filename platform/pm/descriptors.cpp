// The descriptors that the loops wait on beside the input: the shell's watch of the folder
// directories its views show, the signals that end the session. A driver with an event loop
// waits on them itself; the null driver's loops poll them.
#include "platform/pm/core.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace pm {

void Core::watchDescriptor(int fd, DescriptorReady ready) {
  if (fd < 0) return;
  unwatchDescriptor(fd);
  descriptors_.push_back({fd, std::move(ready), std::nullopt});
  driver_->descriptorWatched(fd);
}

void Core::unwatchDescriptor(int fd) {
  auto found = std::find_if(descriptors_.begin(), descriptors_.end(),
                            [fd](const DescriptorWatch& watch) { return watch.fd == fd; });
  if (found == descriptors_.end()) return;
  descriptors_.erase(found);
  driver_->descriptorUnwatched(fd);
}

LONG Core::descriptorReady(int fd) {
  auto found = std::find_if(descriptors_.begin(), descriptors_.end(),
                            [fd](const DescriptorWatch& watch) { return watch.fd == fd; });
  if (found == descriptors_.end()) return -1;
  // A copy: the call may watch or unwatch descriptors.
  DescriptorReady ready = found->ready;
  LONG after = ready();
  // What it posted runs now, or, while a modal window is up, after the next input there (the
  // code that opened the window holds on to what it shows).
  if (!inModalLoop()) dispatchPosted();
  found = std::find_if(descriptors_.begin(), descriptors_.end(),
                       [fd](const DescriptorWatch& watch) { return watch.fd == fd; });
  if (found != descriptors_.end()) {
    found->wake.reset();
    if (after >= 0)
      found->wake = now() + std::chrono::milliseconds(after);
  }
  return after;
}

void Core::pollDescriptors() {
  std::vector<int> due;
  auto time = now();
  for (const DescriptorWatch& watch : descriptors_) {
    pollfd polled{watch.fd, POLLIN, 0};
    bool readable = ::poll(&polled, 1, 0) > 0 && (polled.revents & POLLIN) != 0;
    if (readable || (watch.wake && *watch.wake <= time)) due.push_back(watch.fd);
  }
  for (int fd : due) descriptorReady(fd);
}

bool Core::waitReadable(int fd) {
  while (!sessionEnding_) {
    std::vector<pollfd> polled{{fd, POLLIN, 0}};
    int timeout = -1;
    auto time = now();
    for (const DescriptorWatch& watch : descriptors_) {
      polled.push_back({watch.fd, POLLIN, 0});
      if (!watch.wake) continue;
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*watch.wake - time).count();
      int wait = left < 0 ? 0 : static_cast<int>(left);
      if (timeout < 0 || wait < timeout) timeout = wait;
    }
    int ready = ::poll(polled.data(), polled.size(), timeout);
    if (ready < 0 && errno != EINTR) return false;
    // Also a hang-up or an error: the read that follows tells which.
    if (ready > 0 && polled[0].revents != 0) return true;
    pollDescriptors();
  }
  return false;
}

}  // namespace pm

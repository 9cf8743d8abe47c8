/*
 * The notifier and the one-shot timer both end in ready(), where the core's answer either starts
 * the timer again or, when negative, stops it.
 */
#include "platform/qt/descriptor_watch.h"

#include "platform/pm/core.h"

namespace qtdriver {

DescriptorWatch::DescriptorWatch(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
  again_.setSingleShot(true);
  connect(&notifier_, &QSocketNotifier::activated, this, &DescriptorWatch::ready);
  connect(&again_, &QTimer::timeout, this, &DescriptorWatch::ready);
}

void DescriptorWatch::ready() {
  LONG after = pm::Core::get().descriptorReady(fd_);
  if (after >= 0) {
    again_.start(static_cast<int>(after));
  } else {
    again_.stop();
  }
}

}  // namespace qtdriver

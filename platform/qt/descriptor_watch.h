// A descriptor that the core waits on (pm::Core::watchDescriptor), waited on in Qt's event
// loop: when it is readable, and when the delay that the core's call asked for has passed,
// the core is called (pm::Core::descriptorReady).
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace qtdriver {

class DescriptorWatch : public QObject {
  Q_OBJECT

public:
  explicit DescriptorWatch(int fd);

private:
  void ready();

  int fd_;
  QSocketNotifier notifier_;
  QTimer again_;
};

}  // namespace qtdriver

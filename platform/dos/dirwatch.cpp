/*
 * Keeps one non-blocking inotify descriptor to which directories are added and from which they are
 * taken away; a read drains what the kernel has queued into events that own their names. Without a
 * descriptor, adding gives -1 and reading gives no events.
 */
#include "platform/dos/dirwatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

}  // namespace

DosDirectoryWatch::DosDirectoryWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DosDirectoryWatch::~DosDirectoryWatch() {
  if (fd_ >= 0) ::close(fd_);
}

int DosDirectoryWatch::add(const std::string& hostDirectory) {
  if (fd_ < 0) return -1;
  return inotify_add_watch(fd_, hostDirectory.c_str(), kWatched);
}

void DosDirectoryWatch::remove(int watch) {
  if (fd_ >= 0 && watch >= 0) inotify_rm_watch(fd_, watch);
}

std::vector<DosDirectoryWatch::Event> DosDirectoryWatch::read() {
  std::vector<Event> events;
  if (fd_ < 0) return events;
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // An empty queue ends the loop here, as EAGAIN.
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* raw = reinterpret_cast<const inotify_event*>(buffer + at);
      Event event;
      event.watch = raw->wd;
      event.mask = raw->mask;
      event.cookie = raw->cookie;
      // The kernel pads the name with NULs up to len, so strnlen cuts the padding off; len is 0
      // for an event of the directory itself.
      if (raw->len > 0) event.name.assign(raw->name, strnlen(raw->name, raw->len));
      events.push_back(std::move(event));
      at += static_cast<ssize_t>(sizeof(inotify_event) + raw->len);
    }
  }
  return events;
}

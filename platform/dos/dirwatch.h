// DosDirectoryWatch: the host's notifications (inotify) of the names that come, go and change
// in directories, read without blocking from one descriptor that an event loop can wait on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DosDirectoryWatch {
 public:
  struct Event {
    int watch = -1;           // the directory's watch; -1 for an overflow
    std::uint32_t mask = 0;   // IN_ bits
    std::uint32_t cookie = 0; // pairs IN_MOVED_FROM with IN_MOVED_TO
    std::string name;         // empty for the directory itself
  };

  DosDirectoryWatch();
  ~DosDirectoryWatch();
  DosDirectoryWatch(const DosDirectoryWatch&) = delete;
  DosDirectoryWatch& operator=(const DosDirectoryWatch&) = delete;

  // -1 when the host gives none.
  int descriptor() const { return fd_; }
  // Watches a host directory (links are not followed) for names created, removed, moved in
  // or out, written and changed in their attributes, and for the directory's own removal or
  // move. The watch's number, shared by every path of one directory; -1 on failure.
  int add(const std::string& hostDirectory);
  void remove(int watch);
  // Every event waiting now; none when nothing waits.
  std::vector<Event> read();

 private:
  int fd_;
};

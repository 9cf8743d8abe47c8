// WpsFolderWatcher: follows the folder directories that open views show, so that what another
// program adds, removes or renames there reaches the views. It keeps one host watch per
// directory (DosDirectoryWatch) and gathers the names that changed in each, to be applied
// together once the first change has waited kGather, so that a burst becomes one comparison
// per directory. The caller gives the time (the window system's clock, pm::Core::now).
#pragma once

#include "platform/dos/dirwatch.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class WpsFolderWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kGather{150};

  // A name moved into the directory from a followed one (the same one for a rename).
  struct MovedIn {
    std::string fromHostDirectory;
    std::string fromDosDirectory;
    std::string from;
    std::string to;
  };
  // What changed in one directory since the last take.
  struct Changes {
    std::string hostDirectory;
    std::string dosDirectory;
    // Names that came, went or changed.
    std::set<std::string> names;
    // Names moved in, in their order.
    std::vector<MovedIn> movedIn;
    // The listing is compared whole: the host dropped events, or the watch is new.
    bool whole = false;
    // The directory itself was removed or moved away.
    bool gone = false;
  };

  int descriptor() const { return watch_.descriptor(); }
  // The directories to follow (host path to DOS path): the others lose their watches, and a
  // new one is compared whole at the next take unless it is among `fresh` (just listed).
  void follow(const std::map<std::string, std::string>& directories,
              const std::set<std::string>& fresh, Clock::time_point now);
  bool follows(const std::string& hostDirectory) const { return paths_.count(hostDirectory) != 0; }
  // Reads what the host has waiting.
  void read(Clock::time_point now);
  bool pending() const { return first_.has_value(); }
  // How long the gathered changes still wait; zero when they are due.
  std::chrono::milliseconds dueIn(Clock::time_point now) const;
  std::vector<Changes> take();

 private:
  struct Path {
    int watch = -1;
    std::string dosDirectory;
  };
  Changes& changesOf(const std::string& hostDirectory, Clock::time_point now);
  void forgetWatch(int watch);

  DosDirectoryWatch watch_;
  std::map<std::string, Path> paths_;
  std::multimap<int, std::string> byWatch_;
  std::map<std::string, Changes> changes_;
  // A move out of a directory waiting for its move in, by cookie.
  std::map<std::uint32_t, std::pair<std::string, std::string>> movedFrom_;
  std::optional<Clock::time_point> first_;
};

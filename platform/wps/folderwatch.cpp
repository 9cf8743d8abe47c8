/*
 * Turns the host's inotify events into one gathered set of changes per followed directory. A
 * caller names the directories with follow, lets read file each waiting event under the paths of
 * its watch, and collects the result with take, using dueIn to hold off until a burst has had time
 * to gather. The maps paths_ and byWatch_ hold the same pairs from both sides, path to watch and
 * watch to paths, so they change together. The time in first_ marks a gathering as begun, and take
 * clears it.
 */
#include "platform/wps/folderwatch.h"

#include <sys/inotify.h>

#include <algorithm>

void WpsFolderWatcher::follow(const std::map<std::string, std::string>& directories,
                              const std::set<std::string>& fresh, Clock::time_point now) {
  // Watches go before new ones come: a directory renamed keeps its host watch, which a new
  // path of it would share.
  for (auto it = paths_.begin(); it != paths_.end();) {
    if (directories.count(it->first) != 0) {
      ++it;
      continue;
    }
    int watch = it->second.watch;
    // inotify gives one descriptor to one directory, so several paths may share it and only this
    // path's pair goes.
    auto range = byWatch_.equal_range(watch);
    for (auto path = range.first; path != range.second; ++path)
      if (path->second == it->first) {
        byWatch_.erase(path);
        break;
      }
    // Removing the host watch while another path still has a pair would silence that path too.
    if (byWatch_.count(watch) == 0) watch_.remove(watch);
    // What was gathered for the path is dropped, but first_ stays set, so the next take may return
    // an empty list.
    changes_.erase(it->first);
    it = paths_.erase(it);
  }
  for (const auto& [host, dos] : directories) {
    if (auto known = paths_.find(host); known != paths_.end()) {
      known->second.dosDirectory = dos;
      continue;
    }
    int watch = watch_.add(host);
    // A path without a watch stays out of paths_, so the next follow that names it tries again.
    if (watch < 0) continue;
    paths_[host] = {watch, dos};
    byWatch_.emplace(watch, host);
    // What changed before the watch was there is found by comparing the listing.
    if (fresh.count(host) == 0) changesOf(host, now).whole = true;
  }
}

WpsFolderWatcher::Changes& WpsFolderWatcher::changesOf(const std::string& hostDirectory,
                                                        Clock::time_point now) {
  // Later changes do not move the start, so a steady stream of them cannot put off the due time
  // for ever.
  if (!first_) first_ = now;
  Changes& changes = changes_[hostDirectory];
  changes.hostDirectory = hostDirectory;
  if (auto path = paths_.find(hostDirectory); path != paths_.end())
    changes.dosDirectory = path->second.dosDirectory;
  return changes;
}

void WpsFolderWatcher::forgetWatch(int watch) {
  auto range = byWatch_.equal_range(watch);
  for (auto path = range.first; path != range.second; ++path) paths_.erase(path->second);
  byWatch_.erase(range.first, range.second);
}

void WpsFolderWatcher::read(Clock::time_point now) {
  for (const DosDirectoryWatch::Event& event : watch_.read()) {
    // An overflow event belongs to no watch and the lost names are unknown, so each followed
    // directory is marked for a whole comparison.
    if (event.mask & IN_Q_OVERFLOW) {
      for (const auto& [host, path] : paths_) changesOf(host, now).whole = true;
      continue;
    }
    std::vector<std::string> hosts;
    auto range = byWatch_.equal_range(event.watch);
    for (auto path = range.first; path != range.second; ++path) hosts.push_back(path->second);
    for (const std::string& host : hosts) {
      Changes& changes = changesOf(host, now);
      if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) changes.gone = true;
      if (event.name.empty()) continue;
      changes.names.insert(event.name);
      // Both halves of a rename carry the same cookie. Renaming A to B in one directory leaves A
      // and B in names and one movedIn entry from A to B.
      if (event.mask & IN_MOVED_FROM) movedFrom_[event.cookie] = {host, event.name};
      if (event.mask & IN_MOVED_TO) {
        if (auto from = movedFrom_.find(event.cookie); from != movedFrom_.end()) {
          const auto& [fromHost, fromName] = from->second;
          auto fromPath = paths_.find(fromHost);
          if (fromPath != paths_.end())
            changes.movedIn.push_back(
                {fromHost, fromPath->second.dosDirectory, fromName, event.name});
          movedFrom_.erase(from);
        }
      }
    }
    // The host dropped the watch (its directory went): a path that is still wanted gets a
    // new one from the next follow.
    if (event.mask & IN_IGNORED) forgetWatch(event.watch);
  }
}

std::chrono::milliseconds WpsFolderWatcher::dueIn(Clock::time_point now) const {
  if (!first_) return std::chrono::milliseconds::zero();
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*first_ + kGather - now);
  // With a first change at 1000 ms, 50 ms are left at 1100; at 1200 the difference is -50 and is
  // raised to zero.
  return std::max(left, std::chrono::milliseconds::zero());
}

std::vector<WpsFolderWatcher::Changes> WpsFolderWatcher::take() {
  std::vector<Changes> taken;
  for (auto& [host, changes] : changes_) taken.push_back(std::move(changes));
  changes_.clear();
  // A move whose second half is read after this is reported as a plain name, without a movedIn
  // entry.
  movedFrom_.clear();
  first_.reset();
  return taken;
}

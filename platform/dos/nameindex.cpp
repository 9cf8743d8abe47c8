// A bounded cache of directory name indexes, checked against the directory at every look-up
// and kept in step with this process's own changes.
//
// Following our own changes: right after a change the directory's time is recent, and it stays
// recent while this process goes on changing the directory, so an index that waited for a
// settled time would be read again for every change. An index that follows our changes is
// used while the time is recent, at this risk: a change by another program within the same
// clock tick as one of ours (or between our check before a change and the change) leaves the
// time we took after our change, and the index misses it. What that can do to a look-up:
// - a name another program removed stays in the index: the resolver's lstat of that spelling
//   fails, so the name shows as missing, as it is (its spelling is the old one's);
// - a name another program made is missing from the index: spelled exactly, the resolver's
//   lstat finds it before the index is asked, and an exclusive create of it fails; only a
//   look-up in another letter case misses it and resolves it as a new name.
// That last case is the risk taken, for a time: an index that follows our changes serves for
// kUnsureNanoseconds after it could first have missed a change, then the directory is read
// again. Where no change of ours follows, a racy index serves no second look-up: a directory
// that only others change is read again until its time settles.
#include "platform/dos/nameindex.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// How many directories keep their index.
constexpr std::size_t kKeptDirectories = 128;
// A modification time closer than this to the current time may hide a later change.
constexpr long long kRacyNanoseconds = 50'000'000;
// How long an index that may miss another program's change is used while it follows our own
// changes: reading a directory of 10,000 names once in this time costs little beside the
// changes themselves.
constexpr long long kUnsureNanoseconds = 1'000'000'000;

std::atomic<std::uint64_t> listings{0};

std::string FoldCase(const std::string& name) {
  std::string folded = name;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

long long Nanoseconds(const struct timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

long long Now(clockid_t clock) {
  struct timespec now;
  ::clock_gettime(clock, &now);
  return Nanoseconds(now);
}

DosDirectoryStamp StampOf(const struct stat& info) {
  return DosDirectoryStamp{info.st_dev, info.st_ino, Nanoseconds(info.st_mtim)};
}

std::optional<DosDirectoryStamp> StampOf(const std::string& directory) {
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0) return std::nullopt;
  return StampOf(info);
}

bool IsRacy(const DosDirectoryStamp& stamp) {
  return Now(CLOCK_REALTIME) - stamp.modified < kRacyNanoseconds;
}

// The spellings in one directory of a name that differ only in case; nearly always one.
struct Spellings {
  std::string first;                // the smallest by strcmp
  std::vector<std::string> others;

  void add(const std::string& name) {
    if (name == first || std::find(others.begin(), others.end(), name) != others.end()) return;
    if (name < first) {
      others.push_back(std::move(first));
      first = name;
    } else {
      others.push_back(name);
    }
  }

  // Every spelling, smallest first.
  std::vector<std::string> all() const {
    std::vector<std::string> spellings = others;
    std::sort(spellings.begin(), spellings.end());
    spellings.insert(spellings.begin(), first);
    return spellings;
  }

  // Whether a spelling is left.
  bool remove(const std::string& name) {
    if (name == first) {
      if (others.empty()) return false;
      auto smallest = std::min_element(others.begin(), others.end());
      first = std::move(*smallest);
      others.erase(smallest);
    } else {
      others.erase(std::remove(others.begin(), others.end(), name), others.end());
    }
    return true;
  }
};

}  // namespace

struct DosDirectoryIndex {
  DosDirectoryStamp stamp;
  std::unordered_map<std::string, Spellings> names;  // by folded name
  // From when (CLOCK_MONOTONIC) the names may miss a change by another program that left the
  // stamp as it was; none while they are complete for the stamp.
  std::optional<long long> unsureSince;
  bool followsOwnChanges = false;

  std::optional<std::string> find(const std::string& name) const {
    auto found = names.find(FoldCase(name));
    if (found == names.end()) return std::nullopt;
    return found->second.first;
  }

  void add(const std::string& name) {
    auto [slot, added] = names.try_emplace(FoldCase(name), Spellings{name, {}});
    if (!added) slot->second.add(name);
  }

  void remove(const std::string& name) {
    auto found = names.find(FoldCase(name));
    if (found != names.end() && !found->second.remove(name)) names.erase(found);
  }

  bool serves(long long now) const {
    return !unsureSince || (followsOwnChanges && now - *unsureSince < kUnsureNanoseconds);
  }
};

namespace {

// Reads the names of directory; the stamp is taken before the names, so a change while they
// are read gives the directory another time than the index has.
std::shared_ptr<DosDirectoryIndex> ReadIndex(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return nullptr;
  }
  listings.fetch_add(1, std::memory_order_relaxed);
  auto index = std::make_shared<DosDirectoryIndex>();
  index->stamp = StampOf(info);
  if (IsRacy(index->stamp)) index->unsureSince = Now(CLOCK_MONOTONIC);
  // The entries straight from the descriptor: a directory stream would check the descriptor
  // again (a status and two flag calls), and an index is read often in directories that are
  // being filled.
  alignas(struct dirent64) char buffer[16384];
  ssize_t got;
  while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
        continue;
      index->add(entry->d_name);
    }
  }
  ::close(fd);
  return index;
}

// The indexes by host path, most recently used first.
class NameIndexCache {
 public:
  static NameIndexCache& Get() {
    static NameIndexCache cache;
    return cache;
  }

  // The index kept for directory when it serves for the directory's stamp, else null. A
  // change that follows copies an index that a snapshot still holds.
  std::shared_ptr<const DosDirectoryIndex> serving(const std::string& directory,
                                                   const DosDirectoryStamp& stamp) {
    std::lock_guard lock(mutex_);
    auto kept = byPath_.find(directory);
    if (kept == byPath_.end()) return nullptr;
    const DosDirectoryIndex& index = *kept->second->second;
    if (index.stamp != stamp) {
      erase(kept);
      return nullptr;
    }
    if (!index.serves(Now(CLOCK_MONOTONIC))) return nullptr;
    recent_.splice(recent_.begin(), recent_, kept->second);
    return kept->second->second;
  }

  void keep(const std::string& directory, std::shared_ptr<DosDirectoryIndex> index) {
    std::lock_guard lock(mutex_);
    auto found = byPath_.find(directory);
    if (found != byPath_.end()) erase(found);
    recent_.emplace_front(directory, std::move(index));
    byPath_[directory] = recent_.begin();
    while (recent_.size() > kKeptDirectories) erase(byPath_.find(recent_.back().first));
  }

  // Applies a change of ours to the index kept under directory and to those of the same
  // directory under other paths (through a link): in place when they had the stamp from
  // before the change, else they are dropped.
  void follow(const std::string& directory, const std::optional<DosDirectoryStamp>& before,
              const std::optional<DosDirectoryStamp>& after, const std::string* removed,
              const std::string* added) {
    bool followed = before && after && before->sameDirectory(*after);
    std::lock_guard lock(mutex_);
    long long now = Now(CLOCK_MONOTONIC);
    for (auto entry = recent_.begin(); entry != recent_.end();) {
      auto next = std::next(entry);
      const DosDirectoryIndex& kept = *entry->second;
      if (entry->first == directory || (before && kept.stamp.sameDirectory(*before)) ||
          (after && kept.stamp.sameDirectory(*after))) {
        if (followed && kept.stamp == *before) {
          if (entry->second.use_count() > 1)
            entry->second = std::make_shared<DosDirectoryIndex>(kept);
          DosDirectoryIndex& index = *entry->second;
          if (removed) index.remove(*removed);
          if (added) index.add(*added);
          index.stamp = *after;
          if (!index.unsureSince) index.unsureSince = now;
          index.followsOwnChanges = true;
        } else {
          erase(byPath_.find(entry->first));
        }
      }
      entry = next;
    }
  }

  // Drops the index kept under directory and every index of the same directory under another
  // path (through a link).
  void forget(const std::string& directory, const std::optional<DosDirectoryStamp>& stamp) {
    follow(directory, std::nullopt, stamp, nullptr, nullptr);
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<DosDirectoryIndex>>;

  void erase(std::unordered_map<std::string, std::list<Entry>::iterator>::iterator found) {
    recent_.erase(found->second);
    byPath_.erase(found);
  }

  std::mutex mutex_;
  std::list<Entry> recent_;
  std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
};

// The index of directory that serves now, read when none does. A read one is kept also when
// racy: it serves no other look-up then, but a change of ours that follows while the
// directory has its stamp makes it one that follows our changes.
std::shared_ptr<const DosDirectoryIndex> IndexOf(const std::string& directory) {
  std::optional<DosDirectoryStamp> stamp = StampOf(directory);
  if (!stamp) return nullptr;
  NameIndexCache& cache = NameIndexCache::Get();
  if (std::shared_ptr<const DosDirectoryIndex> kept = cache.serving(directory, *stamp))
    return kept;
  std::shared_ptr<DosDirectoryIndex> index = ReadIndex(directory);
  if (index) cache.keep(directory, index);
  return index;
}

}  // namespace

std::optional<std::string> DosFindNameIgnoringCase(const std::string& directory,
                                                   const std::string& name) {
  std::shared_ptr<const DosDirectoryIndex> index = IndexOf(directory);
  if (!index) return std::nullopt;
  return index->find(name);
}

DosNameSnapshot::DosNameSnapshot(const std::string& directory) : index_(IndexOf(directory)) {}

std::vector<std::string> DosNameSnapshot::spellings(const std::string& name) const {
  if (!index_) return {};
  auto found = index_->names.find(FoldCase(name));
  if (found == index_->names.end()) return {};
  return found->second.all();
}

void DosForgetNameIndex(const std::string& directory) {
  NameIndexCache::Get().forget(directory, StampOf(directory));
}

std::uint64_t DosNameIndexListings() { return listings.load(std::memory_order_relaxed); }

DosNameChange::DosNameChange(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) {
    name_ = hostPath;
  } else {
    directory_ = slash == 0 ? std::string("/") : hostPath.substr(0, slash);
    name_ = hostPath.substr(slash + 1);
  }
  before_ = StampOf(directory_);
}

void DosNameChange::made() {
  NameIndexCache::Get().follow(directory_, before_, StampOf(directory_), nullptr, &name_);
}

void DosNameChange::removed() {
  NameIndexCache::Get().follow(directory_, before_, StampOf(directory_), &name_, nullptr);
}

void DosNameChange::movedTo(const DosNameChange& target) {
  NameIndexCache& cache = NameIndexCache::Get();
  bool sameDirectory = directory_ == target.directory_ ||
                       (before_ && target.before_ && before_->sameDirectory(*target.before_));
  if (sameDirectory) {
    // Both identities were taken before the rename: when they differ, something else changed
    // the directory between them.
    std::optional<DosDirectoryStamp> before =
        before_ == target.before_ ? before_ : std::nullopt;
    cache.follow(directory_, before, StampOf(directory_), &name_, &target.name_);
    return;
  }
  cache.follow(directory_, before_, StampOf(directory_), &name_, nullptr);
  cache.follow(target.directory_, target.before_, StampOf(target.directory_), nullptr,
               &target.name_);
}

// A bounded cache of directory name indexes, checked against the directory at every look-up.
#include "platform/dos/nameindex.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// How many directories keep their index.
constexpr std::size_t kKeptDirectories = 128;
// A modification time closer than this to the current time may hide a later change.
constexpr long long kRacyNanoseconds = 50'000'000;

std::string FoldCase(const std::string& name) {
  std::string folded = name;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

long long Nanoseconds(const struct timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The directory as an index was read from it.
struct DirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  long long modified = 0;  // st_mtim in nanoseconds

  static DirectoryStamp Of(const struct stat& info) {
    return DirectoryStamp{info.st_dev, info.st_ino, Nanoseconds(info.st_mtim)};
  }
  bool operator==(const DirectoryStamp&) const = default;
};

struct DirectoryIndex {
  DirectoryStamp stamp;
  std::unordered_map<std::string, std::string> names;  // folded name -> spelling

  std::optional<std::string> find(const std::string& name) const {
    auto found = names.find(FoldCase(name));
    if (found == names.end()) return std::nullopt;
    return found->second;
  }
};

// Reads the names of directory; the stamp is taken before the names, so a change while they
// are read gives the directory another time than the index has.
std::shared_ptr<const DirectoryIndex> ReadIndex(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return nullptr;
  }
  DIR* handle = ::fdopendir(fd);
  if (!handle) {
    ::close(fd);
    return nullptr;
  }
  auto index = std::make_shared<DirectoryIndex>();
  index->stamp = DirectoryStamp::Of(info);
  while (struct dirent* entry = ::readdir(handle)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    auto [slot, added] = index->names.try_emplace(FoldCase(entry->d_name), entry->d_name);
    if (!added && std::strcmp(entry->d_name, slot->second.c_str()) < 0)
      slot->second = entry->d_name;
  }
  ::closedir(handle);
  return index;
}

bool IsRacy(const DirectoryStamp& stamp) {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - stamp.modified < kRacyNanoseconds;
}

// The indexes by host path, most recently used first.
class NameIndexCache {
 public:
  static NameIndexCache& Get() {
    static NameIndexCache cache;
    return cache;
  }

  std::shared_ptr<const DirectoryIndex> find(const std::string& directory,
                                             const DirectoryStamp& stamp) {
    std::lock_guard lock(mutex_);
    auto found = byPath_.find(directory);
    if (found == byPath_.end()) return nullptr;
    if (found->second->second->stamp != stamp) {
      erase(found);
      return nullptr;
    }
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
  }

  void keep(const std::string& directory, std::shared_ptr<const DirectoryIndex> index) {
    std::lock_guard lock(mutex_);
    auto found = byPath_.find(directory);
    if (found != byPath_.end()) erase(found);
    recent_.emplace_front(directory, std::move(index));
    byPath_[directory] = recent_.begin();
    while (recent_.size() > kKeptDirectories) erase(byPath_.find(recent_.back().first));
  }

  // Drops the index kept under directory and every index of the same directory under another
  // path (through a link).
  void forget(const std::string& directory, const std::optional<DirectoryStamp>& stamp) {
    std::lock_guard lock(mutex_);
    auto found = byPath_.find(directory);
    if (found != byPath_.end()) erase(found);
    if (!stamp) return;
    for (auto entry = recent_.begin(); entry != recent_.end();) {
      auto next = std::next(entry);
      if (entry->second->stamp.device == stamp->device &&
          entry->second->stamp.inode == stamp->inode)
        erase(byPath_.find(entry->first));
      entry = next;
    }
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const DirectoryIndex>>;

  void erase(std::unordered_map<std::string, std::list<Entry>::iterator>::iterator found) {
    recent_.erase(found->second);
    byPath_.erase(found);
  }

  std::mutex mutex_;
  std::list<Entry> recent_;
  std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
};

}  // namespace

std::optional<std::string> DosFindNameIgnoringCase(const std::string& directory,
                                                   const std::string& name) {
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0) return std::nullopt;
  NameIndexCache& cache = NameIndexCache::Get();
  if (auto index = cache.find(directory, DirectoryStamp::Of(info))) return index->find(name);
  std::shared_ptr<const DirectoryIndex> index = ReadIndex(directory);
  if (!index) return std::nullopt;
  std::optional<std::string> found = index->find(name);
  if (!IsRacy(index->stamp)) cache.keep(directory, std::move(index));
  return found;
}

void DosForgetNameIndex(const std::string& directory) {
  struct stat info;
  std::optional<DirectoryStamp> stamp;
  if (::stat(directory.c_str(), &info) == 0) stamp = DirectoryStamp::Of(info);
  NameIndexCache::Get().forget(directory, stamp);
}

void DosForgetNameIndexOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return;
  DosForgetNameIndex(slash == 0 ? std::string("/") : hostPath.substr(0, slash));
}

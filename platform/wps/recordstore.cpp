// The record store: folder records in memory, written in batches.
#include "platform/wps/recordstore.h"

#include "platform/dos/dos.h"
#include "platform/wps/names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

// Keeps folder records in memory and sends edits to disk in batches. Each request resolves its DOS
// path to a host directory, the key in folders_, and reads the record file on first use or when
// its identity differs. An edit goes both into the merged records, which answer queries, and into
// the change list, which load() replays over whatever the file then holds. dirty_ names the
// folders with such edits, and write() clears a folder's edits once they are on disk or its
// directory is gone. A Folder's hostDirectory, its map key and its name in dirty_ must stay equal.
WpsRecordStore::WpsRecordStore(Hooks hooks, ULONG lockTimeoutMilliseconds)
    : hooks_(std::move(hooks)), lockTimeout_(lockTimeoutMilliseconds) {}

void WpsRecordStore::applyChanges(const Folder& folder, WpsRecordFile* records) {
  for (const auto& [name, change] : folder.entryChanges) {
    // emplace leaves an existing key alone, so without this erase the record read from the file
    // would win over the change. A change without a value is a drop and ends here.
    records->objects.erase(name);
    if (change) records->objects.emplace(name, *change);
  }
  if (folder.folderChange) records->folder = folder.folderChange;
}

void WpsRecordStore::load(Folder* folder, const DosResolvedPath* directory) {
  folder->loaded = true;
  folder->state = State::Usable;
  // Emptied before anything can fail, so the early returns for TooLong and Refused leave no stale
  // records. The pending changes are not touched.
  folder->records = WpsRecordFile{};
  DosResolvedPath resolved;
  // From the folder's directory as it was just resolved, the record file is one name more.
  APIRET rc = directory && directory->exists && directory->isDirectory
                  ? DosResolveChild(*directory, kWpsRecordFileName, &resolved, DosFinalLink::Keep)
                  : DosResolvePath(WpsJoinPath(folder->dosDirectory, kWpsRecordFileName).c_str(),
                                   &resolved, DosFinalLink::Keep);
  // Only this error ends the load. After others the record path is put together by hand and the
  // file counts as missing, so later identity checks still have a path to look at.
  if (rc == ERROR_FILENAME_EXCED_RANGE) {
    folder->state = State::TooLong;
    return;
  }
  folder->recordHost = rc == NO_ERROR ? resolved.hostPath
                                      : folder->hostDirectory + "/" + kWpsRecordFileName;
  WpsRecordFile file;
  std::string problem;
  switch (read(folder, rc == NO_ERROR && resolved.exists, &file, &problem)) {
    case WpsRecordStatus::PathTooLong:
      folder->state = State::TooLong;
      return;
    case WpsRecordStatus::Damaged:
      file = WpsRecordFile{};
      // read() took the identity of the damaged file. Once the hook has set that file aside the
      // identity is taken again, or the next use would see a difference and load once more.
      // Without a hook, the folder is refused.
      if (hooks_.damaged && hooks_.damaged(folder->dosDirectory, problem)) {
        folder->identity = WpsIdentityOf(folder->recordHost);
      } else {
        folder->state = State::Refused;
        return;
      }
      break;
    case WpsRecordStatus::Missing:
    case WpsRecordStatus::Good:
      break;
  }
  applyChanges(*folder, &file);
  folder->records = std::move(file);
}

WpsRecordStatus WpsRecordStore::read(Folder* folder, bool exists, WpsRecordFile* file,
                                     std::string* problem) {
  if (!exists) {
    folder->identity = WpsFileIdentity{};
    return WpsRecordStatus::Missing;
  }
  // The file the path resolved to is read through one descriptor, and its identity is that of
  // the bytes read. A link is read the DOS way (which follows it only inside its drive); so is
  // a file that went in between.
  int fd = ::open(folder->recordHost.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat info;
  // Anything but a regular file, such as a directory or a pipe, is closed here and takes the same
  // way as a failed open.
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    // The identity is taken before the read: a replace in between makes the next use read
    // again.
    folder->identity = WpsIdentityOf(folder->recordHost);
    return WpsReadRecordFile(folder->dosDirectory, file, problem);
  }
  folder->identity = WpsIdentityOf(info);
  WpsRecordStatus status = WpsReadRecordFrom(fd, file, problem);
  ::close(fd);
  return status;
}

// Finds a folder without creating or reading one, so flushing a single folder does not load it
// first.
WpsRecordStore::Folder* WpsRecordStore::kept(const std::string& dosDirectory) {
  std::string host;
  if (DosPathToHost(dosDirectory.c_str(), &host) != NO_ERROR) return nullptr;
  auto known = folders_.find(host);
  if (known == folders_.end()) return nullptr;
  // write() locks and writes by this path, so it follows the spelling the caller used last.
  known->second.dosDirectory = dosDirectory;
  return &known->second;
}

WpsRecordStore::Folder* WpsRecordStore::folder(const std::string& dosDirectory) {
  DosResolvedPath directory;
  if (DosResolvePath(dosDirectory.c_str(), &directory) != NO_ERROR) return nullptr;
  // Keyed by host path, so two DOS spellings that resolve to one directory share one set of
  // records. Map nodes do not move, so the pointer stays good until the entry is erased.
  auto [it, fresh] = folders_.try_emplace(directory.hostPath);
  Folder* folder = &it->second;
  folder->hostDirectory = directory.hostPath;
  folder->dosDirectory = dosDirectory;
  if (fresh || !folder->loaded) {
    load(folder, &directory);
  } else if (folder->state != State::TooLong &&
             WpsIdentityOf(folder->recordHost) != folder->identity) {
    // Pending edits survive this second read, because load() applies them again to the new
    // contents.
    load(folder, &directory);
  }
  return folder;
}

// The reference points into the store, or to a shared empty set when the path does not resolve.
// Later calls can change or erase what it refers to, so copy what must last.
const WpsRecordFile& WpsRecordStore::records(const std::string& dosDirectory, State* state) {
  static const WpsRecordFile kNone;
  Folder* found = folder(dosDirectory);
  if (state != nullptr) *state = found != nullptr ? found->state : State::Refused;
  return found != nullptr ? found->records : kNone;
}

std::optional<WpsObjectRecord> WpsRecordStore::keptEntry(const std::string& hostDirectory,
                                                         const std::string& name) const {
  auto found = folders_.find(hostDirectory);
  if (found == folders_.end()) return std::nullopt;
  auto entry = found->second.records.objects.find(name);
  if (entry == found->second.records.objects.end()) return std::nullopt;
  return entry->second;
}

void WpsRecordStore::markDirty(Folder* folder) {
  // The hook runs only when the set goes from empty to filled: a second folder edited before the
  // flush does not call it again. The insert comes first, so dirty() is already true inside the
  // hook.
  bool first = dirty_.empty();
  dirty_.insert(folder->hostDirectory);
  if (first && hooks_.dirty) hooks_.dirty();
}

bool WpsRecordStore::setEntry(const std::string& dosDirectory, const std::string& name,
                              const WpsObjectRecord& record) {
  Folder* found = folder(dosDirectory);
  if (found == nullptr || found->state != State::Usable) return false;
  // The record the file (read again when it changed) or a pending change holds already is no
  // change: an object that wakes saves its state again, and the same record is not written
  // again.
  auto same = found->records.objects.find(name);
  // The spelling is compared as well: the same record under a name the map finds equal but spelled
  // differently is still a change to write.
  if (same != found->records.objects.end() && same->first == name && same->second == record)
    return true;
  // Erased first, so that a new spelling of the name replaces the old one.
  found->entryChanges.erase(name);
  found->entryChanges.emplace(name, record);
  found->records.objects.erase(name);
  found->records.objects.emplace(name, record);
  markDirty(found);
  return true;
}

bool WpsRecordStore::dropEntry(const std::string& dosDirectory, const std::string& name) {
  Folder* found = folder(dosDirectory);
  if (found == nullptr || found->state != State::Usable) return false;
  // There is nothing to drop only when neither the merged records nor the pending changes know the
  // name.
  if (found->records.objects.erase(name) == 0 && found->entryChanges.count(name) == 0)
    return true;
  found->entryChanges.erase(name);
  // The empty value stays as a marker. If the file is read again before the flush and still holds
  // the entry, load() removes it again.
  found->entryChanges.emplace(name, std::nullopt);
  markDirty(found);
  return true;
}

bool WpsRecordStore::setFolder(const std::string& dosDirectory, const WpsObjectRecord& record) {
  Folder* found = folder(dosDirectory);
  if (found == nullptr || found->state != State::Usable) return false;
  if (found->records.folder == record) return true;  // no change, as for an entry
  found->folderChange = record;
  found->records.folder = record;
  markDirty(found);
  return true;
}

// On a failed return the changes and the dirty mark stay, so the next flush tries again. The
// exception is a directory that is gone.
WpsRecordStore::Flushed WpsRecordStore::write(Folder* folder) {
  Flushed flushed;
  flushed.dosDirectory = folder->dosDirectory;
  if (folder->state == State::TooLong) {
    flushed.rc = ERROR_FILENAME_EXCED_RANGE;
    return flushed;
  }
  // Read, changed and written under the directory's lock, so that no other program's entry
  // written meanwhile is lost. A file system without locks is written all the same.
  DosDirectoryLock lock;
  APIRET rc = lock.acquire(folder->dosDirectory.c_str(), lockTimeout_);
  if (rc == ERROR_LOCK_VIOLATION) {
    flushed.locked = false;
    flushed.rc = rc;
    return flushed;
  }
  if (rc == ERROR_PATH_NOT_FOUND) {
    // The folder's directory is gone (another program removed or moved it): so are the
    // objects its changes were about.
    folder->entryChanges.clear();
    folder->folderChange.reset();
    // Forces a fresh read should the directory come back. The outcome keeps NO_ERROR, since
    // nothing is left to write.
    folder->loaded = false;
    dirty_.erase(folder->hostDirectory);
    return flushed;
  }
  if (rc != NO_ERROR && rc != ERROR_NOT_SUPPORTED) {
    flushed.rc = rc;
    return flushed;
  }
  if (WpsIdentityOf(folder->recordHost) != folder->identity) load(folder);
  if (folder->state != State::Usable) {
    flushed.rc = folder->state == State::TooLong ? ERROR_FILENAME_EXCED_RANGE
                                                 : ERROR_ACCESS_DENIED;
    return flushed;
  }
  // Taken before the write, because replacing a file inside a directory alters the directory's own
  // times.
  WpsFileIdentity before = WpsIdentityOf(folder->hostDirectory);
  flushed.rc = WpsWriteRecordFile(folder->dosDirectory, folder->records);
  if (flushed.rc != NO_ERROR) return flushed;
  // Taking the new file's identity keeps the next use from reading back what was just written.
  folder->identity = WpsIdentityOf(folder->recordHost);
  folder->entryChanges.clear();
  folder->folderChange.reset();
  dirty_.erase(folder->hostDirectory);
  if (hooks_.written) hooks_.written(folder->hostDirectory, before);
  return flushed;
}

std::vector<WpsRecordStore::Flushed> WpsRecordStore::flush() {
  std::vector<Flushed> outcomes;
  // A copy, because write() erases from dirty_ while this loop runs.
  std::vector<std::string> waiting(dirty_.begin(), dirty_.end());
  for (const std::string& host : waiting) {
    auto found = folders_.find(host);
    if (found == folders_.end()) {
      dirty_.erase(host);
      continue;
    }
    outcomes.push_back(write(&found->second));
  }
  return outcomes;
}

std::optional<WpsRecordStore::Flushed> WpsRecordStore::flush(const std::string& dosDirectory) {
  Folder* found = kept(dosDirectory);
  if (found == nullptr || dirty_.count(found->hostDirectory) == 0) return std::nullopt;
  return write(found);
}

void WpsRecordStore::moved(const std::string& oldHostDirectory,
                           const std::string& newHostDirectory) {
  std::vector<std::string> keys;
  // Paths with a common prefix are neighbours in the sorted map, so the scan stops at the first
  // mismatch. WpsWithin then sorts out siblings: "/a/docs2" begins with "/a/docs" but is not
  // inside it. Keys are collected first, as changing them would disturb the iteration.
  for (auto it = folders_.lower_bound(oldHostDirectory);
       it != folders_.end() && it->first.compare(0, oldHostDirectory.size(), oldHostDirectory) == 0;
       ++it)
    if (WpsWithin(it->first, oldHostDirectory)) keys.push_back(it->first);
  for (const std::string& key : keys) {
    // Moving "/a/docs" to "/b/text" turns the key "/a/docs/x" into "/b/text/x"; for the directory
    // itself the remainder is empty.
    std::string newKey = newHostDirectory + key.substr(oldHostDirectory.size());
    auto node = folders_.extract(key);
    Folder& folder = node.mapped();
    folder.hostDirectory = newKey;
    if (WpsWithin(folder.recordHost, oldHostDirectory))
      folder.recordHost = newHostDirectory + folder.recordHost.substr(oldHostDirectory.size());
    std::string dosPath;
    if (DosPathFromHost(newKey, &dosPath) == NO_ERROR) folder.dosDirectory = dosPath;
    node.key() = newKey;
    // Inserting a node fails when its key is taken, so whatever was kept under the new path goes
    // first.
    folders_.erase(newKey);
    folders_.insert(std::move(node));
    if (dirty_.erase(key) > 0) dirty_.insert(newKey);
  }
}

void WpsRecordStore::forget(const std::string& hostDirectory) {
  for (auto it = folders_.lower_bound(hostDirectory);
       it != folders_.end() && it->first.compare(0, hostDirectory.size(), hostDirectory) == 0;) {
    // The prefix test alone would also drop siblings with longer names. The dirty mark goes before
    // the node, whose key it needs.
    if (WpsWithin(it->first, hostDirectory)) {
      dirty_.erase(it->first);
      it = folders_.erase(it);
    } else {
      ++it;
    }
  }
}

// The record store: folder records in memory, written in batches.
#include "platform/wps/recordstore.h"

#include "platform/dos/dos.h"
#include "platform/dos/nameindex.h"
#include "platform/wps/names.h"
#include "platform/wps/recordlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

// Each hook may be left empty: the store tests one before it calls it. Without a damaged hook a
// damaged record file is never set aside, and its folder becomes Refused.
WpsRecordStore::WpsRecordStore(Hooks hooks, ULONG lockTimeoutMilliseconds)
    : hooks_(std::move(hooks)), lockTimeout_(lockTimeoutMilliseconds) {}

// Lays the waiting changes over freshly read records. Erasing comes first because emplace leaves
// an existing key alone; a change without a record (a drop) then stops at the erase. With A, B and
// C in the file, A set and B dropped, the result is the new A and C.
void WpsRecordStore::applyChanges(const Folder& folder, WpsRecordFile* records) {
  for (const auto& [name, change] : folder.entryChanges) {
    records->objects.erase(name);
    if (change) records->objects.emplace(name, *change);
  }
  if (folder.folderChange) records->folder = folder.folderChange;
}

// Starts from Usable and empty records, so each early return leaves a folder that shows no
// records. The waiting changes in entryChanges and folderChange are not touched here, which is
// what lets a folder be read again at any time without losing them.
void WpsRecordStore::load(Folder* folder, const DosResolvedPath* directory) {
  folder->loaded = true;
  folder->state = State::Usable;
  folder->records = WpsRecordFile{};
  DosResolvedPath resolved;
  // From the folder's directory as it was just resolved, the record file is one name more.
  APIRET rc = directory && directory->exists && directory->isDirectory
                  ? DosResolveChild(*directory, kWpsRecordFileName, &resolved, DosFinalLink::Keep)
                  : DosResolvePath(WpsJoinPath(folder->dosDirectory, kWpsRecordFileName).c_str(),
                                   &resolved, DosFinalLink::Keep);
  // Returns before the host paths and identities are taken, so nothing in a TooLong folder can be
  // compared with the disk; folder() leaves it out of that check for this reason.
  if (rc == ERROR_FILENAME_EXCED_RANGE) {
    folder->state = State::TooLong;
    return;
  }
  folder->recordHost = rc == NO_ERROR ? resolved.hostPath
                                      : folder->hostDirectory + "/" + kWpsRecordFileName;
  DosResolvedPath changes;
  rc = directory && directory->exists && directory->isDirectory
           ? DosResolveChild(*directory, kWpsChangeFileName, &changes, DosFinalLink::Keep)
           : DosResolvePath(WpsJoinPath(folder->dosDirectory, kWpsChangeFileName).c_str(),
                            &changes, DosFinalLink::Keep);
  folder->changesHost = rc == NO_ERROR ? changes.hostPath
                                       : folder->hostDirectory + "/" + kWpsChangeFileName;
  WpsRecordFile file;
  std::string problem;
  switch (read(folder, rc == NO_ERROR && resolved.exists, &file, &problem)) {
    case WpsRecordStatus::PathTooLong:
      folder->state = State::TooLong;
      return;
    case WpsRecordStatus::Damaged:
      // Parsing may have filled part of the records before it failed, so they are emptied before
      // the hook decides what happens.
      file = WpsRecordFile{};
      if (hooks_.damaged && hooks_.damaged(folder->dosDirectory, problem)) {
        // The hook has set the file aside, so the identity taken while reading no longer describes
        // what is at that path. It is taken again, or the next use would see a change and read
        // once more.
        folder->identity = WpsIdentityOf(folder->recordHost);
        folder->changesEnd = 0;
      } else {
        folder->state = State::Refused;
        return;
      }
      break;
    case WpsRecordStatus::Missing:
    case WpsRecordStatus::Good:
      break;
  }
  // The file's content comes first and the waiting changes go over it: where another program and
  // this one changed the same entry, this one's change wins, and the other program's other entries
  // stay.
  applyChanges(*folder, &file);
  folder->records = std::move(file);
}

// Fills file from the record file and then from its change file. Changes are replayed only on a
// record file that parsed, since without one there are no bytes for them to extend. The caller
// lays the waiting changes on top.
WpsRecordStatus WpsRecordStore::read(Folder* folder, bool exists, WpsRecordFile* file,
                                     std::string* problem) {
  folder->changesEnd = 0;
  if (!exists) {
    folder->identity = WpsFileIdentity{};
    folder->changesIdentity = WpsIdentityOf(folder->changesHost);
    return WpsRecordStatus::Missing;
  }
  // The file the path resolved to is read through one descriptor, and its identity is that of
  // the bytes read. A link is read the DOS way (which follows it only inside its drive); so is
  // a file that went in between.
  int fd = ::open(folder->recordHost.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat info;
  // A directory, pipe or device gives up its descriptor here and takes the same way as a link,
  // through WpsReadRecordText.
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  std::string text;
  WpsRecordStatus status = WpsRecordStatus::Good;
  if (fd < 0) {
    // The identity is taken before the read: a replace in between makes the next use read
    // again.
    folder->identity = WpsIdentityOf(folder->recordHost);
    status = WpsReadRecordText(folder->dosDirectory, &text, problem);
  } else {
    folder->identity = WpsIdentityOf(info);
    if (!WpsReadAll(fd, &text)) {
      if (problem) *problem = "the file cannot be read";
      status = WpsRecordStatus::Damaged;
    }
    ::close(fd);
  }
  if (status == WpsRecordStatus::Good) status = WpsParseRecordFile(text, file, problem);
  if (status != WpsRecordStatus::Good) return status;
  // Taken from the very bytes that were parsed, not from a second look at the file, so the change
  // file is matched against the records it is about to alter.
  folder->recordBase = WpsRecordBaseOf(text);
  readChanges(folder, file);
  return status;
}

// A changesEnd of 0 means that no entry on the disk counts, and append then begins with a start
// entry. It stays 0 when the file is absent, unreadable or extends other bytes. The identity is
// taken in each of these cases too, so that the next use does not read again for nothing.
void WpsRecordStore::readChanges(Folder* folder, WpsRecordFile* file) {
  folder->changesEnd = 0;
  int fd = ::open(folder->changesHost.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    if (fd >= 0) ::close(fd);
    folder->changesIdentity = WpsIdentityOf(folder->changesHost);
    return;
  }
  folder->changesIdentity = WpsIdentityOf(info);
  std::string text;
  bool read = S_ISREG(info.st_mode) && WpsReadAll(fd, &text);
  ::close(fd);
  // What cannot be read is left as it is: the next append starts the file anew.
  if (read)
    folder->changesEnd =
        WpsReplayChanges(text, folder->recordBase, file);
}

// Since either file counts, the store's own writes must take the identities again afterwards:
// append for the change file, which is all it writes, and fold for both. Otherwise the store would
// take its own write for another program's.
bool WpsRecordStore::changedOnDisk(const Folder& folder) {
  return WpsIdentityOf(folder.recordHost) != folder.identity ||
         WpsIdentityOf(folder.changesHost) != folder.changesIdentity;
}

// Held directories are resolved level by level. With C:\A held, C:\A\B is resolved from it and
// held as well, after which C:\A\B\C can be resolved from C:\A\B. Asked for before C:\A\B, it
// finds no held parent, takes the full resolution and is not added.
APIRET WpsRecordStore::resolve(const std::string& dosDirectory, DosResolvedPath* resolved,
                               DosFinalLink finalLink) {
  if (heldResolved_.empty()) return DosResolvePath(dosDirectory.c_str(), resolved, finalLink);
  if (auto known = heldResolved_.find(dosDirectory); known != heldResolved_.end()) {
    *resolved = known->second;
    return NO_ERROR;
  }
  auto holder = heldResolved_.find(WpsParentPath(dosDirectory));
  APIRET rc = holder == heldResolved_.end()
                  ? DosResolvePath(dosDirectory.c_str(), resolved, finalLink)
                  : DosResolveChild(holder->second, WpsLastName(dosDirectory).c_str(), resolved,
                                    finalLink);
  if (rc == NO_ERROR && holder != heldResolved_.end() && resolved->exists &&
      resolved->isDirectory)
    heldResolved_.emplace(dosDirectory, *resolved);
  return rc;
}

// The map is ordered by DOS path but the match is on host paths, so the whole map is scanned.
void WpsRecordStore::forgetResolved(const std::string& hostDirectory) {
  std::erase_if(heldResolved_, [&](const auto& held) {
    return WpsWithin(held.second.hostPath, hostDirectory);
  });
}

// Finds a folder without reading its files again. The DOS path is renewed, because later writes
// build the file names from it.
WpsRecordStore::Folder* WpsRecordStore::kept(const std::string& dosDirectory) {
  DosResolvedPath directory;
  if (resolve(dosDirectory, &directory) != NO_ERROR) return nullptr;
  auto known = folders_.find(directory.hostPath);
  if (known == folders_.end()) return nullptr;
  known->second.dosDirectory = dosDirectory;
  return &known->second;
}

// Folders are kept by host path, so two DOS spellings of one directory share one entry and its
// waiting changes; the latest spelling is kept. The pointer stays good while other folders are
// added, until this folder is erased.
WpsRecordStore::Folder* WpsRecordStore::folder(const std::string& dosDirectory) {
  DosResolvedPath directory;
  if (resolve(dosDirectory, &directory) != NO_ERROR) return nullptr;
  auto [it, fresh] = folders_.try_emplace(directory.hostPath);
  Folder* folder = &it->second;
  folder->hostDirectory = directory.hostPath;
  folder->dosDirectory = dosDirectory;
  // An entry can be known and yet not loaded: write() clears the flag when the directory was gone,
  // so that one made anew at the same place is read from the start.
  if (fresh || !folder->loaded) {
    load(folder, &directory);
  } else if (folder->state != State::TooLong && changedOnDisk(*folder)) {
    load(folder, &directory);
  }
  return folder;
}

// The reference is to the live records: a later change or a new read alters them, and forget()
// destroys them. A path that cannot be resolved gives the static empty set and reports Refused.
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

// The hook is called only when the set goes from empty to not empty. Changes in two folders call
// it once; after a flush has emptied the set, the next change calls it again. The folder is
// inserted first, so dirty() is already true inside the hook.
void WpsRecordStore::markDirty(Folder* folder) {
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
  // The lookup may find the name in another spelling, so the key is compared exactly as well: the
  // same record under a new spelling is still a change to be written.
  if (same != found->records.objects.end() && same->first == name && same->second == record)
    return true;
  // Erased first, so that a new spelling of the name replaces the old one.
  found->entryChanges.erase(name);
  found->entryChanges.emplace(name, record);
  // The records change along with the waiting change, so that records() and keptEntry() show it
  // before any flush, and fold can write the records as they stand.
  found->records.objects.erase(name);
  found->records.objects.emplace(name, record);
  markDirty(found);
  return true;
}

bool WpsRecordStore::dropEntry(const std::string& dosDirectory, const std::string& name) {
  Folder* found = folder(dosDirectory);
  if (found == nullptr || found->state != State::Usable) return false;
  // The first test also does the erasing. Only a name that is neither in the records nor among the
  // waiting changes needs no write.
  if (found->records.objects.erase(name) == 0 && found->entryChanges.count(name) == 0)
    return true;
  found->entryChanges.erase(name);
  // The drop is kept as an entry of its own even when it cancels a waiting set, because the files
  // on the disk may hold an older record of that name.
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

// Every return with an error comes before the waiting changes are cleared, so they and the dirty
// mark stay for the next flush. The order matters: lock, compare with the disk, read again if
// needed, then write.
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
  DosResolvedPath directory;
  APIRET rc = resolve(folder->dosDirectory, &directory);
  if (rc == NO_ERROR) rc = lock.acquire(directory, lockTimeout_);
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
    // The outcome keeps NO_ERROR: with the directory gone there is nothing left to write, and
    // trying again would not help.
    folder->loaded = false;
    dirty_.erase(folder->hostDirectory);
    return flushed;
  }
  if (rc != NO_ERROR && rc != ERROR_NOT_SUPPORTED) {
    flushed.rc = rc;
    return flushed;
  }
  if (changedOnDisk(*folder)) load(folder, &directory);
  if (folder->state != State::Usable) {
    flushed.rc = folder->state == State::TooLong ? ERROR_FILENAME_EXCED_RANGE
                                                 : ERROR_ACCESS_DENIED;
    return flushed;
  }
  // Taken before the write, since creating or replacing a file in a directory changes the
  // directory's own times.
  WpsFileIdentity before = WpsIdentityOf(folder->hostDirectory);
  // An append needs a record file for its start entry to name, so a folder without one is written
  // whole. So is a folder under held syncs, as append always syncs.
  flushed.rc = folder->identity.exists && !syncsHeld(folder->hostDirectory)
                   ? append(folder, directory)
                   : fold(folder, directory);
  if (flushed.rc != NO_ERROR) return flushed;
  folder->entryChanges.clear();
  folder->folderChange.reset();
  dirty_.erase(folder->hostDirectory);
  if (hooks_.written) hooks_.written(folder->hostDirectory, before);
  return flushed;
}

// Writes only the waiting changes, or hands over to fold. With a record file of 1000 bytes and
// entries ending at 900, 100 more bytes are still appended, while 101 lead to a fold. A new change
// file's start entry counts towards this too.
APIRET WpsRecordStore::append(Folder* folder, const DosResolvedPath& directory) {
  std::string bytes;
  if (folder->changesEnd == 0)
    bytes = WpsChangeFileStart(folder->recordBase);
  for (const auto& [name, change] : folder->entryChanges)
    bytes += WpsEntryChangeText(name, change);
  if (folder->folderChange) bytes += WpsFolderChangeText(*folder->folderChange);
  // Past the record file's size, reading the changes would cost more than the record itself.
  if (folder->changesEnd + bytes.size() > folder->recordBase.size) return fold(folder, directory);
  // A read-only record file keeps its changes out too, as it keeps out a replace; one that
  // shows (another program took its hidden attribute) is written whole, hidden again.
  FILESTATUS3 status{};
  std::string record = WpsJoinPath(folder->dosDirectory, kWpsRecordFileName);
  if (DosQueryPathInfo(record.c_str(), FIL_STANDARD, &status, sizeof status) == NO_ERROR) {
    if ((status.attrFile & FILE_READONLY) != 0) return ERROR_ACCESS_DENIED;
    if ((status.attrFile & FILE_HIDDEN) == 0) return fold(folder, directory);
  }
  std::string changes = WpsJoinPath(folder->dosDirectory, kWpsChangeFileName);
  std::uint64_t end = 0;
  // The append goes by the end of the last whole entry, not by the file's size, so a torn tail
  // does not count as content. When it fails, changesEnd keeps its value and the next flush tries
  // from the same place.
  APIRET rc = DosAppendSynced(changes.c_str(), folder->changesEnd, bytes, FILE_HIDDEN, &end);
  if (rc != NO_ERROR) return rc;
  folder->changesEnd = end;
  folder->changesIdentity = WpsIdentityOf(folder->changesHost);
  return NO_ERROR;
}

// Does not look at entryChanges: the records already contain them, put there by the setters or by
// load. Until the new record file is written nothing kept is altered, so a failure leaves the
// folder as it was.
APIRET WpsRecordStore::fold(Folder* folder, const DosResolvedPath& directory) {
  std::string text = WpsRecordFileText(folder->records);
  DosResolvedPath recordFile;
  APIRET rc = DosResolveChild(directory, kWpsRecordFileName, &recordFile);
  if (rc == NO_ERROR)
    rc = WpsWriteRecordText(recordFile, text,
                            syncsHeld(folder->hostDirectory) ? DosReplaceFile::Sync::Deferred
                                                             : DosReplaceFile::Sync::Synced);
  if (rc != NO_ERROR) return rc;
  folder->identity = WpsIdentityOf(folder->recordHost);
  folder->recordBase = WpsRecordBaseOf(text);
  // The change file extended the old record file and is not applied to the new one; it goes
  // only so that it takes no room (left by a failure or a kill, the next append starts it anew).
  if (folder->changesIdentity.exists) {
    DosNameChange removal(folder->changesHost);
    if (::unlink(folder->changesHost.c_str()) == 0) removal.removed();
  }
  // The next append must begin with a start entry that names the new record file, whether or not
  // the old change file could be removed.
  folder->changesEnd = 0;
  folder->changesIdentity = WpsIdentityOf(folder->changesHost);
  return NO_ERROR;
}

std::vector<WpsRecordStore::Flushed> WpsRecordStore::flush() {
  std::vector<Flushed> outcomes;
  // A copy, because write() takes folders out of dirty_ while the loop runs. A folder that fails
  // does not keep the others from being written; each has its own outcome.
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

// Gives the kept folders their new keys without reading or writing their files, so waiting changes
// survive the move. The keys are gathered first, since changing them during the walk would disturb
// the order it relies on.
void WpsRecordStore::moved(const std::string& oldHostDirectory,
                           const std::string& newHostDirectory) {
  std::vector<std::string> keys;
  // Keys that begin with the old path lie together in the map, so the walk ends at the first that
  // does not. A shared beginning is not enough: for /d/a it also meets /d/ab, which WpsWithin
  // keeps out.
  for (auto it = folders_.lower_bound(oldHostDirectory);
       it != folders_.end() && it->first.compare(0, oldHostDirectory.size(), oldHostDirectory) == 0;
       ++it)
    if (WpsWithin(it->first, oldHostDirectory)) keys.push_back(it->first);
  for (const std::string& key : keys) {
    // With /d/a moved to /e/b, the key /d/a/x becomes /e/b followed by /x; the directory itself
    // adds nothing and becomes /e/b.
    std::string newKey = newHostDirectory + key.substr(oldHostDirectory.size());
    auto node = folders_.extract(key);
    Folder& folder = node.mapped();
    folder.hostDirectory = newKey;
    // The file may have resolved to a place outside the moved directory; such a path did not move
    // and is kept.
    if (WpsWithin(folder.recordHost, oldHostDirectory))
      folder.recordHost = newHostDirectory + folder.recordHost.substr(oldHostDirectory.size());
    if (WpsWithin(folder.changesHost, oldHostDirectory))
      folder.changesHost = newHostDirectory + folder.changesHost.substr(oldHostDirectory.size());
    std::string dosPath;
    if (DosPathFromHost(newKey, &dosPath) == NO_ERROR) folder.dosDirectory = dosPath;
    node.key() = newKey;
    // Inserting a node does nothing when its key is taken, so whatever was kept for the new path
    // goes first; otherwise the moved folder and its waiting changes would be lost.
    folders_.erase(newKey);
    folders_.insert(std::move(node));
    if (dirty_.erase(key) > 0) dirty_.insert(newKey);
  }
  forgetResolved(oldHostDirectory);
}

// Waiting changes are dropped, not written. The dirty mark goes before the folder because the key
// it is found by belongs to the node being erased.
void WpsRecordStore::forget(const std::string& hostDirectory) {
  std::erase_if(syncsHeld_, [&](const std::string& held) { return WpsWithin(held, hostDirectory); });
  forgetResolved(hostDirectory);
  for (auto it = folders_.lower_bound(hostDirectory);
       it != folders_.end() && it->first.compare(0, hostDirectory.size(), hostDirectory) == 0;) {
    if (WpsWithin(it->first, hostDirectory)) {
      dirty_.erase(it->first);
      it = folders_.erase(it);
    } else {
      ++it;
    }
  }
}

// The two entries serve different ends: the host path makes writes at or below it go whole and
// unsynced, and the DOS path lets resolve() start from this resolution. A second call replaces an
// outdated one.
void WpsRecordStore::holdSyncs(const DosResolvedPath& directory) {
  syncsHeld_.insert(directory.hostPath);
  heldResolved_.insert_or_assign(directory.dosPath, directory);
}

// Syncs nothing itself. Folders below are released as well, since they were held only through this
// directory, unless another held one contains them.
void WpsRecordStore::releaseSyncs(const std::string& hostDirectory) {
  syncsHeld_.erase(hostDirectory);
  forgetResolved(hostDirectory);
}

bool WpsRecordStore::syncsHeld(const std::string& hostDirectory) const {
  for (const std::string& held : syncsHeld_)
    if (WpsWithin(hostDirectory, held)) return true;
  return false;
}

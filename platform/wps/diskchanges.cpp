// Following the disk: what another program adds, removes or renames in the directories that
// open views show reaches the views record by record. The shell's own changes have updated
// the views already; each name is compared with what is awake and shown, so that they are
// found done and nothing happens twice.
#include "platform/wps/shell.h"

#include "platform/dos/dos.h"
#include "platform/dos/temporary.h"
#include "platform/pm/core.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/names.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A name of the directory that a DOS path reaches as it is spelled, as a listing shows it;
// the directory is resolved already (null when it is not there), so that the names of one
// change are each one look-up.
bool Reachable(const DosResolvedPath* resolved, const std::string& hostDirectory,
               const std::string& name, WpsStorage* storage) {
  DosResolvedPath child;
  if (resolved == nullptr || DosResolveChild(*resolved, name.c_str(), &child) != NO_ERROR ||
      !child.exists || child.hostPath != hostDirectory + "/" + name)
    return false;
  std::error_code error;
  fs::file_status status = fs::symlink_status(child.hostPath, error);
  if (error) return false;
  *storage = fs::is_symlink(status)     ? WpsStorage::Link
             : fs::is_directory(status) ? WpsStorage::Directory
                                        : WpsStorage::File;
  return true;
}

// The folder's directory when a DOS path reaches it, for Reachable.
bool ResolveFolder(const std::string& directory, DosResolvedPath* resolved) {
  return DosResolvePath(directory.c_str(), resolved) == NO_ERROR && resolved->exists &&
         resolved->isDirectory;
}

bool Reachable(const std::string& directory, const std::string& hostDirectory,
               const std::string& name, WpsStorage* storage) {
  DosResolvedPath resolved;
  return Reachable(ResolveFolder(directory, &resolved) ? &resolved : nullptr, hostDirectory, name,
                   storage);
}

// Names the shell never shows: its record file and the work of replaces and staged objects.
bool NeverShown(const std::string& name) {
  return WpsIsRecordFileName(name) || DosIsReplaceTemporary(name);
}

}  // namespace

void WpsShell::followViews(bool listedNow) {
  std::map<std::string, std::string> wanted;
  auto want = [&](WPObject* object) {
    DosResolvedPath resolved;
    if (dynamic_cast<WPFolder*>(object) != nullptr &&
        WpsResolveExisting(object->realPath(), &resolved) && resolved.isDirectory)
      wanted[resolved.hostPath] = resolved.dosPath;
  };
  for (WpsView* view : views_.all()) {
    if (view->view == OPEN_SETTINGS) continue;
    want(view->object);
    // A tree view shows the folders below each of its folders.
    if (view->view == OPEN_TREE)
      for (const auto& [object, record] : view->records) want(object);
  }
  std::set<std::string> fresh;
  if (listedNow)
    for (const auto& [host, dos] : wanted) fresh.insert(host);
  watcher_.follow(wanted, fresh, pm::Core::get().now());
}

LONG WpsShell::followDisk() {
  WpsFolderWatcher::Clock::time_point now = pm::Core::get().now();
  watcher_.read(now);
  if (!watcher_.pending()) return -1;
  auto wait = watcher_.dueIn(now);
  if (wait.count() > 0) return static_cast<LONG>(wait.count());
  // What a modal window or message box shows is held by the code that opened it.
  if (!running_ || pm::Core::get().inModalLoop())
    return static_cast<LONG>(WpsFolderWatcher::kGather.count());
  std::vector<WpsFolderWatcher::Changes> taken = watcher_.take();
  // Moves first, while the names they leave are still awake at their old places.
  for (const WpsFolderWatcher::Changes& changes : taken) followMovesIn(changes);
  for (WpsFolderWatcher::Changes& changes : taken) applyDiskChanges(changes);
  // Folders that came or went in trees are watched, or no longer.
  followViews();
  return watcher_.pending() ? static_cast<LONG>(WpsFolderWatcher::kGather.count()) : -1;
}

void WpsShell::applyDiskChanges(WpsFolderWatcher::Changes& changes) {
  auto* folder = dynamic_cast<WPFolder*>(awakeAlong(changes.dosDirectory));
  if (folder == nullptr) return;
  std::error_code error;
  if (changes.gone) {
    if (!fs::is_directory(changes.hostDirectory, error)) {
      // The folder went away with its directory: it leaves as a delete takes it, and its
      // views close.
      if (WPFolder* parent = folder->folder_) {
        std::string parentHost = changes.hostDirectory.substr(0, changes.hostDirectory.rfind('/'));
        objectsLeaving({folder});
        goneFromDisk(folder, parent->realPath(), parentHost);
      }
      return;
    }
    changes.whole = true;
  }
  std::string directory = folder->realPath();
  const std::string& hostDirectory = changes.hostDirectory;
  // The records are read again when another program wrote them.
  folderRecords(directory);
  std::set<std::string> names = changes.names;
  if (changes.whole) {
    for (const WpsHostEntry& entry : WpsHostEntries(hostDirectory)) names.insert(entry.name);
    for (const auto& [upper, object] : folder->awake_) names.insert(object->name_);
  }
  std::vector<WPObject*> added;
  std::vector<WPObject*> gone;
  std::vector<WPObject*> changed;
  if (std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return WpsIsRecordFileName(name);
      }))
    followRecords(folder, directory, hostDirectory, &added);
  DosResolvedPath resolved;
  const DosResolvedPath* there = ResolveFolder(directory, &resolved) ? &resolved : nullptr;
  for (const std::string& name : names)
    followName(folder, directory, there, hostDirectory, name, changes.names.count(name) != 0,
               &added, &gone, &changed);
  objectsLeaving(gone);
  for (WPObject* object : gone) goneFromDisk(object, directory, hostDirectory);
  objectsAdded(added);
  objectsChanged(changed);
}

void WpsShell::followName(WPFolder* folder, const std::string& directory,
                          const DosResolvedPath* resolved, const std::string& hostDirectory,
                          const std::string& name, bool named,
                          std::vector<WPObject*>* added, std::vector<WPObject*>* gone,
                          std::vector<WPObject*>* changed) {
  if (NeverShown(name)) return;
  auto found = folder->awake_.find(WpsUpperName(name));
  WPObject* awake = found != folder->awake_.end() ? found->second : nullptr;
  if (awake != nullptr && staged_.count(awake) != 0) return;
  WpsStorage storage = WpsStorage::File;
  bool there = Reachable(resolved, hostDirectory, name, &storage);
  if (awake != nullptr && awake->name_ != name) {
    // Another spelling of an awake object's name: while its own spelling is there, that is
    // the object; without it, the name was changed in its letter case.
    WpsStorage own = WpsStorage::File;
    if (Reachable(resolved, hostDirectory, awake->name_, &own)) return;
    if (there) {
      movedOnDisk(awake, hostDirectory, folder, hostDirectory, name);
      return;
    }
  }
  if (!there) {
    if (awake != nullptr) gone->push_back(awake);
    return;
  }
  if (awake != nullptr && awake->storage_ != storage) {
    // Replaced by something of another kind.
    objectsLeaving({awake});
    goneFromDisk(awake, directory, hostDirectory);
    awake = nullptr;
  }
  if (awake == nullptr) {
    if (WPObject* object = listed(folder, directory, hostDirectory, name)) added->push_back(object);
    return;
  }
  if (named) {
    changed->push_back(awake);
    added->push_back(awake);  // where a view is still without it
  } else if (!views_.shows(awake)) {
    added->push_back(awake);
  }
}

void WpsShell::followMovesIn(const WpsFolderWatcher::Changes& changes) {
  if (changes.movedIn.empty()) return;
  auto* target = dynamic_cast<WPFolder*>(awakeAlong(changes.dosDirectory));
  if (target == nullptr) return;
  std::string directory = target->realPath();
  for (const WpsFolderWatcher::MovedIn& moved : changes.movedIn) {
    auto* source = dynamic_cast<WPFolder*>(awakeAlong(moved.fromDosDirectory));
    if (source == nullptr || NeverShown(moved.from) || NeverShown(moved.to)) continue;
    auto found = source->awake_.find(WpsUpperName(moved.from));
    if (found == source->awake_.end()) continue;
    WPObject* object = found->second;
    WpsStorage storage = WpsStorage::File;
    // Only a move that the disk still shows: the old name gone, the new one of its kind.
    if (object->name_ != moved.from || staged_.count(object) != 0 ||
        Reachable(source->realPath(), moved.fromHostDirectory, moved.from, &storage) ||
        !Reachable(directory, changes.hostDirectory, moved.to, &storage) ||
        storage != object->storage_)
      continue;
    // The name it took over was another object's, which the move replaced.
    auto replaced = target->awake_.find(WpsUpperName(moved.to));
    if (replaced != target->awake_.end() && replaced->second != object) {
      WPObject* other = replaced->second;
      objectsLeaving({other});
      goneFromDisk(other, directory, changes.hostDirectory);
    }
    movedOnDisk(object, moved.fromHostDirectory, target, changes.hostDirectory, moved.to);
  }
}

void WpsShell::movedOnDisk(WPObject* object, const std::string& fromHostDirectory,
                           WPFolder* target, const std::string& hostDirectory,
                           const std::string& name) {
  WPFolder* source = object->folder_;
  bool across = source != target;
  if (across) objectsLeaving({object});
  std::string oldHost = fromHostDirectory + "/" + object->name_;
  names_.removed(fromHostDirectory, object->name_);
  names_.added(hostDirectory, name);
  // A record under the new name is the moving program's own (another shell's): it counts.
  std::optional<WpsObjectRecord> theirs;
  if (object->storage_ == WpsStorage::Directory) {
    recordStore_.moved(oldHost, hostDirectory + "/" + name);
    names_.forget(oldHost);
  } else {
    // (A name changed in its letter case only finds its own record.)
    if (!WpsSameName(object->name_, name)) theirs = recordStore_.keptEntry(hostDirectory, name);
    recordStore_.dropEntry(source->realPath(), object->name_);
  }
  source->awake_.erase(WpsUpperName(object->name_));
  object->folder_ = target;
  object->name_ = name;
  // A kept title stays while it still names the name exactly.
  if (theirs && theirs->title && WpsTitleIsValid(*theirs->title) &&
      WpsNameFromTitle(*theirs->title) == name)
    object->title_ = *theirs->title;
  else if (WpsNameFromTitle(object->title_) != name)
    object->title_ = name;
  target->awake_[WpsUpperName(name)] = object;
  // Otherwise what it keeps (its class, its state) moves with it.
  if (!theirs) writeRecord(object);
  if (across) {
    objectsAdded({object});
  } else {
    objectRetitled(object);
  }
}

void WpsShell::followRecords(WPFolder* folder, const std::string& directory,
                             const std::string& hostDirectory, std::vector<WPObject*>* added) {
  std::vector<WPObject*> objects;
  for (const auto& [upper, object] : folder->awake_) objects.push_back(object);
  for (WPObject* object : objects) {
    if (object->storage_ == WpsStorage::Directory || staged_.count(object) != 0) continue;
    std::optional<WpsObjectRecord> record = recordStore_.keptEntry(hostDirectory, object->name_);
    if (!record) continue;
    std::string current =
        object->keptClass_.empty() ? object->somGetClassName() : object->keptClass_;
    if (!record->className.empty() && record->className != current) {
      // Another class: the file is awakened anew in it, when nothing holds the object now (no
      // view of its own, no lock, no save waiting).
      if (views_.has(object) || object->locks_ > 0 || savePending(object)) continue;
      std::string name = object->name_;
      objectsLeaving({object});
      releaseTree(object);
      if (WPObject* again = listed(folder, directory, hostDirectory, name))
        added->push_back(again);
      continue;
    }
    // Another title for the same name.
    std::string title = record->title && WpsTitleIsValid(*record->title) &&
                                WpsSameName(WpsNameFromTitle(*record->title), object->name_)
                            ? *record->title
                            : object->name_;
    if (title == object->title_) continue;
    object->title_ = title;
    objectRetitled(object);
  }
}

void WpsShell::goneFromDisk(WPObject* object, const std::string& directory,
                            const std::string& hostDirectory) {
  std::string host = hostDirectory + "/" + object->name_;
  names_.removed(hostDirectory, object->name_);
  if (object->storage_ == WpsStorage::Directory) {
    recordStore_.forget(host);
    names_.forget(host);
  } else {
    recordStore_.dropEntry(directory, object->name_);
  }
  releaseTree(object);
}

void WpsShell::releaseTree(WPObject* object) {
  // Nothing is saved: what it would save to is gone.
  if (auto* folder = dynamic_cast<WPFolder*>(object))
    while (!folder->awake_.empty()) releaseTree(folder->awake_.begin()->second);
  release(object);
}

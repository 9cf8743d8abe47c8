// The shell's work on the disk behind the base methods: new objects, copies, moves,
// renames, deletes and shadows.
#include "platform/wps/shell.h"

#include "platform/dos/dos.h"
#include "platform/wps/classes.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/names.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The directory part and the name part of a host path.
std::string HostParent(const std::string& hostPath) {
  return hostPath.substr(0, hostPath.rfind('/'));
}
std::string HostName(const std::string& hostPath) {
  return hostPath.substr(hostPath.rfind('/') + 1);
}

// Whether a folder at the DOS path would hold objects whose paths are longer than a DOS path
// may be, when the longest path inside it has `longest` characters.
bool HoldsTooLong(const std::string& path, std::size_t longest) {
  return path.size() + (longest > 0 ? 1 + longest : 0) > CCHMAXPATH - 1;
}

// Whether a folder would go into itself or into a folder inside it.
bool IntoItself(const std::string& source, const std::string& targetFolder) {
  return WpsSameName(targetFolder, source) ||
         WpsUpperName(targetFolder).rfind(WpsUpperName(source) + "\\", 0) == 0;
}

// Whether an icon or details view of the folder is open (a tree view shows folders only).
bool ShowsObjectsOf(WpsViewList& views, WPObject* folder) {
  return folder != nullptr && (views.find(folder, OPEN_CONTENTS) != nullptr ||
                               views.find(folder, OPEN_DETAILS) != nullptr);
}

}  // namespace

bool WpsShell::placeNew(const std::string& directory, const std::string& hostDirectory,
                        const std::string& title,
                        const std::function<Made(const std::string&)>& make,
                        std::string* freeTitle, std::string* name) {
  // Another program may take the chosen name before it is made: then the names are listed
  // again and the next free one is tried. Every refusal means another program made a name, so
  // programs that race for one title all get on; a program that keeps making names ahead of
  // this one can still win many times in a row, hence the generous bound.
  for (int attempt = 0; attempt < 256; ++attempt) {
    *freeTitle = names_.freeTitle(hostDirectory, title);
    *name = WpsNameFromTitle(*freeTitle);
    switch (make(WpsJoinPath(directory, *name))) {
      case Made::Done:
        names_.added(hostDirectory, *name);
        return true;
      case Made::Failed:
        return false;
      case Made::Taken:
        names_.reload(hostDirectory);
        break;
    }
  }
  return false;
}

WPObject* WpsShell::createObject(M_WPObject* cls, PCSZ title, PCSZ setup, WPFolder* folder,
                                 BOOL lock) {
  if (!running_ || cls == nullptr || folder == nullptr) return nullptr;
  WpsStorage storage;
  if (cls->somDescendedFrom(WpsFindShellClass("WPFolder"))) {
    storage = WpsStorage::Directory;
  } else if (cls->somDescendedFrom(WpsFindShellClass("WPShadow"))) {
    storage = WpsStorage::Link;
  } else if (cls->somDescendedFrom(WpsFindShellClass("WPDataFile"))) {
    storage = WpsStorage::File;
  } else {
    return nullptr;  // WPObject, WPAbstract and WPFileSystem make no objects of their own
  }
  std::string wanted = title != nullptr && *title != '\0' ? title : cls->wpclsQueryTitle();
  if (!WpsTitleIsValid(wanted)) return nullptr;
  std::string directory = folder->realPath();
  DosResolvedPath place;
  if (recordStore_.resolve(directory, &place, DosFinalLink::Keep) != NO_ERROR || !place.exists)
    return nullptr;

  // A shadow needs its object, on the same drive.
  DosResolvedPath target;
  if (storage == WpsStorage::Link) {
    std::string targetPath = WpsSetupValue(setup, "SHADOWID");
    if (targetPath.empty() ||
        DosResolvePath(targetPath.c_str(), &target, DosFinalLink::Follow) != NO_ERROR ||
        !target.exists || target.drive != place.drive)
      return nullptr;
  }
  auto make = [&](const std::string& path) {
    if (storage == WpsStorage::Directory) {
      DosResolvedPath made;
      if (DosResolveChild(place, WpsLastName(path).c_str(), &made, DosFinalLink::Keep) ==
              NO_ERROR &&
          DosCreateDir(made) == NO_ERROR)
        return Made::Done;
      return DosPathExists(path.c_str()) ? Made::Taken : Made::Failed;
    }
    if (storage == WpsStorage::File) {
      APIRET rc = WpsCreateNewFile(path);
      return rc == NO_ERROR ? Made::Done : rc == ERROR_FILE_EXISTS ? Made::Taken : Made::Failed;
    }
    DosResolvedPath link;
    if (DosResolvePath(path.c_str(), &link, DosFinalLink::Keep) != NO_ERROR) return Made::Failed;
    if (link.exists) return Made::Taken;
    if (WpsMakeLink(target.hostPath, link.hostPath)) return Made::Done;
    return WpsIdentityOf(link.hostPath).exists ? Made::Taken : Made::Failed;
  };
  std::string freeTitle;
  std::string name;
  if (!placeNew(directory, place.hostPath, wanted, make, &freeTitle, &name)) return nullptr;
  std::string path = WpsJoinPath(directory, name);
  std::string host = place.hostPath + "/" + name;
  // A folder is made only where its record can be kept.
  if (storage == WpsStorage::Directory &&
      HoldsTooLong(path, std::char_traits<char>::length(kWpsRecordFileName))) {
    std::error_code error;
    fs::remove(host, error);
    names_.removed(place.hostPath, name);
    reportTooLong(path);
    return nullptr;
  }
  if (storage == WpsStorage::Link) shadows_.added(place.driveRoot, host, WpsLinkTarget(host));

  WpsObjectRecord record;
  record.className = cls->somGetName();
  record.style = cls->wpclsQueryStyle() & ~CLSSTYLE_NEVERTEMPLATE;
  if (freeTitle != name) record.title = freeTitle;
  WPObject* object = instantiate(cls, folder, name, record, storage);
  if (object == nullptr) {
    unmake(nullptr, place, name);
    return nullptr;
  }
  if (setup != nullptr) object->wpSetup(const_cast<PSZ>(setup));
  // A new folder's own record file is written at once (it is small): without it the folder
  // would show as a plain one, so a folder whose record cannot be written is taken back. The
  // record of a file or a shadow goes into its folder's records, written after the input.
  if (storage == WpsStorage::Directory) {
    if (!keepNewFolder(object, place, name)) return nullptr;
  } else {
    saveToStore(object);
  }
  if (lock) object->wpLockObject();
  objectAdded(object);
  return object;
}

WPObject* WpsShell::createStaged(M_WPObject* cls, const std::string& title, WPFolder* folder) {
  if (!running_ || cls == nullptr || folder == nullptr || !WpsTitleIsValid(title) ||
      !cls->somDescendedFrom(WpsFindShellClass("WPFolder")))
    return nullptr;
  std::string directory = folder->realPath();
  DosResolvedPath place;
  if (!WpsResolveExisting(directory, &place)) return nullptr;
  auto lock = std::make_unique<DosDirectoryLock>();
  std::string path;
  if (DosCreateTemporaryDir(directory.c_str(), &path, lock.get()) != NO_ERROR) return nullptr;
  std::string name = WpsLastName(path);
  WpsObjectRecord record;
  record.className = cls->somGetName();
  record.style = cls->wpclsQueryStyle() & ~CLSSTYLE_NEVERTEMPLATE;
  // What is written inside is synced once, before placeStaged shows it; the records inside
  // are reached from this one resolution of the staged directory.
  DosResolvedPath staged;
  if (DosResolveChild(place, name.c_str(), &staged) != NO_ERROR || !staged.isDirectory) {
    DosDeleteDir(path.c_str());
    return nullptr;
  }
  std::string host = staged.hostPath;
  recordStore_.holdSyncs(staged);
  WPObject* object = nullptr;
  if (!HoldsTooLong(path, std::char_traits<char>::length(kWpsRecordFileName)))
    object = instantiate(cls, folder, name, record, WpsStorage::Directory);
  if (object == nullptr) {
    recordStore_.releaseSyncs(host);
    DosDeleteDir(path.c_str());
    return nullptr;
  }
  names_.added(place.hostPath, name);
  object->title_ = title;
  staged_[object] = std::move(lock);
  if (!keepNewFolder(object, place, name)) return nullptr;
  return object;
}

bool WpsShell::keepNewFolder(WPObject* object, const DosResolvedPath& place,
                             const std::string& name) {
  saveToStore(object);
  std::string directory;
  std::string problem = flushRecordOf(object, &directory);
  if (problem.empty()) return true;
  std::string title = object->title_;
  unmake(object, place, name);
  if (ui_ != nullptr)
    ui_->messageBox("The folder \"" + title + "\" could not be made in \"" +
                        WpsParentPath(directory) + "\": its record could not be written (" +
                        problem + ").",
                    "Workplace Shell error.", MB_OK | MB_ERROR | MB_MOVEABLE);
  return false;
}

void WpsShell::unmake(WPObject* object, const DosResolvedPath& place, const std::string& name) {
  std::string host = place.hostPath + "/" + name;
  if (object != nullptr) release(object);
  recordStore_.forget(host);
  std::error_code error;
  fs::remove_all(host, error);
  names_.removed(place.hostPath, name);
  shadows_.removed(place.driveRoot, host);
}

bool WpsShell::placeStaged(WPObject* object, const std::string& title) {
  if (!running_ || staged_.count(object) == 0 || !WpsTitleIsValid(title)) return false;
  std::string source = object->realPath();
  DosResolvedPath before;
  if (!WpsResolveExisting(source, &before)) return false;
  std::string hostDirectory = HostParent(before.hostPath);
  std::size_t longest = WpsLongestInside(before.hostPath);
  std::string freeTitle;
  std::string name;
  auto make = [&](const std::string& target) {
    if (HoldsTooLong(target, longest)) return Made::Failed;
    // placeNew has chosen freeTitle for the target: the record takes it before the rename, so
    // that the rename is the last step and the object appears with all it has.
    WpsObjectRecord record = recordOf(object);
    record.title.reset();
    if (freeTitle != WpsLastName(target)) record.title = freeTitle;
    if (!recordStore_.setFolder(source, record)) return Made::Failed;
    if (auto outcome = recordStore_.flush(source); outcome && !flushed(*outcome))
      return Made::Failed;
    // Everything written inside without syncs of its own reaches the disk before it shows.
    if (DosSyncFileSystem(source.c_str()) != NO_ERROR) return Made::Failed;
    APIRET rc = DosMove(source.c_str(), target.c_str());
    if (rc == NO_ERROR) {
      DosSyncDirectoryOf(target.c_str());
      return Made::Done;
    }
    return rc == ERROR_ACCESS_DENIED && DosPathExists(target.c_str()) ? Made::Taken
                                                                       : Made::Failed;
  };
  if (!placeNew(object->folder_->realPath(), hostDirectory, title, make, &freeTitle, &name))
    return false;
  std::string afterHost = hostDirectory + "/" + name;
  names_.removed(hostDirectory, object->name_);
  recordStore_.releaseSyncs(before.hostPath);
  recordStore_.moved(before.hostPath, afterHost);
  names_.forget(before.hostPath);
  object->folder_->awake_.erase(WpsUpperName(object->name_));
  object->name_ = name;
  object->title_ = freeTitle;
  object->folder_->awake_[WpsUpperName(name)] = object;
  staged_.erase(object);
  objectAdded(object);
  return true;
}

WPObject* WpsShell::copyObject(WPObject* object, WPFolder* folder, BOOL lock,
                               bool fromTemplate) {
  if (!running_ || object->folder_ == nullptr) return nullptr;
  std::string source = object->realPath();
  std::string targetFolder = folder->realPath();
  // A folder is never copied into itself or into a folder inside it.
  if (object->storage_ == WpsStorage::Directory && IntoItself(source, targetFolder))
    return nullptr;
  DosResolvedPath place;
  if (!WpsResolveExisting(targetFolder, &place)) return nullptr;
  // What waits to be saved reaches the disk first, so the copy carries it.
  runDeferredSaves();
  auto make = [&](const std::string& target) {
    if (WpsCopyStorage(source, target, object->storage_)) return Made::Done;
    return DosPathExists(target.c_str()) ? Made::Taken : Made::Failed;
  };
  std::string freeTitle;
  std::string name;
  if (!placeNew(targetFolder, place.hostPath, object->title_, make, &freeTitle, &name))
    return nullptr;
  std::string target = WpsJoinPath(targetFolder, name);
  std::string targetHost = place.hostPath + "/" + name;
  // The copy's shadows lead where the original's do.
  WpsWalkTree(targetHost, [&](const std::string& path, bool isLink) {
    if (isLink) shadows_.added(place.driveRoot, path, WpsLinkTarget(path));
  });
  if (object->storage_ == WpsStorage::Link)
    shadows_.added(place.driveRoot, targetHost, WpsLinkTarget(targetHost));

  // The copy's state is what the object saves now; the object keeps its own saved state.
  WpsSavedState own = object->state_;
  object->saving_ = true;
  object->wpSaveState();
  object->saving_ = false;
  WpsObjectRecord record = recordOf(object);
  object->state_ = std::move(own);
  record.title.reset();
  if (freeTitle != name) record.title = freeTitle;
  if (fromTemplate) record.style &= ~OBJSTYLE_TEMPLATE;

  bool written = object->storage_ == WpsStorage::Directory
                     ? recordStore_.setFolder(target, record)
                     : recordStore_.setEntry(targetFolder, name, record);
  WPObject* copy = written ? child(folder, name) : nullptr;
  if (copy == nullptr) {
    if (written && object->storage_ != WpsStorage::Directory)
      recordStore_.dropEntry(targetFolder, name);
    for (const WpsShadowIndex::Link& link : shadows_.inside(place.driveRoot, targetHost))
      shadows_.removed(place.driveRoot, link.link);
    recordStore_.forget(targetHost);
    std::error_code error;
    fs::remove_all(targetHost, error);
    names_.removed(place.hostPath, name);
    return nullptr;
  }
  if (lock) copy->wpLockObject();
  objectAdded(copy);
  return copy;
}

bool WpsShell::moveObject(WPObject* object, WPFolder* folder) {
  if (!running_ || object->folder_ == nullptr) return false;
  if (object->folder_ == folder) return true;
  std::string source = object->realPath();
  std::string targetFolder = folder->realPath();
  if (object->storage_ == WpsStorage::Directory && IntoItself(source, targetFolder))
    return false;
  DosResolvedPath before;
  DosResolvedPath place;
  if (!WpsResolveExisting(source, &before) || !WpsResolveExisting(targetFolder, &place))
    return false;
  bool isLink = object->storage_ == WpsStorage::Link;
  std::string linkTarget = isLink ? WpsLinkTarget(before.hostPath) : std::string();
  auto make = [&](const std::string& target) {
    if (isLink) {
      // A relative link is made anew, so that it still leads to its object from the new place.
      DosResolvedPath to;
      if (DosResolvePath(target.c_str(), &to, DosFinalLink::Keep) != NO_ERROR ||
          to.drive != before.drive)
        return Made::Failed;
      if (to.exists) return Made::Taken;
      if (WpsMakeLink(linkTarget, to.hostPath)) return Made::Done;
      return WpsIdentityOf(to.hostPath).exists ? Made::Taken : Made::Failed;
    }
    // Nothing inside may end up out of reach of a DOS path.
    if (object->storage_ == WpsStorage::Directory && target.size() > source.size() &&
        HoldsTooLong(target, WpsLongestInside(before.hostPath)))
      return Made::Failed;
    APIRET rc = DosMove(source.c_str(), target.c_str());
    if (rc == NO_ERROR) return Made::Done;
    return rc == ERROR_ACCESS_DENIED && DosPathExists(target.c_str()) ? Made::Taken
                                                                       : Made::Failed;
  };
  std::string freeTitle;
  std::string name;
  if (!placeNew(targetFolder, place.hostPath, object->title_, make, &freeTitle, &name))
    return false;
  if (isLink) DosDelete(source.c_str());
  std::string afterHost = place.hostPath + "/" + name;
  names_.removed(HostParent(before.hostPath), object->name_);

  WPFolder* oldFolder = object->folder_;
  if (object->storage_ == WpsStorage::Directory) {
    recordStore_.moved(before.hostPath, afterHost);
    names_.forget(before.hostPath);
  } else {
    recordStore_.dropEntry(oldFolder->realPath(), object->name_);
  }
  objectLeaving(object);
  oldFolder->awake_.erase(WpsUpperName(object->name_));
  object->folder_ = folder;
  object->name_ = name;
  object->title_ = freeTitle;
  folder->awake_[WpsUpperName(name)] = object;
  writeRecord(object);
  if (isLink) {
    shadows_.removed(before.driveRoot, before.hostPath);
    shadows_.added(before.driveRoot, afterHost, linkTarget);
  } else {
    shadowsAfterMove(before.driveRoot, before.hostPath, afterHost);
  }
  objectAdded(object);
  return true;
}

bool WpsShell::renameObject(WPObject* object, const std::string& title) {
  if (!running_ || object->folder_ == nullptr || !WpsTitleIsValid(title)) return false;
  if (title == object->title_) return true;
  std::string name = WpsNameFromTitle(title);
  std::string directory = object->folder_->realPath();
  std::string source = object->realPath();
  std::string target = WpsJoinPath(directory, name);
  DosResolvedPath before;
  if (!WpsResolveExisting(source, &before)) return false;
  std::string hostDirectory = HostParent(before.hostPath);
  bool newName = name != object->name_;
  if (!WpsSameName(name, object->name_) && names_.taken(hostDirectory, name)) return false;
  // Nothing inside may end up out of reach of a DOS path.
  if (newName && object->storage_ == WpsStorage::Directory && name.size() > object->name_.size() &&
      HoldsTooLong(target, WpsLongestInside(before.hostPath)))
    return false;
  if (newName && DosMove(source.c_str(), target.c_str()) != NO_ERROR) return false;
  std::string afterHost = hostDirectory + "/" + name;
  if (newName) {
    names_.removed(hostDirectory, object->name_);
    names_.added(hostDirectory, name);
  }
  if (object->storage_ != WpsStorage::Directory) {
    recordStore_.dropEntry(directory, object->name_);
  } else if (newName) {
    recordStore_.moved(before.hostPath, afterHost);
    names_.forget(before.hostPath);
  }
  object->folder_->awake_.erase(WpsUpperName(object->name_));
  object->name_ = name;
  object->title_ = title;
  object->folder_->awake_[WpsUpperName(name)] = object;
  writeRecord(object);
  if (newName && object->storage_ == WpsStorage::Link) {
    shadows_.removed(before.driveRoot, before.hostPath);
    shadows_.added(before.driveRoot, afterHost, WpsLinkTarget(afterHost));
  } else if (newName) {
    shadowsAfterMove(before.driveRoot, before.hostPath, afterHost);
  }
  objectRetitled(object);
  return true;
}

void WpsShell::relink(const std::string& driveRoot, const std::string& link,
                      const std::string& target) {
  if (WpsLinkTarget(link) != target) {
    std::error_code error;
    fs::remove(link, error);
    if (error || !WpsMakeLink(target, link)) return;
  }
  shadows_.added(driveRoot, link, target);
}

void WpsShell::shadowsAfterMove(const std::string& driveRoot, const std::string& oldHost,
                                const std::string& newHost) {
  auto moved = [&](const std::string& path) { return newHost + path.substr(oldHost.size()); };
  // The shadows inside what moved: a link to something that moved with it keeps its
  // relative text (it still leads there); a link to something outside is made anew.
  for (const WpsShadowIndex::Link& link : shadows_.inside(driveRoot, oldHost)) {
    shadows_.removed(driveRoot, link.link);
    relink(driveRoot, moved(link.link),
           WpsWithin(link.target, oldHost) ? moved(link.target) : link.target);
  }
  // The shadows elsewhere that lead into what moved (those inside lead elsewhere by now).
  for (const WpsShadowIndex::Link& link : shadows_.leadingInto(driveRoot, oldHost))
    relink(driveRoot, link.link, moved(link.target));
}

void WpsShell::deleteShadows(const DosResolvedPath& gone) {
  for (const WpsShadowIndex::Link& link : shadows_.leadingInto(gone.driveRoot, gone.hostPath)) {
    std::string dosPath;
    if (DosPathFromHost(link.link, &dosPath) == NO_ERROR) {
      // An awake shadow goes through its own delete; a dormant one is removed with its record.
      if (WPObject* shadow = awakeObject(dosPath)) {
        shadow->wpDelete(0);
        continue;
      }
      recordStore_.dropEntry(WpsParentPath(dosPath), WpsLastName(dosPath));
    }
    std::error_code error;
    fs::remove(link.link, error);
    shadows_.removed(gone.driveRoot, link.link);
    names_.removed(HostParent(link.link), HostName(link.link));
  }
}

void WpsShell::objectHiddenChanged(WPObject* object) {
  std::vector<WPObject*> changed{object};
  DosResolvedPath place;
  if (WpsResolveExisting(object->realPath(), &place)) {
    for (const WpsShadowIndex::Link& link : shadows_.leadingInto(place.driveRoot, place.hostPath)) {
      std::string dosPath;
      if (link.target != place.hostPath || DosPathFromHost(link.link, &dosPath) != NO_ERROR)
        continue;
      WPObject* shadow = awakeObject(dosPath);
      // A view awakens only what it shows: a shadow that was hidden when the view of its
      // folder opened is dormant, and wakes to be shown now.
      if (shadow == nullptr && ShowsObjectsOf(views_, awakeObject(WpsParentPath(dosPath))))
        shadow = objectFromPath(dosPath);
      if (shadow != nullptr) changed.push_back(shadow);
    }
  }
  for (WPObject* each : changed) {
    objectLeaving(each);
    objectAdded(each);
  }
}

ULONG WpsShell::destroyObject(WPObject* object) {
  if (object->folder_ == nullptr) return NO_DELETE;
  std::string path = object->realPath();
  auto refuse = [&](const std::string& why) {
    deleteRefusals_.refused(path, why);
    return ULONG(NO_DELETE);
  };
  // Another program removed it (or moved it away) meanwhile: what was asked is done, and the
  // shell lets go of it as it does of what another program removes.
  auto alreadyGone = [&] {
    DosResolvedPath place;
    if (!WpsResolveExisting(object->folder_->realPath(), &place)) return ULONG(NO_DELETE);
    objectLeaving(object);
    goneFromDisk(object, object->folder_->realPath(), place.hostPath);
    return ULONG(OK_DELETE);
  };
  DosResolvedPath gone;
  if (APIRET rc = DosResolvePath(path.c_str(), &gone, DosFinalLink::Keep); rc != NO_ERROR)
    return refuse(WpsDeleteProblem(path, rc));
  if (!gone.exists) return alreadyGone();
  bool shadowed = !WpsIsHostLink(gone.hostPath);
  if (object->storage_ == WpsStorage::Directory) {
    // What is left after the objects: the record file, and shadows whose object is gone.
    // Anything else another program put there meanwhile, and the folder stays as it is.
    auto changedMeanwhile = [&](const std::string& name) {
      names_.forget(gone.hostPath);
      return refuse("another program changed it meanwhile (\"" + name + "\" is new in it)");
    };
    std::vector<std::string> records;
    std::vector<std::string> deadLinks;
    for (const std::string& name : WpsHostNames(gone.hostPath)) {
      std::string host = gone.hostPath + "/" + name;
      if (WpsIsRecordFileName(name)) {
        records.push_back(name);
      } else if (WpsIsHostLink(host) && !fs::exists(host)) {
        deadLinks.push_back(host);
      } else {
        return changedMeanwhile(name);
      }
    }
    for (const std::string& host : deadLinks) {
      std::error_code error;
      fs::remove(host, error);
      shadows_.removed(gone.driveRoot, host);
    }
    for (const std::string& name : records) DosDelete(WpsJoinPath(path, name).c_str());
    if (APIRET rc = DosDeleteDir(path.c_str()); rc != NO_ERROR) {
      // Something could not go: the folder stays, with its own record written back.
      writeRecord(object);
      for (const std::string& name : WpsHostNames(gone.hostPath))
        if (!WpsIsRecordFileName(name)) return changedMeanwhile(name);
      names_.forget(gone.hostPath);
      return refuse(WpsDeleteProblem(path, rc));
    }
    recordStore_.forget(gone.hostPath);
    names_.forget(gone.hostPath);
    for (const WpsShadowIndex::Link& link : shadows_.inside(gone.driveRoot, gone.hostPath))
      shadows_.removed(gone.driveRoot, link.link);
  } else {
    APIRET rc = DosDelete(path.c_str());
    if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) return alreadyGone();
    if (rc != NO_ERROR) return refuse(WpsDeleteProblem(path, rc));
    recordStore_.dropEntry(object->folder_->realPath(), object->name_);
    if (!shadowed) shadows_.removed(gone.driveRoot, gone.hostPath);
  }
  names_.removed(HostParent(gone.hostPath), object->name_);
  objectLeaving(object);
  release(object);
  // The object's shadows go with it.
  if (shadowed) deleteShadows(gone);
  return OK_DELETE;
}

ULONG WpsShell::deleteRun(WPObject* object, const std::function<ULONG()>& work) {
  bool folder = object != nullptr && object->storage_ == WpsStorage::Directory;
  std::string path = folder ? object->realPath() : std::string();
  deleteRefusals_.begin();
  ULONG result = work();
  // A deleted object is gone: only a folder that stayed is named as kept.
  std::string text = deleteRefusals_.end(result == OK_DELETE ? std::string() : path);
  if (!text.empty() && ui_ != nullptr)
    ui_->messageBox(text, "Delete", MB_OK | MB_ERROR | MB_MOVEABLE);
  return result;
}

WPObject* WpsShell::shadowTarget(WPShadow* shadow) {
  DosResolvedPath resolved;
  if (DosResolvePath(shadow->realPath().c_str(), &resolved, DosFinalLink::Follow) != NO_ERROR ||
      !resolved.exists)
    return nullptr;
  std::error_code error;
  fs::path target = fs::canonical(resolved.hostPath, error);
  if (error) return nullptr;
  std::string dosPath;
  if (DosPathFromHost(target.string(), &dosPath) != NO_ERROR) return nullptr;
  return objectFromPath(dosPath);
}

bool WpsShell::confirmDelete(WPObject* object) {
  if (ui_ == nullptr) return false;
  std::string what = object->storage_ == WpsStorage::Directory
                         ? "the folder \"" + object->title_ + "\" and all that it holds"
                         : "\"" + object->title_ + "\"";
  ULONG answer = ui_->messageBox("Are you sure you want to delete " + what + "?",
                                 "Confirm Delete",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_MOVEABLE);
  return answer == MBID_YES;
}

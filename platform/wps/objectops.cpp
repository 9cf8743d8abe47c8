// The shell's work on the disk behind the base methods: new objects, copies, moves,
// renames, deletes and shadows.
#include "platform/wps/shell.h"

#include "platform/dos/dos.h"
#include "platform/wps/classes.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/names.h"

#include <filesystem>

namespace fs = std::filesystem;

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
  std::string freeTitle = WpsFreeTitle(wanted, diskNames(folder));
  std::string name = WpsNameFromTitle(freeTitle);
  std::string path = WpsJoinPath(folder->realPath(), name);

  bool made = false;
  if (storage == WpsStorage::Directory) {
    made = DosCreateDir(path.c_str(), nullptr) == NO_ERROR;
  } else if (storage == WpsStorage::File) {
    DosFile file;
    made = file.open(path.c_str(), DosAccess::Write, DosMode::Binary) == NO_ERROR &&
           file.close() == NO_ERROR;
  } else {
    // A shadow needs its object, on the same drive.
    DosResolvedPath target;
    DosResolvedPath link;
    std::string targetPath = WpsSetupValue(setup, "SHADOWID");
    made = !targetPath.empty() &&
           DosResolvePath(targetPath.c_str(), &target, DosFinalLink::Follow) == NO_ERROR &&
           target.exists &&
           DosResolvePath(path.c_str(), &link, DosFinalLink::Keep) == NO_ERROR &&
           link.drive == target.drive && WpsMakeLink(target.hostPath, link.hostPath);
  }
  if (!made) return nullptr;

  WpsObjectRecord record;
  record.className = cls->somGetName();
  record.style = cls->wpclsQueryStyle() & ~CLSSTYLE_NEVERTEMPLATE;
  if (freeTitle != name) record.title = freeTitle;
  WPObject* object = instantiate(cls, folder, name, record, storage);
  if (object == nullptr) {
    DosResolvedPath resolved;
    if (WpsResolveExisting(path, &resolved)) {
      std::error_code error;
      fs::remove_all(resolved.hostPath, error);
    }
    return nullptr;
  }
  if (setup != nullptr) object->wpSetup(const_cast<PSZ>(setup));
  saveNow(object);
  if (lock) object->wpLockObject();
  objectAdded(object);
  return object;
}

WPObject* WpsShell::copyObject(WPObject* object, WPFolder* folder, BOOL lock,
                               bool fromTemplate) {
  if (!running_ || object->folder_ == nullptr) return nullptr;
  std::string source = object->realPath();
  std::string targetFolder = folder->realPath();
  // A folder is never copied into itself or into a folder inside it.
  if (object->storage_ == WpsStorage::Directory &&
      (WpsSameName(targetFolder, source) ||
       WpsUpperName(targetFolder).rfind(WpsUpperName(source) + "\\", 0) == 0))
    return nullptr;
  // What waits to be saved reaches the disk first, so the copy carries it.
  runDeferredSaves();
  std::string freeTitle = WpsFreeTitle(object->title_, diskNames(folder));
  std::string name = WpsNameFromTitle(freeTitle);
  std::string target = WpsJoinPath(targetFolder, name);
  if (!WpsCopyStorage(source, target, object->storage_)) return nullptr;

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

  WpsRecordFile records;
  std::string directory = object->storage_ == WpsStorage::Directory ? target : targetFolder;
  bool written = examineFolderRecord(directory, &records);
  if (written) {
    if (object->storage_ == WpsStorage::Directory) {
      records.folder = record;
    } else {
      auto entry = WpsFindEntry(records.objects, name);
      if (entry != records.objects.end()) records.objects.erase(entry);
      records.objects[name] = record;
    }
    written = WpsWriteRecordFile(directory, records) == NO_ERROR;
  }
  WPObject* copy = written ? child(folder, name) : nullptr;
  if (copy == nullptr) {
    DosResolvedPath resolved;
    if (WpsResolveExisting(target, &resolved)) {
      std::error_code error;
      fs::remove_all(resolved.hostPath, error);
    }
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
  if (object->storage_ == WpsStorage::Directory &&
      (WpsSameName(targetFolder, source) ||
       WpsUpperName(targetFolder).rfind(WpsUpperName(source) + "\\", 0) == 0))
    return false;
  std::string freeTitle = WpsFreeTitle(object->title_, diskNames(folder));
  std::string name = WpsNameFromTitle(freeTitle);
  std::string target = WpsJoinPath(targetFolder, name);

  WPFolder* oldFolder = object->folder_;
  std::string oldDirectory = oldFolder->realPath();
  DosResolvedPath before;
  if (!WpsResolveExisting(source, &before)) return false;
  if (object->storage_ == WpsStorage::Link) {
    // A relative link is made anew, so that it still leads to its object from the new place.
    DosResolvedPath from;
    DosResolvedPath to;
    if (!WpsResolveExisting(source, &from) ||
        DosResolvePath(target.c_str(), &to, DosFinalLink::Keep) != NO_ERROR ||
        from.drive != to.drive || !WpsMakeLink(WpsLinkTarget(from.hostPath), to.hostPath))
      return false;
    DosDelete(source.c_str());
  } else if (DosMove(source.c_str(), target.c_str()) != NO_ERROR) {
    return false;
  }
  if (object->storage_ != WpsStorage::Directory) forgetFileRecord(oldDirectory, object->name_);
  objectLeaving(object);
  oldFolder->awake_.erase(WpsUpperName(object->name_));
  object->folder_ = folder;
  object->name_ = name;
  object->title_ = freeTitle;
  folder->awake_[WpsUpperName(name)] = object;
  writeRecord(object);
  followShadows(before, target);
  objectAdded(object);
  return true;
}

bool WpsShell::renameObject(WPObject* object, const std::string& title) {
  if (!running_ || object->folder_ == nullptr || !WpsTitleIsValid(title)) return false;
  if (title == object->title_) return true;
  std::string name = WpsNameFromTitle(title);
  for (const std::string& existing : diskNames(object->folder_))
    if (WpsSameName(existing, name) && !WpsSameName(existing, object->name_)) return false;
  std::string directory = object->folder_->realPath();
  std::string source = object->realPath();
  std::string target = WpsJoinPath(directory, name);
  DosResolvedPath before;
  if (!WpsResolveExisting(source, &before)) return false;
  if (name != object->name_ && DosMove(source.c_str(), target.c_str()) != NO_ERROR)
    return false;
  if (object->storage_ != WpsStorage::Directory) forgetFileRecord(directory, object->name_);
  object->folder_->awake_.erase(WpsUpperName(object->name_));
  object->name_ = name;
  object->title_ = title;
  object->folder_->awake_[WpsUpperName(name)] = object;
  writeRecord(object);
  followShadows(before, target);
  objectRetitled(object);
  return true;
}

void WpsShell::followShadows(const DosResolvedPath& before, const std::string& afterPath) {
  if (WpsIsHostLink(before.hostPath)) return;  // a shadow's own shadows lead to its object
  DosResolvedPath after;
  if (!WpsResolveExisting(afterPath, &after)) return;
  for (const std::string& link : WpsLinksInto(before.driveRoot, before.hostPath)) {
    std::string target = WpsLinkTarget(link);
    std::string moved = after.hostPath + target.substr(before.hostPath.size());
    std::error_code error;
    fs::remove(link, error);
    if (!error) WpsMakeLink(moved, link);
  }
}

void WpsShell::deleteShadows(const DosResolvedPath& gone) {
  for (const std::string& link : WpsLinksInto(gone.driveRoot, gone.hostPath)) {
    std::string dosPath;
    if (DosPathFromHost(link, &dosPath) == NO_ERROR) {
      // An awake shadow goes through its own delete; a dormant one is removed with its record.
      if (WPObject* shadow = awakeObject(dosPath)) {
        shadow->wpDelete(0);
        continue;
      }
      forgetFileRecord(WpsParentPath(dosPath), WpsLastName(dosPath));
    }
    std::error_code error;
    fs::remove(link, error);
  }
}

ULONG WpsShell::destroyObject(WPObject* object) {
  if (object->folder_ == nullptr) return NO_DELETE;
  std::string path = object->realPath();
  DosResolvedPath gone;
  if (!WpsResolveExisting(path, &gone)) return NO_DELETE;
  bool shadowed = !WpsIsHostLink(gone.hostPath);
  if (object->storage_ == WpsStorage::Directory) {
    // What is left after the objects: the record file, and shadows whose object is gone.
    DosResolvedPath resolved;
    if (!WpsResolveExisting(path, &resolved)) return NO_DELETE;
    for (const std::string& name : WpsHostNames(resolved.hostPath)) {
      std::string host = resolved.hostPath + "/" + name;
      if (WpsSameName(name, kWpsRecordFileName)) {
        DosDelete(WpsJoinPath(path, name).c_str());
      } else if (WpsIsHostLink(host) && !fs::exists(host)) {
        std::error_code error;
        fs::remove(host, error);
      }
    }
    if (DosDeleteDir(path.c_str()) != NO_ERROR) {
      // Something could not go: the folder stays, with its record written back.
      writeRecord(object);
      return NO_DELETE;
    }
  } else {
    if (DosDelete(path.c_str()) != NO_ERROR) return NO_DELETE;
    forgetFileRecord(object->folder_->realPath(), object->name_);
  }
  objectLeaving(object);
  release(object);
  // The object's shadows go with it.
  if (shadowed) deleteShadows(gone);
  return OK_DELETE;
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

// The shell core: awake objects, records, saves, start and end.
#include "platform/wps/shell.h"

#include "platform/dos/dos.h"
#include "platform/dos/installation.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/classes.h"
#include "platform/wps/desktop.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/names.h"
#include "platform/wps/wpdataf.h"
#include "platform/wps/wpshadow.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

WpsShell* currentShell = nullptr;

}  // namespace

std::string WpsInstallationDirectory() { return DosQueryInstalledDataDirectory(); }

// ui_ reads ownUi_, so ownUi_ must stay declared before it. The record store's hooks hold this, so
// the shell must keep its address as long as the store lives.
WpsShell::WpsShell(Options options)
    : ownUi_(options.ui == nullptr ? std::make_unique<WpsWindowSystemUi>() : nullptr),
      ui_(options.ui != nullptr ? options.ui : ownUi_.get()),
      dataDirectory_(options.dataDirectory.empty() ? WpsInstallationDirectory()
                                                   : options.dataDirectory),
      recordLockTimeout_(options.recordLockTimeout),
      recordStore_(
          WpsRecordStore::Hooks{
              [this](const std::string& directory, const std::string& problem) {
                return setDamagedRecordAside(directory, problem);
              },
              [this] { scheduleAfterInput(); },
              [this](const std::string& hostDirectory, const WpsFileIdentity& before) {
                names_.rewritten(hostDirectory, before);
              }},
          options.recordLockTimeout) {
  currentShell = this;
}

// After a failed startup or an explicit shutdown running_ is false and nothing is shut down a
// second time. A shell constructed later keeps its place as the current one.
WpsShell::~WpsShell() {
  if (running_) shutdown();
  if (currentShell == this) currentShell = nullptr;
}

WpsShell* WpsShell::current() { return currentShell; }

// The order matters: the drive must be laid out before it is swept, and the class list loaded
// before desktop() wakes the first objects, since their records may name classes from it. Without
// a desktop the start fails.
bool WpsShell::startup() {
  WpsRegisterShellClasses();
  std::string problem;
  if (!WpsLayOutDrive(dataDirectory_, &problem)) {
    reportOnce("layout", problem);
    return false;
  }
  running_ = true;
  std::vector<std::string> staged = sweepDriveC();
  shellWindow_ = WpsCreateShellWindow(*this);
  // What another program changes in the directories of open views is followed.
  pm::Core::get().watchDescriptor(watcher_.descriptor(), [this] { return followDisk(); });
  WpsLoadClassList();
  if (desktop() == nullptr) {
    pm::Core::get().unwatchDescriptor(watcher_.descriptor());
    running_ = false;
    return false;
  }
  // Once the classes are known, so that each goes as its class deletes it.
  deleteLeftStaged(staged);
  WpsFillTemplates(*this);
  // The folder windows that were open when the shell last ended come back at their places.
  WpsReopenSavedViews(*this);
  // What the start laid out and filled is on the disk before the first input.
  flushRecords();
  return true;
}

// One walk of drive C serves three ends: its links go to the shadow index, directories holding
// leftover temporary files are cleaned, and directories that themselves bear a temporary name are
// returned for deleteLeftStaged. The cleaning waits until the walk is over, so that the tree does
// not change under it.
std::vector<std::string> WpsShell::sweepDriveC() {
  std::string root = DosDriveRoot('C');
  std::vector<WpsShadowIndex::Link> links;
  std::set<std::string> withTemporaries;
  std::vector<std::string> staged;
  WpsWalkTree(root, [&](const std::string& path, bool isLink) {
    std::size_t cut = path.rfind('/');
    if (isLink) {
      links.push_back({path, WpsLinkTarget(path)});
    } else if (DosIsReplaceTemporary(path.substr(cut + 1))) {
      // A status that cannot be read counts as no directory, so the path is handled as a file. Its
      // parent is what gets noted, and the set has each parent cleaned once, however many
      // temporaries it holds.
      std::error_code error;
      if (fs::is_directory(fs::symlink_status(path, error)))
        staged.push_back(path);
      else
        withTemporaries.insert(path.substr(0, cut));
    }
  });
  for (const std::string& directory : withTemporaries) {
    std::string dosPath;
    if (DosPathFromHost(directory, &dosPath) == NO_ERROR)
      DosRemoveStaleReplaceFiles(dosPath.c_str());
  }
  shadows_.adopt(root, links);
  return staged;
}

void WpsShell::deleteLeftStaged(const std::vector<std::string>& hostDirectories) {
  for (const std::string& directory : hostDirectories) {
    std::string dosPath;
    if (DosPathFromHost(directory, &dosPath) != NO_ERROR) continue;
    // Held by its maker (in this or another process): still being made.
    DosDirectoryLock lock;
    if (lock.acquire(dosPath.c_str(), 0) != NO_ERROR) continue;
    // Looked up again under the lock: a maker that placed it meanwhile took its name away.
    if (WPObject* object = objectFromPath(dosPath)) object->wpDelete(0);
  }
}

// Saves need awake objects, and release() sends CM_FREERECORD to recordContainer_, so the windows
// go after the last object. The flush follows the dormant trees because their saves reach no
// further than the record store. The classes are uninitialised last, in the reverse order of their
// initialisation, when no object of theirs is left.
void WpsShell::shutdown() {
  pm::Core::get().unwatchDescriptor(watcher_.descriptor());
  // Views first: closing settings pages may still save.
  views_.closeAll();
  runDeferredSaves();
  while (!roots_.empty()) dormantTree(roots_.back());
  flushRecords();
  if (popupMenu_ != 0) WinDestroyWindow(popupMenu_);
  popupMenu_ = 0;
  if (recordContainer_ != 0) WinDestroyWindow(recordContainer_);
  recordContainer_ = 0;
  if (shellWindow_ != 0) WinDestroyWindow(shellWindow_);
  shellWindow_ = 0;
  // From here on scheduleAfterInput() does nothing, so no call into the ended shell is scheduled.
  scheduler_ = nullptr;
  for (auto it = initialisedClasses_.rbegin(); it != initialisedClasses_.rend(); ++it)
    (*it)->wpclsUnInitData();
  initialisedClasses_.clear();
  running_ = false;
}

// Looked up anew at each call, and woken if need be. Null when the path does not exist or its
// object is no folder.
WPFolder* WpsShell::desktop() {
  return dynamic_cast<WPFolder*>(objectFromPath(kWpsDesktopPath));
}

WPFolder* WpsShell::templatesFolder() {
  return dynamic_cast<WPFolder*>(objectFromPath(kWpsTemplatesPath));
}

// The class is listed before wpclsInitData runs: if that call makes an object of the class,
// instantiate() comes back here and must find it listed, or the class would be initialised again.
void WpsShell::classInitialised(M_WPObject* cls) {
  if (std::find(initialisedClasses_.begin(), initialisedClasses_.end(), cls) !=
      initialisedClasses_.end())
    return;
  initialisedClasses_.push_back(cls);
  cls->wpclsInitData();
}

// The key is noted before the box opens, so the same problem met again while it is up stays
// silent. The key is used up even when there is no user interface to show the text.
void WpsShell::reportOnce(const std::string& key, const std::string& text) {
  if (!reported_.insert(key).second || ui_ == nullptr) return;
  ui_->messageBox(text, "Workplace Shell error.", MB_OK | MB_ERROR | MB_MOVEABLE);
}

// The kept name is part of the key, so a record damaged again later and kept under another name is
// told again. The result tells the record store whether the damaged file was put aside.
bool WpsShell::setDamagedRecordAside(const std::string& directory, const std::string& problem) {
  std::string keptAs;
  APIRET rc = WpsKeepRecordAside(directory, &keptAs);
  std::string text = "The record of the folder \"" + directory + "\" is damaged (" + problem +
                     "). ";
  text += rc == NO_ERROR ? "It was kept as \"" + keptAs + "\"; the folder is shown as a plain "
                                                          "folder."
                         : "It could not be kept aside; the folder is shown as a plain folder "
                           "and its record is not written.";
  reportOnce("record:" + WpsUpperName(directory) + ":" + keptAs, text);
  return rc == NO_ERROR;
}

void WpsShell::reportTooLong(const std::string& directory) {
  // CCHMAXPATH counts the closing null, hence one less for the characters.
  reportOnce("too long:" + WpsUpperName(directory),
             "The folder \"" + directory + "\" lies too deep for a record: the path of its "
             "record file would be longer than the " + std::to_string(CCHMAXPATH - 1) +
             " characters of a DOS path. The folder is shown as a plain folder, and what its "
             "objects save is not kept.");
}

// Reads through the record store and reports a path that is too deep at the moment it is asked
// for. Some callers ignore the result and call it just to have the records read or the problem
// told.
const WpsRecordFile& WpsShell::folderRecords(const std::string& directory) {
  WpsRecordStore::State state = WpsRecordStore::State::Usable;
  const WpsRecordFile& records = recordStore_.records(directory, &state);
  if (state == WpsRecordStore::State::TooLong) reportTooLong(directory);
  return records;
}

// Chooses the class for a record, falling back to expected. A record without a class name takes
// expected with neither flag set. kept means that the class is in the class list but did not load,
// so its name is worth keeping; unknown means that the name is not listed, or that the class
// loaded but does not descend from expected.
SOMClass* WpsShell::classForRecord(const WpsObjectRecord& record, SOMClass* expected,
                                   bool* kept, bool* unknown) {
  *kept = false;
  *unknown = false;
  if (record.className.empty()) return expected;
  SOMClass* cls = SOMClassMgrObject->somFindClass(somIdFromString(record.className.c_str()),
                                                  0, 0);
  // The metaclass is checked as well, since instantiate() can make objects only through an
  // M_WPObject.
  if (cls != nullptr && cls->somDescendedFrom(expected) &&
      dynamic_cast<M_WPObject*>(cls) != nullptr)
    return cls;
  if (cls == nullptr) {
    for (const auto& [className, module] : SOMClassMgrObject->somGetClassModules()) {
      if (className != record.className) continue;
      *kept = true;
      // Keyed by the class alone: a folder full of such objects gives one message.
      reportOnce("class:" + className,
                 "The class \"" + className + "\" could not be loaded from the module \"" +
                     module + "\"; its objects are shown as plain " +
                     expected->somGetName() + " objects.");
      return expected;
    }
  }
  *unknown = true;
  return expected;
}

// Makes the object and enters it among the awake ones, but leaves keptClass_ and wpRestoreState to
// the caller. A null folder stands for the root of a drive. Returns null when the class or what it
// makes is not of the shell's kind.
WPObject* WpsShell::instantiate(SOMClass* cls, WPFolder* folder, const std::string& name,
                                const WpsObjectRecord& record, WpsStorage storage) {
  auto* metaclass = dynamic_cast<M_WPObject*>(cls);
  if (metaclass == nullptr) return nullptr;
  classInitialised(metaclass);
  SOMObject* made = cls->somNew();
  auto* object = dynamic_cast<WPObject*>(made);
  if (object == nullptr) {
    if (made != nullptr) made->somFree();
    return nullptr;
  }
  object->folder_ = folder;
  object->name_ = name;
  // A kept title counts only while it still names the object's name on the disk (the
  // directory may have been renamed by other means).
  object->title_ = record.title && WpsTitleIsValid(*record.title) &&
                           WpsSameName(WpsNameFromTitle(*record.title), name)
                       ? *record.title
                       : name;
  object->style_ = record.style;
  object->storage_ = storage;
  object->state_ = record.state;
  if (folder != nullptr) {
    // Entered before wpInitData, so that a lookup during that call finds this object instead of
    // making a second one for the same name. The key is in upper case, as every lookup in awake_
    // expects.
    folder->awake_[WpsUpperName(name)] = object;
  } else {
    // The cast holds because root(), which passes no folder, gets its class from classForRecord
    // with WPFolder expected.
    roots_.push_back(static_cast<WPFolder*>(object));
  }
  object->wpInitData();
  return object;
}

// The letter is compared as it stands, so callers pass it spelled as in the root's name;
// objectFromPath takes it from the resolved path. The path has a backslash and the name has none:
// for C they are "C:\" and "C:".
WPFolder* WpsShell::root(char drive) {
  for (WPFolder* folder : roots_)
    if (folder->name_[0] == drive) return folder;
  std::string path = std::string(1, drive) + ":\\";
  DosResolvedPath resolved;
  if (!WpsResolveExisting(path, &resolved)) return nullptr;
  WpsObjectRecord record = folderRecords(path).folder.value_or(WpsObjectRecord{});
  // Without a title instantiate() uses the name, as "C:". recordOf() likewise stores no title for
  // an object without a folder.
  record.title.reset();
  bool kept = false;
  bool unknown = false;
  SOMClass* cls = classForRecord(record, WpsFindShellClass("WPFolder"), &kept, &unknown);
  if (unknown) keepUnknownClassRecord(path, &record);
  WPObject* object = instantiate(cls, nullptr, std::string(1, drive) + ":", record,
                                 WpsStorage::Directory);
  if (object == nullptr) return nullptr;
  if (kept) object->keptClass_ = record.className;
  object->wpRestoreState(0);
  return static_cast<WPFolder*>(object);
}

// Puts the record file aside and empties *record, so that the plain folder takes over no title,
// style or state written for another class. The message is built first because it needs the class
// name.
void WpsShell::keepUnknownClassRecord(const std::string& directory, WpsObjectRecord* record) {
  std::string keptAs;
  APIRET rc = WpsKeepRecordAside(directory, &keptAs);
  std::string text = "The record of the folder \"" + directory + "\" names the unknown class \"" +
                     record->className + "\". ";
  text += rc == NO_ERROR ? "It was kept as \"" + keptAs + "\"; the folder is shown as a plain "
                                                          "folder."
                         : "It could not be kept aside; the folder is shown as a plain folder.";
  reportOnce("record:" + WpsUpperName(directory) + ":" + keptAs, text);
  *record = WpsObjectRecord{};
}

// Finds or wakes one entry of a folder. Null for a record file, which is no object, and for a name
// that does not exist.
WPObject* WpsShell::child(WPFolder* folder, const std::string& name) {
  auto awake = folder->awake_.find(WpsUpperName(name));
  if (awake != folder->awake_.end()) return awake->second;
  if (WpsIsRecordFileName(name)) return nullptr;
  std::string directory = folder->realPath();
  DosResolvedPath resolved;
  if (!WpsResolveExisting(WpsJoinPath(directory, name), &resolved)) return nullptr;
  std::string spelled = WpsLastName(resolved.dosPath);
  // The disk may spell the entry otherwise than it was asked for, so the awake objects are
  // searched again by the real name. Without this one file could get two objects.
  awake = folder->awake_.find(WpsUpperName(spelled));
  if (awake != folder->awake_.end()) return awake->second;
  // The link is tested first, so that it becomes a shadow even when it leads to a directory.
  WpsStorage storage = WpsIsHostLink(resolved.hostPath) ? WpsStorage::Link
                       : resolved.isDirectory        ? WpsStorage::Directory
                                                     : WpsStorage::File;
  // A file's record is in its folder's records: read them when they changed.
  if (storage != WpsStorage::Directory) folderRecords(directory);
  // The host directory is the path up to its last slash: "/x/DESKTOP/A.TXT" gives "/x/DESKTOP".
  return awaken(folder, directory, resolved.hostPath.substr(0, resolved.hostPath.rfind('/')),
                spelled, storage);
}

// Like child(), but for a name taken from a listing, so nothing is resolved. directory and
// hostDirectory must be the same folder as DOS and host path, and the caller has the folder's
// records read beforehand, since awaken() takes a file's record as the store keeps it.
WPObject* WpsShell::listed(WPFolder* folder, const std::string& directory,
                           const std::string& hostDirectory, const std::string& name) {
  auto awake = folder->awake_.find(WpsUpperName(name));
  if (awake != folder->awake_.end()) return awake->second;
  std::error_code error;
  fs::file_status status = fs::symlink_status(hostDirectory + "/" + name, error);
  if (error) return nullptr;
  WpsStorage storage = fs::is_symlink(status)     ? WpsStorage::Link
                       : fs::is_directory(status) ? WpsStorage::Directory
                                                  : WpsStorage::File;
  return awaken(folder, directory, hostDirectory, name, storage);
}

// The listing already tells links and directories apart, which spares a status call for each
// entry.
WPObject* WpsShell::listed(WPFolder* folder, const std::string& directory,
                           const std::string& hostDirectory, const DosDirEntry& entry) {
  auto awake = folder->awake_.find(WpsUpperName(entry.name));
  if (awake != folder->awake_.end()) return awake->second;
  WpsStorage storage = entry.isLink                        ? WpsStorage::Link
                       : (entry.attrFile & FILE_DIRECTORY) ? WpsStorage::Directory
                                                           : WpsStorage::File;
  return awaken(folder, directory, hostDirectory, entry.name, storage);
}

// Wakes an object from its record. A directory's record lies in its own record file, the record of
// a file or link in that of the folder around it, and this decides what becomes of an unknown
// class: a directory's record file is put aside whole, while a file's entry stays and keeps its
// class name.
WPObject* WpsShell::awaken(WPFolder* folder, const std::string& directory,
                           const std::string& hostDirectory, const std::string& name,
                           WpsStorage storage) {
  WpsObjectRecord record;
  SOMClass* expected = nullptr;
  bool kept = false;
  bool unknown = false;
  SOMClass* cls = nullptr;
  if (storage == WpsStorage::Directory) {
    std::string own = WpsJoinPath(directory, name);
    record = folderRecords(own).folder.value_or(WpsObjectRecord{});
    expected = WpsFindShellClass("WPFolder");
    cls = classForRecord(record, expected, &kept, &unknown);
    if (unknown) keepUnknownClassRecord(own, &record);
  } else {
    record = recordStore_.keptEntry(hostDirectory, name).value_or(WpsObjectRecord{});
    expected = WpsFindShellClass(storage == WpsStorage::Link ? "WPShadow" : "WPDataFile");
    cls = classForRecord(record, expected, &kept, &unknown);
    // A file's record lives in its folder's record file: an unknown class is kept in it.
    kept = kept || unknown;
  }
  WPObject* object = instantiate(cls, folder, name, record, storage);
  if (object == nullptr) return nullptr;
  // recordOf() writes this name in place of the class actually used, so a later start that can
  // load the class finds its objects again.
  if (kept) object->keptClass_ = record.className;
  // Last, when the object already has its folder, its recorded state and its kept class.
  object->wpRestoreState(0);
  return object;
}

// Wakes every object along the path. "C:\A\B" gives the root of C, then "A\B" is left: child()
// finds A in the root and B in A. A missing name, or a step through something that is no folder,
// gives null.
WPObject* WpsShell::objectFromPath(const std::string& path) {
  std::string text = path;
  // A bare "C:" means the current directory of the drive in DOS, so the backslash is added to mean
  // its root.
  if (text.size() == 2 && text[1] == ':') text += '\\';
  DosResolvedPath resolved;
  if (!WpsResolveExisting(text, &resolved)) return nullptr;
  WPObject* object = root(resolved.drive);
  std::string rest = resolved.dosPath.substr(3);
  while (object != nullptr && !rest.empty()) {
    std::size_t cut = rest.find('\\');
    std::string name = rest.substr(0, cut);
    rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    auto* folder = dynamic_cast<WPFolder*>(object);
    object = folder != nullptr ? child(folder, name) : nullptr;
  }
  return object;
}

// The counterpart of objectFromPath that wakes nothing: null also means that the object exists but
// sleeps. A link at the end of the path is kept, so the shadow is found and not what it leads to.
WPObject* WpsShell::awakeObject(const std::string& path) {
  std::string text = path;
  if (text.size() == 2 && text[1] == ':') text += '\\';
  DosResolvedPath resolved;
  if (DosResolvePath(text.c_str(), &resolved, DosFinalLink::Keep) != NO_ERROR) return nullptr;
  return awakeAlong(resolved.dosPath);
}

// Searches the awake objects alone and does not look at the disk, so it also serves a path whose
// file is already gone. The path must be a full DOS path; "C:" and "C:\" both give the root.
WPObject* WpsShell::awakeAlong(const std::string& dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return nullptr;
  WPObject* object = nullptr;
  for (WPFolder* folder : roots_)
    if (WpsSameName(folder->name_, dosPath.substr(0, 2))) object = folder;
  std::string rest = dosPath.size() > 3 ? dosPath.substr(3) : std::string();
  while (object != nullptr && !rest.empty()) {
    std::size_t cut = rest.find('\\');
    std::string name = WpsUpperName(rest.substr(0, cut));
    rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    auto* folder = dynamic_cast<WPFolder*>(object);
    if (folder == nullptr) return nullptr;
    auto found = folder->awake_.find(name);
    object = found == folder->awake_.end() ? nullptr : found->second;
  }
  return object;
}

// Wakes the folder's entries and leaves them awake. An empty result can also mean that the
// directory could not be found or listed.
std::vector<WPObject*> WpsShell::contents(WPFolder* folder, bool withHidden) {
  std::vector<WPObject*> objects;
  std::string directory = folder->realPath();
  DosResolvedPath resolved;
  if (!WpsResolveExisting(directory, &resolved)) return objects;
  // What interrupted replaces left here goes before the folder is shown.
  DosRemoveStaleReplaceFiles(directory.c_str());
  std::vector<DosDirEntry> entries;
  if (DosListDirectory(directory.c_str(), &entries) != NO_ERROR) return objects;
  // The folder's records are read once for all its entries.
  folderRecords(directory);
  for (const DosDirEntry& entry : entries) {
    if (WpsIsRecordFileName(entry.name)) continue;
    if (!withHidden && (entry.attrFile & FILE_HIDDEN)) continue;
    if (WPObject* object = listed(folder, directory, resolved.hostPath, entry))
      objects.push_back(object);
  }
  return objects;
}

// Collects what the record files hold without waking an object. The listing leads, so an entry
// left over from a file that is gone is not returned, nor is anything for an entry without a
// record.
std::vector<WpsObjectRecord> WpsShell::storedRecords(WPFolder* folder) {
  std::vector<WpsObjectRecord> records;
  std::string directory = folder->realPath();
  DosResolvedPath resolved;
  if (!WpsResolveExisting(directory, &resolved)) return records;
  // This reference is used while the records of subfolders are read below, so the store must not
  // move one directory's records when it reads another's.
  const WpsRecordEntries& files = folderRecords(directory).objects;
  // The host listing tells directories from files; a name that no DOS path reaches has no
  // record to find.
  for (const WpsHostEntry& entry : WpsHostEntries(resolved.hostPath)) {
    if (WpsIsRecordFileName(entry.name) || DosIsReplaceTemporary(entry.name)) continue;
    if (entry.isDirectory) {
      if (const auto& own = folderRecords(WpsJoinPath(directory, entry.name)).folder)
        records.push_back(*own);
    } else if (auto found = files.find(entry.name); found != files.end()) {
      records.push_back(found->second);
    }
  }
  return records;
}

// Counts the roots too. Entries of a folder that were not woken do not appear in awake_ and are
// not counted.
std::size_t WpsShell::awakeCount() const {
  std::size_t count = 0;
  std::vector<const WPObject*> stack(roots_.begin(), roots_.end());
  while (!stack.empty()) {
    const WPObject* object = stack.back();
    stack.pop_back();
    ++count;
    if (auto* folder = dynamic_cast<const WPFolder*>(object))
      for (const auto& entry : folder->awake_) stack.push_back(entry.second);
  }
  return count;
}

// The awake contents count as well, because dormantTree() takes them along with their folder: one
// locked file deep inside keeps the whole branch awake.
bool WpsShell::anyLocked(WPObject* object) const {
  if (object->locks_ > 0) return true;
  if (auto* folder = dynamic_cast<WPFolder*>(object))
    for (const auto& entry : folder->awake_)
      if (anyLocked(entry.second)) return true;
  return false;
}

bool WpsShell::anyViews(WPObject* object) const {
  if (views_.has(object) || views_.shows(object)) return true;
  if (auto* folder = dynamic_cast<WPFolder*>(object))
    for (const auto& entry : folder->awake_)
      if (anyViews(entry.second)) return true;
  return false;
}

// Refuses an object in use, or one with such an object below it, and returns false. force passes
// over locks and views, and release() then closes the views. After true the pointer is no longer
// valid.
bool WpsShell::makeDormant(WPObject* object, bool force) {
  if (object == nullptr || (!force && (anyLocked(object) || anyViews(object)))) return false;
  dormantTree(object);
  return true;
}

// Contents go before their folder, since saving and releasing them still uses folder_. A pending
// save has to run here because release() drops it.
void WpsShell::dormantTree(WPObject* object) {
  if (auto* folder = dynamic_cast<WPFolder*>(object)) {
    while (!folder->awake_.empty()) dormantTree(folder->awake_.begin()->second);
  }
  if (savePending(object)) saveToStore(object);
  release(object);
}

// Takes the object out of everything that points to it, then frees it. Nothing is saved here.
void WpsShell::release(WPObject* object) {
  views_.close(object);
  if (menuObject_ == object) menuObject_ = nullptr;
  // Dropped twice: closing the views may have asked for a save, and so may wpUnInitData. An entry
  // left in pending_ would point to a freed object.
  forgetPending(object);
  object->wpUnInitData();
  forgetPending(object);
  staged_.erase(object);
  // The loops in dormantTree() and shutdown() end because of these removals.
  if (object->folder_ != nullptr) {
    object->folder_->awake_.erase(WpsUpperName(object->name_));
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  }
  if (auto record = records_.find(object); record != records_.end()) {
    // CM_FREERECORD takes an array of record pointers and their count; here the array is this one
    // variable.
    PRECORDCORE prec = record->second;
    WinSendMsg(recordContainer_, CM_FREERECORD, MPFROMP(&prec), MPFROMSHORT(1));
    records_.erase(record);
  }
  object->somFree();
}

// Queues the object once, however often it asks before the next run of the deferred saves.
void WpsShell::requestSave(WPObject* object) {
  if (savePending(object)) return;
  pending_.push_back(object);
  scheduleAfterInput();
}

// One call is outstanding at a time. The flag is set before the scheduler is called, so it ends up
// right even if the scheduler runs the saves at once. Without a scheduler, pending objects wait
// for the next run, at the latest that of shutdown().
void WpsShell::scheduleAfterInput() {
  if (afterInputScheduled_ || !scheduler_) return;
  afterInputScheduled_ = true;
  scheduler_();
}

bool WpsShell::savePending(WPObject* object) const {
  return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

void WpsShell::forgetPending(WPObject* object) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), object), pending_.end());
}

// The flag is cleared first, so that a save asked for during these rounds schedules another turn.
// Objects still pending after the eighth round are taken up then.
void WpsShell::runDeferredSaves() {
  afterInputScheduled_ = false;
  // A save may ask for further saves; they run in the same call, a bounded number of rounds.
  for (int round = 0; round < 8 && !pending_.empty(); ++round) {
    std::vector<WPObject*> batch;
    // Swapped out, so that new requests gather in the emptied pending_ for the next round.
    batch.swap(pending_);
    for (WPObject* object : batch) saveToStore(object);
  }
  flushRecords();
}

// Brings the object's state into the record store; the disk follows with a flush. The pending
// entry is dropped beforehand, so a request made within wpSaveState survives. The record is handed
// over even when wpSaveState reports failure, though the result is then false.
bool WpsShell::saveToStore(WPObject* object) {
  forgetPending(object);
  object->saving_ = true;
  BOOL saved = object->wpSaveState();
  object->saving_ = false;
  return writeRecord(object) && saved;
}

// Saves and writes the record file at once, for callers that must know the outcome. A disk failure
// is told once for the object and gives false; a failure of wpSaveState gives false without a
// message.
bool WpsShell::saveNow(WPObject* object) {
  bool saved = saveToStore(object);
  std::string directory;
  std::string problem = flushRecordOf(object, &directory);
  if (problem.empty()) return saved;
  reportOnce("save:" + WpsUpperName(object->realPath()),
             "The state of \"" + object->title_ + "\" could not be saved in \"" + directory +
                 "\" (" + problem + ").");
  return false;
}

bool WpsShell::recordWritten(WPObject* object) {
  std::string directory;
  return flushRecordOf(object, &directory).empty();
}

// Returns the problem as text, empty when the file was written or the store had nothing to flush.
// *directory is set in either case. An object that is no directory needs its folder here.
std::string WpsShell::flushRecordOf(WPObject* object, std::string* directory) {
  *directory = object->storage_ == WpsStorage::Directory ? object->realPath()
                                                          : object->folder_->realPath();
  std::optional<WpsRecordStore::Flushed> outcome = recordStore_.flush(*directory);
  if (!outcome || outcome->rc == NO_ERROR) return std::string();
  // Said by the caller: the flush after the input does not say it again.
  reported_.insert("flush:" + WpsUpperName(*directory));
  return flushProblem(*outcome);
}

// flushed() stands before the &&, so it is called for each outcome and later failures are still
// reported after a first one.
bool WpsShell::flushRecords() {
  bool all = true;
  for (const WpsRecordStore::Flushed& outcome : recordStore_.flush())
    all = flushed(outcome) && all;
  return all;
}

std::string WpsShell::flushProblem(const WpsRecordStore::Flushed& outcome) const {
  // Milliseconds are rounded up to whole seconds: 2500 gives 3499 / 1000 = 3.
  if (!outcome.locked)
    return "another program holds the folder's record and did not let go of it within " +
           std::to_string((recordLockTimeout_ + 999) / 1000) + " seconds";
  if (outcome.rc == ERROR_FILENAME_EXCED_RANGE)
    return "the path of its record file would be longer than a DOS path may be";
  return "error " + std::to_string(outcome.rc);
}

bool WpsShell::flushed(const WpsRecordStore::Flushed& outcome) {
  std::string key = "flush:" + WpsUpperName(outcome.dosDirectory);
  if (outcome.rc == NO_ERROR) {
    // Told again when it fails another time.
    reported_.erase(key);
    return true;
  }
  reportOnce(key, "The record of the folder \"" + outcome.dosDirectory +
                      "\" could not be written (" + flushProblem(outcome) +
                      "). The changes of its objects are kept and written with the next save.");
  return false;
}

// The title is stored only where it differs from the name, since instantiate() falls back to the
// name.
WpsObjectRecord WpsShell::recordOf(WPObject* object) {
  WpsObjectRecord record;
  record.className = object->keptClass_.empty() ? object->somGetClassName() : object->keptClass_;
  record.style = object->style_;
  if (object->folder_ != nullptr && object->title_ != object->name_) record.title = object->title_;
  record.state = object->state_;
  return record;
}

// Hands the record to the store: as the folder part of its own directory's records for a
// directory, otherwise as the entry under its name in the surrounding folder's. False means that
// the store refused it.
bool WpsShell::writeRecord(WPObject* object) {
  bool ownDirectory = object->storage_ == WpsStorage::Directory;
  std::string directory = ownDirectory ? object->realPath() : object->folder_->realPath();
  bool kept = ownDirectory ? recordStore_.setFolder(directory, recordOf(object))
                           : recordStore_.setEntry(directory, object->name_, recordOf(object));
  // Refused: a record too deep is said (once); a damaged one was said when it was found.
  if (!kept) folderRecords(directory);
  return kept;
}

/*
 * Holds the drive, and while the shell runs its awake objects and open views too, against a
 * DriveSnapshot, and returns the first broken invariant it meets or nothing when all hold. The
 * checks of the disk alone run first in both entry points. The walk of the awake tree comes next
 * and fills awake_ and byPath_, on which the view and record checks then rely, so their order
 * matters. The snapshot covers only the desktop's tree; paths outside it are resolved through the
 * DOS layer instead.
 */
#include "tests/shell_random/checker.h"

#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/desktop.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/views.h"
#include "tests/shell_random/generator.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

using Kind = SnapshotEntry::Kind;

std::optional<Violation> Broken(std::string invariant, std::string detail) {
  return Violation{std::move(invariant), std::move(detail)};
}

// Both sides are upper-cased first, so the spelling of the path does not matter. The backslash
// after the prefix keeps a neighbour out: C:\DESKTOP2 begins with C:\DESKTOP but is no part of it.
bool InDesktopTree(const std::string& dosPath) {
  std::string upper = WpsUpperName(dosPath);
  std::string desktop = WpsUpperName(kWpsDesktopPath);
  return upper == desktop || upper.rfind(desktop + "\\", 0) == 0;
}

// An object of a folder's listing.
struct Listed {
  std::string dosPath;
  bool isFolder;  // a directory, not a shadow of one
  bool hidden;
};

// Whether the folder's Include page shows hidden objects (the folder is awake, so its saved
// state can be read).
bool ShowsHidden(WPObject* folder) {
  const WpsSavedState& state = folder->savedState();
  auto values = state.find("WPFolder");
  // No saved state for the class, no value under the key and a value that is not a number all
  // count as not showing hidden objects.
  if (values == state.end()) return false;
  auto value = values->second.find(1);
  return value != values->second.end() && value->second.isLong && value->second.number != 0;
}

// Whether a path names a shadow: the snapshot tells for the desktop's tree.
bool IsShadow(const DriveSnapshot& disk, const std::string& dosPath) {
  if (InDesktopTree(dosPath)) {
    // A path that the snapshot does not hold counts as no shadow.
    const SnapshotEntry* entry = disk.find(dosPath);
    return entry != nullptr && entry->kind == Kind::Shadow;
  }
  // Keep asks for the link itself; if it were followed, the symlink test would look at the target
  // and find no shadow.
  DosResolvedPath resolved;
  return DosResolvePath(dosPath.c_str(), &resolved, DosFinalLink::Keep) == NO_ERROR &&
         fs::is_symlink(fs::symlink_status(resolved.hostPath));
}

// The objects of a folder as the shell's directory listing gives them.
std::vector<Listed> ShownObjects(const DriveSnapshot& disk, const std::string& dosPath) {
  std::vector<Listed> shown;
  std::vector<DosDirEntry> entries;
  // A directory that cannot be listed gives no objects, so a view of it is then expected to show
  // nothing.
  if (DosListDirectory(dosPath.c_str(), &entries) != NO_ERROR) return shown;
  for (const DosDirEntry& entry : entries) {
    // Record files are the shell's bookkeeping, so no view is expected to show them.
    if (WpsIsRecordFileName(entry.name)) continue;
    std::string path = WpsJoinPath(dosPath, entry.name);
    // The directory attribute alone is not enough: a shadow of a folder would pass as a folder,
    // and the check of a tree view would walk through the link, without end if it led back to a
    // folder above.
    shown.push_back({path, (entry.attrFile & FILE_DIRECTORY) != 0 && !IsShadow(disk, path),
                     (entry.attrFile & FILE_HIDDEN) != 0});
  }
  return shown;
}

// Serves for one check, since nothing clears what it gathers. It keeps references to the shell and
// the snapshot, so both must outlive it.
class ShellChecker {
 public:
  ShellChecker(WpsShell& shell, const DriveSnapshot& disk) : shell_(shell), disk_(disk) {}

  std::optional<Violation> check() {
    // The disk goes first because a later step passes over what is reported here, such as an
    // object without a record entry.
    if (auto broken = CheckDrive(disk_)) return broken;
    if (auto broken = checkAwakeTree()) return broken;
    if (auto broken = checkViews()) return broken;
    return checkRecordsOfAwakeObjects();
  }

 private:
  std::optional<Violation> checkAwakeTree() {
    WPObject* root = shell_.awakeObject("C:\\");
    if (root == nullptr) return Broken("the root folder of C: is awake", "it is not");
    awake_.insert(root);
    std::vector<WPFolder*> folders;
    if (auto* folder = dynamic_cast<WPFolder*>(root)) folders.push_back(folder);
    // Walks the tree with its own stack instead of recursion. It ends even if folders held each
    // other in a ring, since an object met a second time is reported and not pushed again.
    while (!folders.empty()) {
      WPFolder* folder = folders.back();
      folders.pop_back();
      for (const auto& [key, object] : folder->awakeObjects()) {
        if (!awake_.insert(object).second)
          return Broken("every awake object is held once", folder->realPath() + " holds " + key);
        if (object->wpQueryFolder() != folder)
          return Broken("an awake object's folder is the folder that holds it",
                        folder->realPath() + " holds " + key + ", whose folder is another");
        std::string path = object->realPath();
        // The keys are upper-case names: an object named Notes on the disk must be held under
        // NOTES. A rename that left the old key behind shows here.
        if (key != WpsUpperName(object->diskName()))
          return Broken("an awake object is held under its name", path + " is held as " + key);
        // The way back from the path must lead to this very object, not to another one awake for
        // the same path.
        if (shell_.awakeObject(path) != object)
          return Broken("the awake object of a path is found by that path", path);
        // The root is not entered here, since only objects held by a folder come through this
        // loop.
        byPath_[WpsUpperName(path)] = object;
        std::optional<WpsStorage> storage = StorageOnDisk(path);
        if (!storage) return Broken("every awake object is on the disk", path + " is not there");
        if (*storage != object->storage())
          return Broken("an awake object is kept on the disk as its kind says",
                        path + " is a " + StorageName(*storage) + " on the disk");
        if (auto* inner = dynamic_cast<WPFolder*>(object)) folders.push_back(inner);
      }
    }
    // awake_ holds the root as well, so a root with 11 objects below it must be counted as 12.
    if (shell_.awakeCount() != awake_.size())
      return Broken("awakeCount counts the awake tree",
                    std::to_string(shell_.awakeCount()) + " counted, " +
                        std::to_string(awake_.size()) + " in the tree");
    return std::nullopt;
  }

  // How the disk keeps what is at a path: the snapshot tells for the desktop's tree.
  std::optional<WpsStorage> StorageOnDisk(const std::string& path) const {
    if (InDesktopTree(path)) {
      const SnapshotEntry* entry = disk_.find(path);
      // A path missing from the snapshot gives nullopt, which the caller reports as an awake
      // object without anything on the disk.
      if (entry == nullptr) return std::nullopt;
      return entry->kind == Kind::Shadow   ? WpsStorage::Link
             : entry->kind == Kind::Folder ? WpsStorage::Directory
                                           : WpsStorage::File;
    }
    DosResolvedPath resolved;
    if (DosResolvePath(path.c_str(), &resolved, DosFinalLink::Keep) != NO_ERROR ||
        !resolved.exists)
      return std::nullopt;
    // The link test comes before the directory test, so that a link to a directory counts as a
    // link.
    if (fs::is_symlink(fs::symlink_status(resolved.hostPath))) return WpsStorage::Link;
    return resolved.isDirectory ? WpsStorage::Directory : WpsStorage::File;
  }

  static const char* StorageName(WpsStorage storage) {
    switch (storage) {
      case WpsStorage::Link:
        return "link";
      case WpsStorage::Directory:
        return "directory";
      default:
        return "file";
    }
  }

  std::optional<Violation> checkViews() {
    // Pairs of object and kind of view: a folder may have its tree and its settings open together,
    // but not two trees.
    std::set<std::pair<WPObject*, ULONG>> seen;
    for (WpsView* view : shell_.views().all()) {
      std::string what = std::string(ViewWord(view->view)) + " view (frame " +
                         std::to_string(view->frame) + ")";
      // The object is looked up before it is touched: a freed one must not be read.
      if (!awake_.count(view->object))
        return Broken("every open view belongs to an awake object", what);
      std::string path = view->object->realPath();
      what = path + " " + what;
      if (pm::Core::get().window(view->frame) == nullptr)
        return Broken("every open view has its window", what);
      if (!seen.insert({view->object, view->view}).second)
        return Broken("an object has each of its views once", what);
      // The checks that follow compare object records in a container; for a settings view the
      // owner, the window and the uniqueness are all that is checked.
      if (view->view == OPEN_SETTINGS) continue;
      if (auto broken = checkFolderView(*view, what)) return broken;
    }
    return std::nullopt;
  }

  std::optional<Violation> checkFolderView(WpsView& view, const std::string& what) {
    HWND container = WinWindowFromID(view.frame, FID_CLIENT);
    if (container == 0) return Broken("every folder view has its container", what);
    // The keys are object pointers. Finding each among the awake ones comes first, because later
    // steps call methods on them, if only to name them in a violation.
    for (const auto& [object, record] : view.records)
      if (!awake_.count(object)) return Broken("a folder view shows only awake objects", what);

    // What the view must show: the objects of its folder, or for a tree the folder itself and
    // the folders below it; hidden ones it may show or not (a shadow is hidden when its object
    // is).
    bool withHidden = ShowsHidden(view.object);
    std::set<WPObject*> allowed;
    if (view.view == OPEN_TREE) {
      if (!view.records.count(view.object))
        return Broken("a tree view shows its folder itself", what);
      allowed.insert(view.object);
    }
    // For a contents or details view just this one folder is listed. A tree view pushes the
    // subfolders it meets, so the loop covers the whole tree below.
    std::vector<std::string> pending{view.object->realPath()};
    while (!pending.empty()) {
      std::string folder = pending.back();
      pending.pop_back();
      for (const Listed& listed : listing(folder)) {
        if (view.view == OPEN_TREE) {
          // Files and shadows have no place in a tree view. They do not get into allowed, so a
          // record for one is reported further down.
          if (!listed.isFolder) continue;
          pending.push_back(listed.dosPath);
        }
        auto awake = byPath_.find(WpsUpperName(listed.dosPath));
        WPObject* object = awake == byPath_.end() ? nullptr : awake->second;
        // Hidden objects are allowed whether or not the folder shows them; only the next condition
        // tells which ones are demanded.
        if (object != nullptr) allowed.insert(object);
        // A demanded object is lacking when it is not awake or when it is awake without a record
        // in this view. With withHidden false, a hidden file passes here either way, while a
        // visible one must have its record.
        if ((withHidden || !listed.hidden) && (object == nullptr || !view.records.count(object)))
          return Broken("a folder view shows every object of its folder",
                        what + " lacks " + listed.dosPath);
      }
    }
    // This has to wait until the walk is over, since allowed is complete only then.
    for (const auto& [object, record] : view.records)
      if (!allowed.count(object))
        return Broken("a folder view shows nothing but the objects of its folder",
                      what + " shows " + object->realPath());

    // The container holds the same records, each under the record of its folder.
    std::size_t inContainer = 0;
    // Each pair is a parent record and the folder whose objects must lie directly under it. The
    // null parent stands for the top level, where a contents or details view has all its records.
    std::vector<std::pair<PRECORDCORE, WPObject*>> levels{{nullptr, view.object}};
    if (view.view == OPEN_TREE) {
      // The one top record is the folder's own; the folders below it are under it.
      std::vector<PRECORDCORE> top = WpsLevelRecords(container, nullptr);
      // The lookup with at() finds its entry, because a tree view without a record for its own
      // folder was reported above.
      if (top.size() != 1 || top[0] != view.records.at(view.object))
        return Broken("a tree view's one top record is its folder's", what);
      ++inContainer;
      levels = {{top[0], view.object}};
    }
    while (!levels.empty()) {
      auto [parent, folder] = levels.back();
      levels.pop_back();
      for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
        ++inContainer;
        // Until the map confirms the pair of object and record, the object pointer serves only as
        // a key and is not followed.
        WPObject* object = OBJECT_FROM_PREC(record);
        auto known = view.records.find(object);
        if (known == view.records.end() || known->second != record)
          return Broken("a folder view's container holds the records the view knows", what);
        if (object->wpQueryFolder() != folder)
          return Broken("a folder view shows each object under its folder",
                        what + " shows " + object->realPath() + " elsewhere");
        // A record without any text is compared as an empty title.
        if (record->pszIcon != object->wpQueryTitle() &&
            std::string(record->pszIcon != nullptr ? record->pszIcon : "") !=
                object->wpQueryTitle())
          return Broken("a folder view shows each object's title",
                        what + " shows an old title of " + object->realPath());
        // In a tree this record becomes a parent in its turn, and what lies under it is checked
        // against this object. Other views have one level only.
        if (view.view == OPEN_TREE) levels.push_back({record, object});
      }
    }
    // Each record of the container was found in the view's map, so the counts settle the other
    // direction: 3 in the container against 4 known means that one known record is not in the
    // container.
    if (inContainer != view.records.size())
      return Broken("a folder view's container holds the records the view knows",
                    what + ": " + std::to_string(inContainer) + " in the container, " +
                        std::to_string(view.records.size()) + " known");
    return std::nullopt;
  }

  // Below the desktop, an awake object's record names its class and its title.
  std::optional<Violation> checkRecordsOfAwakeObjects() {
    for (WPObject* object : awake_) {
      std::string path = object->realPath();
      if (!InDesktopTree(path)) continue;
      const WpsObjectRecord* record = nullptr;
      // A folder's entry lives in the record file inside the folder itself, that of a file or
      // shadow in the record file of the folder around it.
      if (object->storage() == WpsStorage::Directory) {
        const SnapshotFolder* own = disk_.folder(path);
        if (own != nullptr && own->records.folder) record = &*own->records.folder;
      } else if (const SnapshotFolder* parent = disk_.folder(WpsParentPath(path))) {
        record = RecordEntry(parent->records, object->diskName());
      }
      if (record == nullptr) continue;  // the record checks of the drive said so already
      if (record->className != object->somGetClassName())
        return Broken("an awake object's record names its class",
                      path + " is a " + object->somGetClassName() + ", its record says " +
                          record->className);
      std::string title = object->wpQueryTitle();
      // A title is kept only when it differs from the name on the disk. An object named Work!1 and
      // titled Work:1 must have Work:1 in its record; one titled just as it is named must have no
      // title there.
      std::optional<std::string> kept;
      if (title != object->diskName()) kept = title;
      // The title is compared only for an object that has a folder; the class was checked for the
      // others too.
      if (object->wpQueryFolder() != nullptr && record->title != kept)
        return Broken("an awake object's record keeps its title",
                      path + " is titled \"" + title + "\", its record keeps \"" +
                          record->title.value_or("") + "\"");
    }
    return std::nullopt;
  }

  // A folder's listing, read once per check however many views show it.
  const std::vector<Listed>& listing(const std::string& folder) {
    // The result may be held while further folders are read, because a std::map does not move its
    // elements when it grows.
    auto found = listings_.find(folder);
    if (found == listings_.end())
      found = listings_.emplace(folder, ShownObjects(disk_, folder)).first;
    return found->second;
  }

  WpsShell& shell_;
  const DriveSnapshot& disk_;
  // Filled by checkAwakeTree; a pointer found in a view is looked up here before it is followed.
  std::set<WPObject*> awake_;
  std::unordered_map<std::string, WPObject*> byPath_;  // by upper-case DOS path
  std::map<std::string, std::vector<Listed>> listings_;
};

std::optional<Violation> CheckShellFolders() {
  // Asked of the DOS layer and not of the snapshot, which does not hold the root and is empty when
  // the desktop is gone. An empty snapshot would pass the path and record checks without a word.
  for (const char* path : {"C:\\", kWpsDesktopPath, kWpsTemplatesPath}) {
    DosResolvedPath resolved;
    if (DosResolvePath(path, &resolved, DosFinalLink::Keep) != NO_ERROR || !resolved.isDirectory)
      return Broken("the drive's root, the desktop and its Templates folder exist",
                    std::string(path) + " is gone");
  }
  return std::nullopt;
}

std::optional<Violation> CheckPaths(const DriveSnapshot& disk) {
  for (const SnapshotEntry& entry : disk.entries)
    if (entry.dosPath.size() > CCHMAXPATH - 1)
      return Broken("every object below the desktop has a DOS path",
                    entry.dosPath + " is " + std::to_string(entry.dosPath.size()) +
                        " characters long");
  return std::nullopt;
}

std::optional<Violation> CheckRecords(const DriveSnapshot& disk) {
  for (const SnapshotFolder& folder : disk.folders) {
    if (folder.status == WpsRecordStatus::Missing)
      return Broken("every folder directory has its record", folder.dosPath);
    if (folder.status == WpsRecordStatus::Damaged)
      return Broken("no record is damaged", folder.dosPath + ": " + folder.problem);
    // A directory too deep for a record file has none, as the shell says when it meets it.
    if (folder.status != WpsRecordStatus::Good) continue;
    if (!folder.records.folder)
      return Broken("every folder record holds its folder's entry", folder.dosPath);
    // The two loops check both directions: each name needs an entry, then each entry needs a name.
    // fileNames holds no subfolders, so an entry for a subfolder among the objects is reported as
    // well.
    for (const std::string& name : folder.fileNames)
      if (RecordEntry(folder.records, name) == nullptr)
        return Broken("every file and shadow has its record entry",
                      WpsJoinPath(folder.dosPath, name));
    for (const auto& [name, record] : folder.records.objects) {
      bool found = false;
      for (const std::string& file : folder.fileNames) found = found || WpsSameName(file, name);
      if (!found)
        return Broken("every record entry has its file", WpsJoinPath(folder.dosPath, name));
    }
  }
  return std::nullopt;
}

std::optional<Violation> CheckShadows() {
  std::string root = DosDriveRoot('C');
  std::error_code error;
  fs::path canonicalRoot = fs::canonical(root, error);
  // Covers the whole drive and not just the desktop. The iterator does not go into linked
  // directories by default, so links are looked at but not walked through.
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink(error)) continue;
    std::string dosPath;
    DosPathFromHost(it->path().string(), &dosPath);
    // A separate error code, because the loop stops on the other one, and a single broken link
    // must be reported rather than end the walk.
    std::error_code missing;
    std::string target = fs::read_symlink(it->path(), missing).string();
    // fs::exists follows the link and is false when the target is gone. It must come before
    // fs::canonical, which needs an existing target.
    if (!fs::exists(it->path(), missing))
      return Broken("no shadow points at nothing", dosPath + " -> " + target);
    fs::path resolved = fs::canonical(it->path(), missing);
    // The slash keeps neighbours out: with the root /d/c, a target in /d/c2 does not begin with
    // /d/c/. The root itself lacks the slash and so has its own comparison. Both sides are
    // canonical, so links in the host path of the drive do no harm.
    std::string inside = canonicalRoot.string() + "/";
    if (resolved.string().rfind(inside, 0) != 0 && resolved != canonicalRoot)
      return Broken("every shadow leads to an object on its drive", dosPath + " -> " + target);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Violation> CheckDrive(const DriveSnapshot& disk) {
  if (auto broken = CheckShellFolders()) return broken;
  if (auto broken = CheckPaths(disk)) return broken;
  if (auto broken = CheckRecords(disk)) return broken;
  return CheckShadows();
}

// The snapshot must show the drive as it is now; one read before the shell's last writes would be
// held against newer objects and give false violations.
std::optional<Violation> CheckRunningShell(WpsShell& shell, const DriveSnapshot& disk) {
  return ShellChecker(shell, disk).check();
}

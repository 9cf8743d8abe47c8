/*
 * Reads the desktop's directory tree from the host file system into flat lists of entries and
 * folders, and joins the files with what the record of their folder says. ReadDriveSnapshot starts
 * at the desktop and ReadFolder calls itself for the folders below, reading a directory's record
 * before its children so that template styles can be looked up. The path indexes are built after
 * the walk, so find() and folder() answer only on a finished snapshot. Parsed records stay in a
 * map that outlives the snapshots.
 */
#include "tests/shell_random/drive_snapshot.h"

#include "platform/dos/dos.h"
#include "platform/wps/desktop.h"
#include "platform/wps/names.h"
#include "platform/wps/recordlog.h"
#include "platform/wps/wpdef.h"
#include "tests/support/host_files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Record files as last parsed with their change files, by host path: a record file and a
// change file of the same bytes as before are not parsed again. (Inodes, sizes and times of
// change would not do: a file system that reuses inodes can give a record file replaced within
// one tick of its clock all three of the one before, and how fast the run goes decides that.)
struct ParsedRecord {
  std::string text;
  // Without a value when there is no change file, which is not the same as an empty one.
  std::optional<std::string> changes;
  WpsRecordStatus status = WpsRecordStatus::Missing;
  WpsRecordFile records;
  std::string problem;
};
std::unordered_map<std::string, ParsedRecord> parsedRecords;

// The record file of a directory, read on the host side as the shell wrote it.
void ReadRecord(SnapshotFolder& folder, const std::string& hostName,
                const std::string& changesName) {
  // A missing record is excused when its path could not exist: a folder path of 250 characters
  // with a record name of ten would need 250 + 1 + 10 = 261, more than the 259 that fit.
  if (hostName.empty()) {
    folder.status = WpsJoinPath(folder.dosPath, kWpsRecordFileName).size() > CCHMAXPATH - 1
                        ? WpsRecordStatus::PathTooLong
                        : WpsRecordStatus::Missing;
    return;
  }
  std::string path = (fs::path(folder.hostPath) / hostName).string();
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    folder.status = WpsRecordStatus::Missing;
    return;
  }
  std::string text = testsupport::ReadHostFile(path);
  std::optional<std::string> changes;
  if (!changesName.empty())
    changes = testsupport::ReadHostFile((fs::path(folder.hostPath) / changesName).string());
  // A new entry looks just like an empty record file without changes, so comparing the texts alone
  // would skip its first parse; fresh forces it.
  auto [known, fresh] = parsedRecords.try_emplace(path);
  ParsedRecord& parsed = known->second;
  if (fresh || parsed.text != text || parsed.changes != changes) {
    parsed = ParsedRecord{text, changes, WpsRecordStatus::Missing, {}, {}};
    parsed.status = WpsParseRecordFile(text, &parsed.records, &parsed.problem);
    // Changes are replayed only over a record that parsed well; a damaged one gives them nothing
    // to build on.
    if (parsed.status == WpsRecordStatus::Good && changes)
      WpsReplayChanges(*changes, WpsRecordBaseOf(text), &parsed.records);
  }
  folder.status = parsed.status;
  folder.records = parsed.records;
  folder.problem = parsed.problem;
}

void ReadFolder(DriveSnapshot& snapshot, const std::string& dosPath, const std::string& hostPath,
                int depth) {
  SnapshotFolder folder;
  folder.dosPath = dosPath;
  folder.hostPath = hostPath;

  std::vector<fs::directory_entry> children;
  std::error_code error;
  for (const fs::directory_entry& child : fs::directory_iterator(hostPath, error))
    children.push_back(child);
  // The host lists names in no fixed order. Sorting gives equal disks equal snapshots, which the
  // seeded generator needs to repeat its picks.
  std::sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

  std::vector<std::size_t> subfolders;  // their indexes in snapshot.entries
  std::string recordName;
  std::string changesName;
  // Record names are matched ignoring letter case but kept as the host spells them, since the host
  // may tell cases apart when the file is opened.
  for (const fs::directory_entry& child : children) {
    std::string name = child.path().filename().string();
    if (WpsSameName(name, kWpsRecordFileName)) recordName = name;
    if (WpsSameName(name, kWpsChangeFileName)) changesName = name;
  }
  ReadRecord(folder, recordName, changesName);
  for (const fs::directory_entry& child : children) {
    std::string name = child.path().filename().string();
    if (WpsIsRecordFileName(name)) continue;
    // The status is that of the link itself, so a link to a directory becomes a shadow and is not
    // walked into, even if it points at a folder above.
    fs::file_status status = child.symlink_status(error);
    SnapshotEntry entry;
    entry.dosPath = WpsJoinPath(dosPath, name);
    entry.hostPath = child.path().string();
    entry.depth = depth + 1;
    if (fs::is_symlink(status)) {
      entry.kind = SnapshotEntry::Kind::Shadow;
    } else if (fs::is_directory(status)) {
      entry.kind = SnapshotEntry::Kind::Folder;
    } else if (fs::is_regular_file(status)) {
      entry.kind = SnapshotEntry::Kind::File;
    } else {
      continue;
    }
    if (entry.kind == SnapshotEntry::Kind::Folder) {
      // An index and not a pointer, because entries grows during the recursion and may move its
      // elements.
      subfolders.push_back(snapshot.entries.size());
    } else {
      folder.fileNames.push_back(name);
      const WpsObjectRecord* record = RecordEntry(folder.records, name);
      entry.isTemplate = record != nullptr && (record->style & OBJSTYLE_TEMPLATE) != 0;
    }
    snapshot.entries.push_back(std::move(entry));
  }
  snapshot.folders.push_back(std::move(folder));
  for (std::size_t index : subfolders) {
    // The subfolder will land at this index, since ReadFolder appends its own folder before it
    // goes into those below.
    std::size_t at = snapshot.folders.size();
    // The paths are copied because the call appends to entries, which could leave a reference into
    // it dangling.
    std::string childDos = snapshot.entries[index].dosPath;
    std::string childHost = snapshot.entries[index].hostPath;
    ReadFolder(snapshot, childDos, childHost, depth + 1);
    // A folder's template style lives in its own record.
    const auto& own = snapshot.folders[at].records.folder;
    snapshot.entries[index].isTemplate = own && (own->style & OBJSTYLE_TEMPLATE) != 0;
  }
}

}  // namespace

const WpsObjectRecord* RecordEntry(const WpsRecordFile& records, const std::string& name) {
  for (const auto& [entryName, record] : records.objects)
    if (WpsSameName(entryName, name)) return &record;
  return nullptr;
}

const SnapshotEntry* DriveSnapshot::find(const std::string& dosPath) const {
  auto found = entryIndex.find(WpsUpperName(dosPath));
  return found == entryIndex.end() ? nullptr : &entries[found->second];
}

const SnapshotFolder* DriveSnapshot::folder(const std::string& dosPath) const {
  auto found = folderIndex.find(WpsUpperName(dosPath));
  return found == folderIndex.end() ? nullptr : &folders[found->second];
}

DriveSnapshot ReadDriveSnapshot() {
  DriveSnapshot snapshot;
  std::string host;
  if (DosPathToHost(kWpsDesktopPath, &host) != NO_ERROR) return snapshot;
  std::error_code error;
  // A desktop that is itself a link is not read and leaves the snapshot empty.
  if (!fs::is_directory(fs::symlink_status(host, error))) return snapshot;
  SnapshotEntry desktop;
  desktop.dosPath = kWpsDesktopPath;
  desktop.hostPath = host;
  desktop.kind = SnapshotEntry::Kind::Folder;
  // ReadFolder adds only what a folder holds, so the desktop is added here. It must be at index 0,
  // where the generator looks for it.
  snapshot.entries.push_back(desktop);
  ReadFolder(snapshot, kWpsDesktopPath, host, 0);
  // emplace keeps the first index when two names differ only in letter case.
  for (std::size_t i = 0; i < snapshot.entries.size(); ++i)
    snapshot.entryIndex.emplace(WpsUpperName(snapshot.entries[i].dosPath), i);
  for (std::size_t i = 0; i < snapshot.folders.size(); ++i)
    snapshot.folderIndex.emplace(WpsUpperName(snapshot.folders[i].dosPath), i);
  return snapshot;
}

// The records of folders in memory, one set per folder directory, so that listing, saving and
// changing objects does not read and write a folder's whole record file each time.
//
// What is kept is checked against the identity (inode, size, times) of the record file and of
// its change file (recordlog.h) at each use, so a change by another program is read again.
// The shell's own changes are kept as changes of single entries (an object's record set or
// dropped, the folder's own record set) on top of what was read, and reach the disk when the
// store is flushed: under the folder directory's lock the files are read again when another
// program changed them, and the changes are appended to the change file and synced (that
// program's entries stay). When the change file would grow past the record file, the records
// with every change replace the record file atomically instead, and the change file goes.
// Changes that could not be written stay and go with the next flush.
#pragma once

#include "platform/dos/os2def.h"
#include "platform/dos/path.h"
#include "platform/wps/hostfs.h"
#include "platform/wps/record.h"
#include "platform/wps/recordlog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class WpsRecordStore {
 public:
  // Whether a folder's records can be written.
  enum class State {
    Usable,
    Refused,  // the record file is damaged and could not be set aside: it is left alone
    TooLong,  // the record file's DOS path would be longer than a DOS path may be
  };
  struct Hooks {
    // A damaged record file was found (with what is wrong); true when it was set aside, so
    // the folder starts anew without records.
    std::function<bool(const std::string& dosDirectory, const std::string& problem)> damaged;
    // Changes wait that no flush has written yet (called when the first one comes).
    std::function<void()> dirty;
    // A flush replaced the record file of the host directory; `before` is the directory's
    // identity before the write.
    std::function<void(const std::string& hostDirectory, const WpsFileIdentity& before)> written;
  };
  // The outcome of writing one folder's records.
  struct Flushed {
    std::string dosDirectory;
    APIRET rc = NO_ERROR;
    bool locked = true;  // false: the directory's lock was not had within the timeout
  };

  WpsRecordStore(Hooks hooks, ULONG lockTimeoutMilliseconds);

  // The records of a folder directory (a DOS path) as they are now, with the changes not yet
  // written; empty when the folder has none or its state is not Usable.
  const WpsRecordFile& records(const std::string& dosDirectory, State* state = nullptr);
  // The kept record of an entry, by its folder's host directory, without looking at the disk
  // again (for the entries of a listing, after records() of their folder).
  std::optional<WpsObjectRecord> keptEntry(const std::string& hostDirectory,
                                           const std::string& name) const;

  // Changes; false (nothing changed) when the folder's records cannot be written.
  bool setEntry(const std::string& dosDirectory, const std::string& name,
                const WpsObjectRecord& record);
  bool dropEntry(const std::string& dosDirectory, const std::string& name);
  bool setFolder(const std::string& dosDirectory, const WpsObjectRecord& record);

  // Writes the waiting changes of every folder, or of one; the outcome of each folder that
  // had changes (none when nothing waited).
  std::vector<Flushed> flush();
  std::optional<Flushed> flush(const std::string& dosDirectory);
  bool dirty() const { return !dirty_.empty(); }

  // A folder directory moved (it or a folder above it was moved or renamed on the disk):
  // what is kept of it and of the directories inside goes with it.
  void moved(const std::string& oldHostDirectory, const std::string& newHostDirectory);
  // A folder directory is gone, with the directories inside it and their waiting changes.
  void forget(const std::string& hostDirectory);

  // The records of the folders in a directory that nobody sees yet (a staged object's, as just
  // resolved) are written whole and without syncs, until released: its maker syncs everything
  // at once before it shows the directory.
  void holdSyncs(const DosResolvedPath& directory);
  void releaseSyncs(const std::string& hostDirectory);
  // Resolves a folder directory; one inside a held directory from its holder's resolution,
  // which stays as it was while nobody else sees it (its folders are directories, so either
  // final link rule gives the same).
  APIRET resolve(const std::string& dosDirectory, DosResolvedPath* resolved,
                 DosFinalLink finalLink = DosFinalLink::Follow);

 private:
  struct Folder {
    std::string hostDirectory;
    std::string dosDirectory;
    std::string recordHost;     // the record file's host path
    WpsFileIdentity identity;   // of the record file when it was last read or written
    std::string changesHost;    // the change file's host path
    WpsFileIdentity changesIdentity;  // of the change file when it was last read or written
    std::uint64_t changesEnd = 0;     // the end of its entries that extend the record file
    WpsRecordBase recordBase;  // the record file's size and CRC-32, which the change file names
    bool loaded = false;
    State state = State::Usable;
    WpsRecordFile records;      // what the file held, with the changes applied
    std::map<std::string, std::optional<WpsObjectRecord>, WpsNameLess> entryChanges;
    std::optional<WpsObjectRecord> folderChange;
    bool changed() const { return folderChange.has_value() || !entryChanges.empty(); }
  };

  // Drops the held resolutions at and below a host directory.
  void forgetResolved(const std::string& hostDirectory);
  // The folder's kept records, read or read again when the file changed; null when the DOS
  // path cannot be resolved.
  Folder* folder(const std::string& dosDirectory);
  // The same without looking at the disk (null when nothing is kept).
  Folder* kept(const std::string& dosDirectory);
  // directory: the folder's directory as just resolved, when the caller has it.
  void load(Folder* folder, const DosResolvedPath* directory = nullptr);
  // Reads the record file of a folder whose path was just resolved (exists: it was there),
  // taking its identity, and applies its change file.
  WpsRecordStatus read(Folder* folder, bool exists, WpsRecordFile* file, std::string* problem);
  void readChanges(Folder* folder, WpsRecordFile* file);
  // Whether another program changed the record file or the change file since they were read.
  static bool changedOnDisk(const Folder& folder);
  bool syncsHeld(const std::string& hostDirectory) const;
  // The waiting changes: appended to the change file, or folded into the record file.
  APIRET append(Folder* folder, const DosResolvedPath& directory);
  APIRET fold(Folder* folder, const DosResolvedPath& directory);
  void markDirty(Folder* folder);
  Flushed write(Folder* folder);
  static void applyChanges(const Folder& folder, WpsRecordFile* records);

  Hooks hooks_;
  ULONG lockTimeout_;
  std::map<std::string, Folder> folders_;  // by host directory
  std::set<std::string> dirty_;            // host directories with waiting changes
  std::set<std::string> syncsHeld_;        // host directories written without syncs
  std::map<std::string, DosResolvedPath> heldResolved_;  // directories in them, by DOS path
};

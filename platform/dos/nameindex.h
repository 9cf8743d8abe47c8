// Case-insensitive look-up of names in host directories without reading a directory again for
// every look-up. Internal to the platform: the DOS calls use it, a layer that changes a host
// directory with host calls of its own tells the change (DosNameChange), and one that asks
// about many names of one directory in one operation takes a snapshot (DosNameSnapshot).
//
// A directory's names are read once into an index (the name with ASCII letters upper-cased ->
// its spellings; a look-up gives the smallest by strcmp). The index stays valid while the
// directory is unchanged: every look-up checks the directory's device, inode and modification
// time in nanoseconds, so a change by any process shows at once. An index read while the
// directory's modification time is too recent to trust (a change within the same tick of the
// file system's clock would leave the time as it is) serves that one look-up only. The
// indexes of the most recently used directories are kept.
//
// The DOS calls that change a directory tell its index what they did (DosNameChange), and the
// index follows in place when nothing else changed the directory before: creating, moving or
// removing many entries of one directory then reads it about once a second, not once for every
// change. What such an index may miss, and why that is safe enough, is said in nameindex.cpp.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The name in directory (an absolute host path) that equals name when ASCII letter case is
// ignored; nullopt when there is none or the directory cannot be read.
std::optional<std::string> DosFindNameIgnoringCase(const std::string& directory,
                                                   const std::string& name);

struct DosDirectoryIndex;

// The names of a directory as its index has them at one moment, for an operation that looks up
// many: the directory is checked (and read, when its index does not serve) once for all of
// them. A change made afterwards is not seen; take a snapshot per operation, never keep one.
class DosNameSnapshot {
 public:
  explicit DosNameSnapshot(const std::string& directory);

  // The names that equal name when ASCII letter case is ignored, smallest by strcmp first;
  // none when there is none or the directory could not be read.
  std::vector<std::string> spellings(const std::string& name) const;

 private:
  std::shared_ptr<const DosDirectoryIndex> index_;
};

// Drops the index of directory itself (and of the same directory under other paths).
void DosForgetNameIndex(const std::string& directory);

// How many times a directory has been read for an index in this process.
std::uint64_t DosNameIndexListings();

// The identity of a directory that its index is checked against.
struct DosDirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  long long modified = 0;  // st_mtim in nanoseconds

  bool sameDirectory(const DosDirectoryStamp& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const DosDirectoryStamp&) const = default;
};

// A change that this process makes to one entry of a host directory. Made right before the
// change, it takes the directory's identity; told afterwards what the change did, it updates
// the directory's kept index in place when the index had that identity (nothing else changed
// the directory meanwhile) and takes the directory's identity after the change, else it drops
// the index. A change that did not happen is not told.
class DosNameChange {
 public:
  // The entry at hostPath (an absolute host path) in the directory that holds it.
  explicit DosNameChange(const std::string& hostPath);

  void made();     // the entry was created
  void removed();  // the entry was removed
  // The entry was renamed to the one of target, whose change was made before the rename too.
  void movedTo(const DosNameChange& target);

 private:
  std::string directory_;
  std::string name_;
  std::optional<DosDirectoryStamp> before_;
};

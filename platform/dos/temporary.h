// The temporary file of an atomic replace: a new file beside the target, named so that
// DosIsReplaceTemporary knows it, and locked (flock) from its creation until it has taken the
// target's place or is removed, so that DosRemoveStaleReplaceFiles can tell it from the one a
// killed writer left. Internal to platform/dos.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

class DosHostTemporary {
 public:
  DosHostTemporary() = default;
  ~DosHostTemporary();  // removes a temporary that has not taken the target's place
  DosHostTemporary(const DosHostTemporary&) = delete;
  DosHostTemporary& operator=(const DosHostTemporary&) = delete;

  // Creates the temporary beside targetHostPath (a temporary held before is removed). *fd is
  // its descriptor for writing, which the caller closes: the lock stays with this object.
  APIRET create(const std::string& targetHostPath, int* fd);

  // Renames the temporary over the target and syncs the directory (unless syncDirectory is
  // false), then drops the lock. On failure the temporary stays until remove() or the
  // destructor.
  APIRET moveOverTarget(bool syncDirectory = true);

  // Removes the temporary and drops the lock.
  void remove();

  bool active() const { return !path_.empty(); }
  const std::string& target() const { return target_; }

 private:
  void unlock();

  std::string target_;
  std::string path_;
  int lockFd_ = -1;  // a duplicate of the writing descriptor, which carries the lock
};

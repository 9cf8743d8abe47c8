// A folder's settings open in one program at a time. The lock is an advisory lock of an open
// file description (F_OFD_SETLK) on the hidden file FOLDER.LCK in the folder's directory: no
// atomic replace renames that file away (the record file and the page files are replaced so),
// it moves and goes with the folder, and the kernel drops the lock when the program that holds
// it ends, however it ends, so that a killed program leaves no lock behind. The file is made on
// the first claim and stays.
#pragma once

#include <string>

class WPObject;

class WpsSettingsLock {
 public:
  enum class Claim {
    Held,       // this lock holds the folder's settings now
    Elsewhere,  // another program (or another lock of this one) holds them
    Unguarded,  // the lock file cannot be had (a read-only directory, no room): not held
  };

  WpsSettingsLock() = default;
  ~WpsSettingsLock() { release(); }
  WpsSettingsLock(const WpsSettingsLock&) = delete;
  WpsSettingsLock& operator=(const WpsSettingsLock&) = delete;

  // Claims the settings of the folder object (a directory), without waiting.
  Claim claim(WPObject* folder);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

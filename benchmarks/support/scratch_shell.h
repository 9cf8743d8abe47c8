// A shell for a benchmark: the window core on the null driver, drive C: mapped to a fresh
// temporary directory (or a directory inside it, so that a plain baseline can work beside the
// drive), and the shell started on it. Everything is undone and removed when it goes; declared
// first in a benchmark's fixture, it goes after whatever the fixture opened in the shell.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/null_driver.h"
#include "platform/som/som.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpobject.h"

namespace benchsupport {

class ScratchShell {
 public:
  // pattern: the temporary directory's name, ending in XXXXXX; drive: the directory below it
  // that becomes C: (empty: the temporary directory itself).
  explicit ScratchShell(std::string pattern, const std::string& drive = {}) {
    pm::Core::get().reset();
    pm::Core::get().setDriver(&driver_);
    DosResetState();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    base_ = pattern;
    std::filesystem::path c = drive.empty() ? base_ : base_ / drive;
    std::error_code error;
    std::filesystem::create_directories(c, error);
    if (error || DosMapDrive('C', c.string()) != NO_ERROR) return;
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
    if (!shell_->startup()) shell_.reset();
  }
  ~ScratchShell() {
    shell_.reset();
    pm::Core::get().setDriver(nullptr);
    pm::Core::get().reset();
    SOMClassMgrObject->somClearClassModules();
    DosResetState();
    std::error_code ignored;
    if (!base_.empty()) std::filesystem::remove_all(base_, ignored);
  }
  ScratchShell(const ScratchShell&) = delete;
  ScratchShell& operator=(const ScratchShell&) = delete;

  // Whether the shell started.
  bool ready() const { return shell_ != nullptr; }
  WpsShell& shell() const { return *shell_; }
  // The temporary directory.
  const std::filesystem::path& base() const { return base_; }

  // The class object of a class, loading its module; null when there is none.
  static M_WPObject* Class(const char* name) {
    return dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0));
  }

 private:
  pm::NullDriver driver_{nullptr, false};
  std::filesystem::path base_;
  std::unique_ptr<WpsShell> shell_;
};

}  // namespace benchsupport

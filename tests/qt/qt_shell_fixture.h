// A shell on a fresh drive for the Qt driver's tests of the desktop: C:\DESKTOP holds a folder
// of the test's choosing and "notes.txt"; the drive goes again after the test.
#pragma once

#include "tests/qt/qt_test_support.h"

#include "platform/wps/shell.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qttest {

class QtShellTest : public QtDriverTest {
protected:
  explicit QtShellTest(std::string folder) : folder_(std::move(folder)) {}
  void SetUp() override;
  void TearDown() override;
  // Starts a shell on the drive (again, after the last one was dropped).
  void startShell();

  WPObject* at(const char* path) { return shell_->objectFromPath(path); }

  std::filesystem::path c_;
  std::unique_ptr<WpsShell> shell_;

private:
  std::string folder_;
};

}  // namespace qttest

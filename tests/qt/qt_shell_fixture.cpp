/*
 * Maps a new temporary directory as drive C and fills the desktop folder before the shell starts,
 * so the shell finds both objects at startup. Teardown runs the other way: the shell goes first,
 * then the driver, the class modules and the drive.
 */
#include "tests/qt/qt_shell_fixture.h"

#include "platform/dos/dos.h"
#include "platform/som/som.h"

#include <cstdlib>
#include <fstream>

namespace qttest {

namespace fs = std::filesystem;

void QtShellTest::SetUp() {
  DosResetState();
  QtDriverTest::SetUp();
  char pattern[] = "/tmp/qt-shell-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  c_ = pattern;
  ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
  fs::create_directories(c_ / "DESKTOP" / folder_);
  std::ofstream(c_ / "DESKTOP" / "notes.txt") << "a note\n";
  startShell();
}

void QtShellTest::TearDown() {
  shell_.reset();
  QtDriverTest::TearDown();
  SOMClassMgrObject->somClearClassModules();
  DosResetState();
  std::error_code ignored;
  // The error code overload reports a failed removal instead of throwing out of the teardown.
  fs::remove_all(c_, ignored);
}

void QtShellTest::startShell() {
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
  ASSERT_TRUE(shell_->startup());
}

}  // namespace qttest

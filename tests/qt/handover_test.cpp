// One desktop per drive: the real program started twice on the same drive C: (under any
// spelling of its directory) hands the second start over to the first, which answers once
// its window is in front; other drives, a killed desktop and `classwright run` are not kept
// from starting.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char kHandedOver[] =
    "classwright: drive C: is open in a running desktop, which was brought to the front\n";

class DesktopHandoverTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The lock files and sockets go to a runtime directory of the test's own.
    runtime_ = temporary("/tmp/cw-runtime-XXXXXX");
    ASSERT_FALSE(runtime_.empty());
  }
  void TearDown() override {
    while (!started_.empty()) kill(started_.back());
    for (const fs::path& path : made_) fs::remove_all(path);
  }

  fs::path temporary(const char* pattern) {
    std::string path = pattern;
    if (::mkdtemp(path.data()) == nullptr) return {};
    made_.push_back(path);
    return path;
  }

  std::vector<std::string> environment() const {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0) env.push_back(*e);
    env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
    return env;
  }

  // The desktop on the drive, in the background, once it listens on the drive's socket;
  // -1 when it did not come up.
  pid_t startDesktop(const fs::path& drive) {
    pid_t pid = spawnDesktop(drive);
    return pid > 0 && listening(drive) ? pid : -1;
  }
  // The desktop on the drive, in the background; what it prints goes to a file.
  pid_t spawnDesktop(const fs::path& drive) {
    std::vector<std::string> args{CLASSWRIGHT_PROGRAM, "--drive", "C=" + drive.string()};
    std::vector<std::string> env = environment();
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string log = (runtime_ / ("desktop-" + std::to_string(started_.size()) + ".log")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    started_.push_back(pid);
    return pid;
  }

  // The program on the drive in the foreground, to its end.
  testsupport::ProgramRun run(const fs::path& drive, const std::string& arguments) {
    return testsupport::RunCommandLine("env XDG_RUNTIME_DIR='" + runtime_.string() + "' '" +
                                       CLASSWRIGHT_PROGRAM + "' --drive C='" + drive.string() +
                                       "' " + arguments + " 2>&1 </dev/null");
  }
  // A start of the desktop on the drive, which the desktop running there answers; the start
  // waits for that one to be up.
  void expectHandedOver(const fs::path& drive) {
    testsupport::ProgramRun later = run(drive, "");
    EXPECT_EQ(later.status, 0) << later.out;
    EXPECT_EQ(later.out, kHandedOver);
  }

  // Waits until the desktop spawned on the drive listens on the drive's socket, named by the
  // directory's device and inode; a killed desktop's socket file refuses connections.
  bool listening(const fs::path& drive) const {
    struct stat info{};
    if (::stat(drive.c_str(), &info) != 0) return false;
    char name[64];
    std::snprintf(name, sizeof name, "desktop-%llx-%llx.socket",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (runtime_ / "classwright" / name).string();
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      bool connected =
          ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(socket);
      if (connected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Kills a desktop started here, as a crash or `kill -9` would.
  void kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    started_.erase(std::remove(started_.begin(), started_.end(), pid), started_.end());
  }
  static bool running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

  fs::path runtime_;
  std::vector<pid_t> started_;
  std::vector<fs::path> made_;
};

TEST_F(DesktopHandoverTest, ALaterStartOnTheSameDriveHandsOverAndOthersRunBeside) {
  fs::path drive = temporary("/tmp/cw-drive-XXXXXX");
  pid_t first = startDesktop(drive);
  ASSERT_GT(first, 0);
  expectHandedOver(drive);
  EXPECT_TRUE(running(first));

  // The same directory by another name is the same drive.
  fs::path link = temporary("/tmp/cw-link-XXXXXX") / "c";
  fs::create_directory_symlink(drive, link);
  expectHandedOver(link.string() + "/");

  // A script runs beside the desktop on its drive.
  fs::path script = runtime_ / "list.script";
  std::ofstream(script) << "ls C:\\DESKTOP\n";
  testsupport::ProgramRun listed = run(drive, "run '" + script.string() + "'");
  EXPECT_EQ(listed.status, 0) << listed.out;
  EXPECT_NE(listed.out.find("\"Class Tree\" ClassTree"), std::string::npos) << listed.out;

  // Another drive gets a desktop of its own, to which its later starts are handed.
  fs::path other = temporary("/tmp/cw-drive-XXXXXX");
  pid_t otherDesktop = startDesktop(other);
  ASSERT_GT(otherDesktop, 0);
  expectHandedOver(other);
  EXPECT_TRUE(running(otherDesktop));
  EXPECT_TRUE(running(first));
}

TEST_F(DesktopHandoverTest, SigtermEndsTheDesktopAsItsCloseDoesAndTheNextStartTakesTheDrive) {
  fs::path drive = temporary("/tmp/cw-drive-XXXXXX");
  for (int start = 0; start < 2; ++start) {
    pid_t desktop = startDesktop(drive);
    ASSERT_GT(desktop, 0);
    ASSERT_EQ(::kill(desktop, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(desktop, &status, 0), desktop);
    started_.erase(std::remove(started_.begin(), started_.end(), desktop), started_.end());
    // Ended by its own end, which says so in its status; the signal itself would have
    // ended it without a status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  }
}

TEST_F(DesktopHandoverTest, AKilledDesktopLeavesTheDriveToTheNextStart) {
  fs::path drive = temporary("/tmp/cw-drive-XXXXXX");
  pid_t first = startDesktop(drive);
  ASSERT_GT(first, 0);
  expectHandedOver(drive);
  kill(first);

  // Its lock went with it and its socket file stayed: the next desktop takes both.
  pid_t next = startDesktop(drive);
  ASSERT_GT(next, 0);
  expectHandedOver(drive);
  EXPECT_TRUE(running(next));
}

}  // namespace

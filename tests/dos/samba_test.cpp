// Hidden and read-only as a real Samba server and its clients see them: a private smbd on the
// loopback interface shares drive C:, smbclient sets and reports attributes beside the DOS
// layer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/dos/dos_fixture.h"

extern char** environ;

namespace {

// The first of the places Debian and others put a program that exists.
std::optional<std::string> FindProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/local/sbin:/usr/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// A TCP port on the loopback interface that nothing listens on now; ctest runs test cases in
// parallel, so each server takes a port of its own.
int FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = -1;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

struct ProgramOutput {
  int status = -1;
  std::string output;  // standard output and standard error
};

// Runs a program with an argument vector (no shell) and collects what it prints.
ProgramOutput RunProgram(const std::vector<std::string>& arguments) {
  ProgramOutput run;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
      run.output.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(pipeFds[0]);
  return run;
}

// A private smbd sharing drive C: as SHARE, started for one test and stopped by its teardown.
class SambaTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    std::optional<std::string> smbd = FindProgram("smbd");
    if (!smbd) GTEST_SKIP() << "smbd is not installed (Debian package samba): no Samba test";
    std::optional<std::string> smbclient = FindProgram("smbclient");
    ASSERT_TRUE(smbclient) << "smbd is installed but smbclient is not (Debian package smbclient)";
    smbclient_ = *smbclient;
    port_ = FreeLoopbackPort();
    ASSERT_GT(port_, 0);
    WriteConfiguration();
    StartServer(*smbd);
  }

  void TearDown() override {
    StopServer();
    DosTest::TearDown();
  }

  // smbclient's output for one command on a file of the share; fails the test when it fails.
  std::string Client(const std::string& command) {
    ProgramOutput run = RunProgram({smbclient_, "-s", configuration_, "-p", std::to_string(port_),
                                    "-N", "-t", "20", "//127.0.0.1/SHARE", "-c", command});
    EXPECT_EQ(run.status, 0) << command << ":\n" << run.output;
    return run.output;
  }

  // The line "attributes: ..." that allinfo gives, without the name of the field.
  std::string ServerAttributes(const std::string& file) {
    return Field(Client("allinfo \"" + file + "\""), "attributes:");
  }

  static std::string Field(const std::string& output, const std::string& field) {
    std::size_t at = output.find(field);
    if (at == std::string::npos) return "<no " + field + ">";
    std::size_t end = output.find('\n', at);
    std::string value = output.substr(at + field.size(), end - at - field.size());
    std::size_t first = value.find_first_not_of(" \t");
    return first == std::string::npos ? "" : value.substr(first);
  }

 private:
  void WriteConfiguration() {
    std::filesystem::path server = base_ / "samba";
    for (const char* directory : {"private", "lock", "state", "cache", "pid", "log"})
      std::filesystem::create_directories(server / directory);
    struct passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    configuration_ = (server / "smb.conf").string();
    std::string text = "[global]\n";
    auto set = [&](const std::string& key, const std::string& value) {
      text += "  " + key + " = " + value + "\n";
    };
    set("smb ports", std::to_string(port_));
    set("interfaces", "lo");
    set("bind interfaces only", "yes");
    set("disable netbios", "yes");
    set("server role", "standalone server");
    for (const char* directory : {"private", "lock", "state", "cache", "pid"})
      set(std::string(directory) + " dir" + (std::string(directory) == "private" ? "" : "ectory"),
          (server / directory).string());
    set("log file", (server / "log" / "smbd.log").string());
    set("map to guest", "Bad User");
    set("store dos attributes", "yes");
    set("load printers", "no");
    set("printcap name", "/dev/null");
    set("disable spoolss", "yes");
    text += "[SHARE]\n";
    set("path", c_.string());
    set("guest ok", "yes");
    set("read only", "no");
    set("force user", user->pw_name);
    ASSERT_TRUE(testsupport::WriteHostFile(configuration_, text));
  }

  void StartServer(const std::string& smbd) {
    std::string log = (base_ / "samba" / "log" / "stdout.log").string();
    pid_t parent = ::getpid();
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      // A group of its own, so that the teardown stops every process of the server; killed
      // with the test process should that end first.
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::execl(smbd.c_str(), smbd.c_str(), "--foreground", "--no-process-group",
              ("--configfile=" + configuration_).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(server_, server_);  // also here, so that the group exists before any kill
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Accepts(port_)) {
      int status = 0;
      if (::waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;
        FAIL() << "smbd ended at its start:\n"
               << testsupport::ReadHostFile(log)
               << testsupport::ReadHostFile(base_ / "samba" / "log" / "smbd.log");
      }
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "smbd does not answer";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  void StopServer() {
    if (server_ <= 0) return;
    ::kill(-server_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(server_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(-server_, SIGKILL);
        ::waitpid(server_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-server_, SIGKILL);  // what is left of its group: connection processes, helpers
    server_ = -1;
  }

  std::string smbclient_;
  std::string configuration_;
  int port_ = -1;
  pid_t server_ = -1;
};

TEST_F(SambaTest, WhatTheServerSetsTheDosLayerSees) {
  WriteHost(c_ / "FromSmb.txt", "made on the host");
  Client("setmode FromSmb.txt +h");
  EXPECT_EQ(Attributes("C:\\FROMSMB.TXT"), static_cast<ULONG>(FILE_HIDDEN));
  Client("setmode FromSmb.txt +r");
  EXPECT_EQ(Attributes("C:\\FROMSMB.TXT"), static_cast<ULONG>(FILE_READONLY | FILE_HIDDEN));
  Client("setmode FromSmb.txt -rh");
  Client("setmode FromSmb.txt +a");
  EXPECT_EQ(Attributes("C:\\FROMSMB.TXT"), static_cast<ULONG>(FILE_ARCHIVED));

  // A change by the DOS layer keeps the fields the server stored with them.
  std::string created = Field(Client("allinfo FromSmb.txt"), "create_time:");
  ASSERT_EQ(SetAttributes("C:\\FROMSMB.TXT", FILE_HIDDEN | FILE_SYSTEM), NO_ERROR);
  std::string info = Client("allinfo FromSmb.txt");
  EXPECT_EQ(Field(info, "attributes:"), "HS (6)");
  EXPECT_EQ(Field(info, "create_time:"), created);
}

TEST_F(SambaTest, WhatTheDosLayerSetsTheServerReports) {
  std::filesystem::create_directories(c_ / "Folder");
  struct Case {
    const char* path;
    const char* file;
    ULONG attributes;
    const char* reported;
  } cases[] = {
      {"C:\\PAGE.NBK", "PAGE.NBK", FILE_HIDDEN, "H (2)"},
      {"C:\\PAGE.NBK", "PAGE.NBK", FILE_READONLY | FILE_HIDDEN, "RH (3)"},
      {"C:\\PAGE.NBK", "PAGE.NBK", FILE_READONLY, "R (1)"},
      {"C:\\PAGE.NBK", "PAGE.NBK", FILE_SYSTEM | FILE_ARCHIVED, "SA (24)"},
      {"C:\\FOLDER", "Folder", FILE_HIDDEN, "HD (12)"},
  };
  WriteHost(c_ / "PAGE.NBK", "page");
  for (const Case& c : cases) {
    ASSERT_EQ(SetAttributes(c.path, c.attributes), NO_ERROR) << c.path;
    EXPECT_EQ(ServerAttributes(c.file), c.reported) << c.path;
  }

  // A record written hidden through the atomic replace.
  DosReplaceFile replace;
  ASSERT_EQ(replace.open("C:\\Folder\\FOLDER.REC", DosMode::Binary), NO_ERROR);
  replace.file().puts("{}");
  ASSERT_EQ(replace.setAttributes(FILE_HIDDEN), NO_ERROR);
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(ServerAttributes("Folder\\FOLDER.REC"), "H (2)");
}

}  // namespace

// Two `classwright run` programs at work on one drive at the same time: what each makes keeps
// its record, whatever the other writes meanwhile.
#include "platform/wps/record.h"
#include "tests/support/folder_records.h"
#include "tests/support/host_files.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real program in two processes against one scratch drive and then compares the files in
// the shared folder with the records stored for them. A script goes from the fixture to
// RunOnDrive, which spawns the program and returns its exit status and output. The environment
// declared here is handed on to each child.
extern "C" char** environ;

struct ProgramRun {
  // Stays -1 when the pipe or the spawn fails or the program dies by a signal, so a check for 0
  // catches those too.
  int status = -1;
  std::string out;  // standard output and standard error
};

// `classwright --drive C=DRIVE run SCRIPT`, started with an argument vector (no shell), as
// a person runs it; what it prints is captured.
ProgramRun RunOnDrive(const fs::path& drive, const fs::path& script) {
  // The argument vector points into these strings, so they must live until the spawn returns.
  std::string program = CLASSWRIGHT_PROGRAM;
  std::string mapping = "C=" + drive.string();
  std::string file = script.string();
  std::vector<char*> argv{program.data(), const_cast<char*>("--drive"), mapping.data(),
                          const_cast<char*>("run"), file.data(), nullptr};
  int output[2];
  ProgramRun run;
  if (::pipe(output) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both output streams share one pipe, which keeps error messages in place among the normal
  // output.
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  pid_t pid = 0;
  // posix_spawn returns an error number, 0 for success, and does not search PATH.
  int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (failed == 0) {
    char buffer[4096];
    ssize_t got;
    // The pipe is drained before the wait: a program that filled it would block and never exit.
    // The parent's write end is closed by now, as the read could not reach the end otherwise.
    while ((got = ::read(output[0], buffer, sizeof buffer)) > 0)
      run.out.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  ::close(output[0]);
  return run;
}

class SharedDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array, not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
    char pattern[] = "/tmp/wps-programs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    fs::create_directories(scratch_ / "C");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  fs::path Script(const std::string& name, const std::string& text) {
    fs::path path = scratch_ / name;
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // program opens the script. Scripts lie beside the C directory and so never appear on the
    // drive.
    std::ofstream(path) << text;
    return path;
  }
  ProgramRun Run(const fs::path& script) { return RunOnDrive(scratch_ / "C", script); }
  fs::path Drive(const std::string& relative) const { return scratch_ / "C" / relative; }

  fs::path scratch_;
};

TEST_F(SharedDrive, ProgramsCreatingInOneFolderAtOnceKeepEveryRecord) {
  constexpr int kEach = 300;
  // Runs to its end first, so both programs find the folder already there.
  auto setup = Run(Script("setup.script", "create WPFolder \"Shared\" in C:\\DESKTOP\n"));
  ASSERT_EQ(setup.status, 0) << setup.out;
  // Both make objects of one title, so that each also meets the names the other takes.
  std::string lines;
  for (int i = 0; i < kEach; ++i) lines += "create WPDataFile \"Object\" in C:\\DESKTOP\\Shared\n";
  fs::path script = Script("create.script", lines);

  ProgramRun first, second;
  // Run blocks until its program ends, so the second needs a thread to overlap with the first. Its
  // result may be read only after the join.
  std::thread other([&] { second = Run(script); });
  first = Run(script);
  other.join();
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(second.status, 0) << second.out;

  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(Drive("DESKTOP/Shared")))
    files.insert(entry.path().filename().string());
  // The record file must exist, so its removal is checked; the change file may be absent, so its
  // removal is not. What remains is 2 x 300 = 600 objects.
  ASSERT_EQ(files.erase(kWpsRecordFileName), 1u);
  files.erase(kWpsChangeFileName);
  EXPECT_EQ(files.size(), 2u * kEach);
  WpsRecordFile records;
  std::string problem;
  ASSERT_EQ(testsupport::ReadStoredRecords(Drive("DESKTOP/Shared"), &records, &problem),
            WpsRecordStatus::Good)
      << problem;
  EXPECT_EQ(records.objects.size(), 2u * kEach);
  // With 600 files and 600 records, a record for every file name also means that no record is left
  // over.
  for (const std::string& name : files)
    EXPECT_EQ(records.objects.count(name), 1u) << name << " has no record";
}

}  // namespace

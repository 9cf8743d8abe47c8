// `classwright` run as a terminal or `make` runs it, on a drive C: of the test's own that
// lasts for the whole test: its exit status, and what it printed on standard output and on
// standard error, line by line.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_files.h"

using Lines = std::vector<std::string>;

struct ProgramOutcome {
  int status = -1;
  Lines out;
  Lines err;
  std::string outBytes;  // standard output as it came, line ends and all
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/classwright-compile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ / "c";
    std::filesystem::create_directories(c_);
  }

  void TearDown() override { std::filesystem::remove_all(base_); }

  // The program with these arguments after its own --drive option (given when drive is set).
  ProgramOutcome Run(const Lines& arguments, bool drive = true) const {
    std::string command = Quoted(CLASSWRIGHT_PROGRAM);
    if (drive) command += " --drive " + Quoted("C=" + c_.string());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const std::filesystem::path out = base_ / "stdout", err = base_ / "stderr";
    command += " </dev/null >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    ProgramOutcome outcome;
    int status = std::system(command.c_str());
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.outBytes = testsupport::ReadHostFile(out);
    outcome.out = SplitLines(outcome.outBytes);
    outcome.err = SplitLines(testsupport::ReadHostFile(err));
    return outcome;
  }

  // Runs a script of `classwright run` on the drive; false when it fails.
  bool RunScript(const std::string& script) const {
    const std::filesystem::path file = base_ / "setup.script";
    if (!testsupport::WriteHostFile(file, script)) return false;
    ProgramOutcome outcome = Run({"run", file.string()});
    for (const std::string& line : outcome.err) ADD_FAILURE() << line;
    return outcome.status == 0;
  }

  // A copy of a host program, executable, at a place on the drive.
  static void InstallHost(const char* program, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(program, target,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
  }

  std::filesystem::path base_, c_;

 private:
  static std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  static Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

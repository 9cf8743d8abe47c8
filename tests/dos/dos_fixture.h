// Test fixture: drives C: and D: mapped to fresh temporary directories, the DOS state reset
// before and after each test, and small helpers to look at the host side.
#pragma once

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "tests/support/host_files.h"

// Gives each test its own DOS world: a fresh temporary directory whose subdirectories c and d
// become drives C: and D:, with the DOS state reset before and after. A derived SetUp calls this
// one first, since the helpers and tests build on c_ and d_. Tests act through the DOS calls on
// one side and use the host helpers to prepare files or see what really reached the disk.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DosResetState();
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/dos-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ / "c";
    d_ = base_ / "d";
    std::filesystem::create_directories(c_);
    std::filesystem::create_directories(d_);
    ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
    ASSERT_EQ(DosMapDrive('D', d_.string()), NO_ERROR);
  }

  void TearDown() override {
    DosResetState();
    std::error_code ignored;
    // Tests may leave entries without owner permissions; they are given back first so that the
    // tree can be removed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(base_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(base_, ignored);
  }

  static void WriteHost(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteHostFile(path, bytes);
  }

  static std::string ReadHost(const std::filesystem::path& path) {
    return testsupport::ReadHostFile(path);
  }

  static std::string StoredAttributes(const std::filesystem::path& path) {
    char value[64];
    ssize_t size = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(size));
  }

  static ULONG Attributes(PCSZ path) {
    FILESTATUS3 status = {};
    // A failed query is recorded without ending the test, and the zeroed status then gives
    // attributes of 0.
    EXPECT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status), NO_ERROR) << path;
    return status.attrFile;
  }

  static APIRET SetAttributes(PCSZ path, ULONG attributes) {
    FILESTATUS3 status = {};
    status.attrFile = attributes;
    return DosSetPathInfo(path, FIL_STANDARD, &status, sizeof status, 0);
  }

  // The names in a host directory, to see that no temporary file stays behind.
  static std::vector<std::string> HostNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(directory))
      names.push_back(entry.path().filename().string());
    // The directory iterator gives names in no fixed order; sorting lets tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path base_, c_, d_;
};

// Finding lib<Name>.so in a directory without regard to letter case.
#include "platform/som/module_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory with three spellings of one name, a versioned file and a
// directory named like a module.
class ModuleFileLookup : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/som_module_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* file : {"libFoo.so", "libfoo.so", "libFOO.so", "libBar.so.1"}) {
      std::FILE* f = std::fopen((dir_ / file).c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
    fs::create_directory(dir_ / "libDir.so");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ModuleFileLookup, ExactSpellingWinsElseFirstInByteOrder) {
  struct Case {
    const char* name;
    const char* file;  // empty: not found
  };
  const Case cases[] = {
      {"Foo", "libFoo.so"}, {"foo", "libfoo.so"}, {"FOO", "libFOO.so"},
      {"fOo", "libFOO.so"},  // "libFOO.so" < "libFoo.so" < "libfoo.so"
      {"Bar", ""},           // only a versioned file
      {"Dir", ""},           // a directory is no module
      {"Missing", ""},
  };
  // A hit is the full path, directory included. fOo has no exact match, and capitals sort before
  // small letters in byte order, so libFOO.so is taken.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = *c.file ? (dir_ / c.file).string() : std::string();
    EXPECT_EQ(som_modules::findModuleFile(dir_.string(), c.name), expected);
  }
  // A directory that does not exist gives an empty result too.
  EXPECT_EQ(som_modules::findModuleFile("/nonexistent/som", "Foo"), "");
}

}  // namespace

// `classwright import` as a person runs it on a drive of its own: the created line and exit
// status 0, the notebook that a compile writes the file again from, the refusal with exit
// status 1 and one line per problem that leaves nothing behind, and the warnings.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "quillery/import/definitionlimits.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/import/worked_idl.h"
#include "tests/support/host_files.h"

namespace {

using Lines = std::vector<std::string>;

struct Outcome {
  int status = -1;
  Lines out;
  Lines err;
};

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Shell(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Dos(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

const char* const kClassFolder = "C:\\DESKTOP\\Class Tree\\SOMObject\\WPObject";

class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/classwright-import-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ / "c";
    // The Class Tree of a new desktop builds its class folders when it is first opened.
    ASSERT_TRUE(Script("open \"C:\\\\DESKTOP\\\\Class Tree\" tree\n"));
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  Outcome Run(const Lines& arguments) const {
    std::string command = Shell(CLASSWRIGHT_PROGRAM) + " --drive " + Shell("C=" + c_.string());
    for (const std::string& argument : arguments) command += " " + Shell(argument);
    const std::filesystem::path out = base_ / "stdout", err = base_ / "stderr";
    command += " </dev/null >" + Shell(out.string()) + " 2>" + Shell(err.string());
    Outcome outcome;
    int status = std::system(command.c_str());
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = SplitLines(testsupport::ReadHostFile(out));
    outcome.err = SplitLines(testsupport::ReadHostFile(err));
    return outcome;
  }
  bool Script(const std::string& script) const {
    const std::filesystem::path file = base_ / "setup.script";
    testsupport::WriteHostFile(file, script);
    Outcome outcome = Run({"run", file.string()});
    for (const std::string& line : outcome.err) ADD_FAILURE() << line;
    return outcome.status == 0;
  }
  // An OIDL file on the host, outside the drive.
  std::string HostFile(const std::string& name, const std::string& text) const {
    std::filesystem::path path = base_ / name;
    testsupport::WriteHostFile(path, text);
    return path.string();
  }
  // What lies in a folder of the drive (host names), and in the root.
  Lines Names(const std::filesystem::path& directory) const {
    Lines names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path base_, c_;
};

TEST_F(ImportCommandTest, MakesANotebookThatACompileWritesTheFileAgainFrom) {
  std::string file = HostFile("counter.csc", Dos(kCounterOidl));
  Outcome outcome = Run({"import", file, "--into", kClassFolder});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            Lines{"created \"C:\\\\DESKTOP\\\\Class Tree\\\\SOMObject\\\\WPObject\\\\Counter\""});
  EXPECT_EQ(outcome.err, Lines{});

  // "Com~pile" on the new notebook writes the OIDL file in page 1's output directory, C:\,
  // before it finds no compiler.
  ASSERT_TRUE(Script("choose \"C:\\\\DESKTOP\\\\Class Tree\\\\SOMObject\\\\WPObject\\\\Counter\" "
                     "\"Com~pile\"\n"));
  EXPECT_EQ(testsupport::ReadHostFile(c_ / "counter.csc"), Dos(kCounterOidl));
}

// An IDL file as a person brings it in from a DOS path, and the OIDL file that `classwright
// oidl` then prints: that of the same class brought in as OIDL, and a compile writes it beside
// the IDL file, not over it.
TEST_F(ImportCommandTest, MakesANotebookOfAnIdlFileThatPrintsItsOidlFile) {
  std::filesystem::create_directories(c_ / "WORK");
  testsupport::WriteHostFile(c_ / "WORK" / "counter.idl", kCounterIdl);
  std::string oidlFile = HostFile("counter.csc", kCounterIdlAsOidl);

  Outcome fromIdl = Run({"import", "C:\\WORK\\counter.idl", "--into", kClassFolder});
  EXPECT_EQ(fromIdl.status, 0);
  EXPECT_EQ(fromIdl.err, Lines{});
  ASSERT_EQ(fromIdl.out,
            Lines{"created \"C:\\\\DESKTOP\\\\Class Tree\\\\SOMObject\\\\WPObject\\\\Counter\""});
  Outcome fromOidl = Run({"import", oidlFile, "--into", kClassFolder});
  ASSERT_EQ(fromOidl.status, 0);
  ASSERT_EQ(fromOidl.out.size(), 1u);

  // The created lines quote the DOS path as the script words do; `oidl` takes it plain.
  auto path = [](const std::string& created) {
    std::string quoted = created.substr(created.find('"') + 1);
    quoted.pop_back();
    std::string plain;
    for (std::size_t i = 0; i < quoted.size(); ++i)
      plain += quoted[i] == '\\' ? quoted[++i] : quoted[i];
    return plain;
  };
  Outcome printed = Run({"oidl", path(fromIdl.out[0])});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.err, Lines{});
  Outcome expected = Run({"oidl", path(fromOidl.out[0])});
  EXPECT_EQ(printed.out, expected.out);
  EXPECT_FALSE(printed.out.empty());

  // Page 1 names counter.csc: a compile writes the OIDL file in C:\, the IDL file stays.
  ASSERT_TRUE(Script("choose \"C:\\\\DESKTOP\\\\Class Tree\\\\SOMObject\\\\WPObject\\\\Counter\" "
                     "\"Com~pile\"\n"));
  EXPECT_EQ(testsupport::ReadHostFile(c_ / "WORK" / "counter.idl"), kCounterIdl);
  EXPECT_TRUE(std::filesystem::exists(c_ / "counter.csc"));
}

TEST_F(ImportCommandTest, RefusesAFileLineByLineAndMakesNothing) {
  std::string text = kCounterOidl;
  text.replace(text.find("parent:WPObject;"), 16, "parent:WPObject");
  text.replace(text.find("void Increment()"), 16, "void Increment(");
  std::string file = HostFile("broken.csc", text);
  Lines folderBefore = Names(c_ / "DESKTOP" / "Class Tree" / "SOMObject" / "WPObject");
  Lines rootBefore = Names(c_);

  Outcome outcome = Run({"import", file, "--into", kClassFolder});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, Lines{});
  EXPECT_EQ(outcome.err,
            (Lines{file + ":35: expected \";\" after the parent class's name, found \":\"",
                   file + ":61: the parameter list of \"void Increment\" does not end"}));
  EXPECT_EQ(Names(c_ / "DESKTOP" / "Class Tree" / "SOMObject" / "WPObject"), folderBefore);
  EXPECT_EQ(Names(c_), rootBefore);
}

// Filed in the folder of another class, the notebook takes that class as its parent, and the
// include table its interface file: the command says so beside what the file leaves out.
TEST_F(ImportCommandTest, WarnsOfWhatItLeavesOutAndWhatTheFolderDecides) {
  std::string file =
      HostFile("counter.csc", "/* Counter, by hand. */\n" + std::string(kCounterOidl));
  Outcome outcome = Run({"import", file, "--into", std::string(kClassFolder) + "\\WPAbstract"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, Lines{"created \"C:\\\\DESKTOP\\\\Class Tree\\\\SOMObject\\\\WPObject\\\\"
                               "WPAbstract\\\\Counter\""});
  EXPECT_EQ(outcome.err,
            (Lines{file + ":1: warning: a comment where no page keeps one: left out",
                   file + ":9: warning: the include table gives \"wpabs.sc\" for the class of "
                          "the notebook's folder; a compile includes it instead of "
                          "\"wpobject.sc\"",
                   file + ":30: warning: the parent class \"WPObject\" is not the title of the "
                          "notebook's folder, \"WPAbstract\", which a notebook takes as its "
                          "parent class"}));
}

TEST_F(ImportCommandTest, SaysWhyWhenTheFileOrTheFolderIsNone) {
  std::string file = HostFile("counter.csc", kCounterOidl);
  struct Case {
    Lines arguments;
    Lines err;
  } cases[] = {
      {{"import", (base_ / "none.csc").string(), "--into", kClassFolder},
       {(base_ / "none.csc").string() + ": the file cannot be opened: No such file or directory"}},
      {{"import", file, "--into", "C:\\DESKTOP\\None"},
       {"classwright: import: no folder \"C:\\\\DESKTOP\\\\None\""}},
  };
  for (const Case& c : cases) {
    Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments[1];
    EXPECT_EQ(outcome.out, Lines{});
    EXPECT_EQ(outcome.err, c.err);
  }
}

// A file that never ends or blocks, or one larger than any definition the pages hold, is
// refused at once with one line, before anything of it is read.
TEST_F(ImportCommandTest, RefusesAFileThatIsNoRegularFileOrTooLargeAtOnce) {
  std::string fifo = (base_ / "fifo.csc").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string directory = (base_ / "folder.csc").string();
  std::filesystem::create_directory(directory);
  std::string large = (base_ / "large.csc").string();
  const std::uint64_t limit = LargestDefinitionFileSize();
  {
    int fd = ::open(large.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(limit + 1)), 0);  // sparse: nothing written
    ::close(fd);
  }
  struct Case {
    std::string file;
    std::string line;
  } cases[] = {
      {"/dev/zero", "/dev/zero: the file is a character device; only a regular file is read"},
      {fifo, fifo + ": the file is a FIFO; only a regular file is read"},
      {directory, directory + ": the file is a directory; only a regular file is read"},
      {large, large + ": the file has " + std::to_string(limit + 1) +
                  " bytes; a class definition that the pages hold takes at most " +
                  std::to_string(limit)},
  };
  Lines folderBefore = Names(c_ / "DESKTOP" / "Class Tree" / "SOMObject" / "WPObject");
  for (const Case& c : cases) {
    Outcome outcome = Run({"import", c.file, "--into", kClassFolder});
    EXPECT_EQ(outcome.status, 1) << c.file;
    EXPECT_EQ(outcome.out, Lines{});
    EXPECT_EQ(outcome.err, Lines{c.line});
  }
  EXPECT_EQ(Names(c_ / "DESKTOP" / "Class Tree" / "SOMObject" / "WPObject"), folderBefore);
}

}  // namespace

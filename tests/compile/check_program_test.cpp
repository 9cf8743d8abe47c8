// `classwright check`, `classwright oidl`, `classwright idl` and the check that `classwright
// compile` runs first, on notebooks that a script filed and that the import made from the
// Counter example and from copies of it whose release order broke the class as released.
#include <filesystem>
#include <map>

#include "tests/compile/program_fixture.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/generate/golden_idl.h"

namespace {

constexpr const char* kCounter = "C:\\DESKTOP\\WPObject\\Counter";
const Lines kCounterCompiled = {"compiling c:\\counter.csc", "Compilation complete."};

// Counter filed in WPObject, its settings opened once: page 1 names the OIDL file, the Class
// page the class; the Include page is never shown.
const char* const kFiledOnce = R"(
create WPFolder "WPObject" in C:\DESKTOP
create ClassNotebook "Class Notebook" in C:\DESKTOP\WPObject
open "C:\\DESKTOP\\WPObject\\Class Notebook"
type 17 "counter"
focus 999
page 5
type 108 "Counter"
focus 999
close
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The Counter example with another release order (and a method Reset for it to name).
std::string CounterReleasing(const std::string& names) {
  std::string oidl = Replaced(kCounterOidl, "release order: Increment, count;",
                              "release order: " + names + ";");
  return Replaced(oidl, "void Increment(), public, method, offset;\n\n",
                  "void Increment(), public, method, offset;\n\nvoid Reset();\n\n");
}

class CheckProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InstallHost(COMPILE_TEST_SC, c_ / "SC.EXE");
  }

  // Imports an OIDL text, saved as counter.csc in a host directory of its own, into the
  // folder WPObject of a folder of the desktop (the desktop itself for an empty one).
  std::string Import(const std::string& folder, const std::string& oidl) {
    std::string into = "C:\\DESKTOP" + (folder.empty() ? "" : "\\" + folder);
    std::filesystem::path file = base_ / (folder.empty() ? "released" : folder) / "counter.csc";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(testsupport::WriteHostFile(file, oidl));
    std::string script = folder.empty() ? "" : "create WPFolder \"" + folder + "\" in C:\\DESKTOP\n";
    script += "create WPFolder \"WPObject\" in \"" + Doubled(into) + "\"\n";
    EXPECT_TRUE(RunScript(script));
    ProgramOutcome outcome = Run({"import", file.string(), "--into", into + "\\WPObject"});
    EXPECT_EQ(outcome.status, 0) << (outcome.err.empty() ? "" : outcome.err[0]);
    return into + "\\WPObject\\Counter";
  }

  std::filesystem::path Released() const { return base_ / "released" / "counter.csc"; }

  // Every file of drive C: with its bytes.
  std::map<std::string, std::string> Drive() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(c_))
      if (entry.is_regular_file())
        files[entry.path().string()] = testsupport::ReadHostFile(entry.path());
    return files;
  }

  static std::string Doubled(const std::string& path) {
    std::string doubled;
    for (char c : path) doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return doubled;
  }
};

TEST_F(CheckProgramTest, CompilesAfterAnyStart) {
  ASSERT_TRUE(RunScript(kFiledOnce));
  ProgramOutcome compiled = Run({"compile", kCounter});
  EXPECT_EQ(compiled.status, 0);
  EXPECT_EQ(compiled.out, kCounterCompiled);
  EXPECT_EQ(compiled.err, Lines{});
  EXPECT_NE(testsupport::ReadHostFile(c_ / "counter.csc").find("include <wpobject.sc>"),
            std::string::npos);

  // From the menu, right after a start: the compiler's session, no message.
  std::filesystem::remove(c_ / "counter.csc");
  const std::filesystem::path script = base_ / "menu.script";
  ASSERT_TRUE(testsupport::WriteHostFile(script, std::string("choose ") + kCounter + " 1\n"));
  ProgramOutcome chosen = Run({"run", script.string()});
  EXPECT_EQ(chosen.status, 0);
  ASSERT_EQ(chosen.out.size(), 1u);
  EXPECT_EQ(chosen.out[0].rfind("session \"\\\\os2\\\\cmd.exe\"", 0), 0u) << chosen.out[0];
  EXPECT_NE(testsupport::ReadHostFile(c_ / "counter.csc").find("include <wpobject.sc>"),
            std::string::npos);
}

TEST_F(CheckProgramTest, CheckFindsWhatBreaksTheReleasedClass) {
  std::string counter = Import("", kCounterOidl);
  EXPECT_EQ(Run({"check", counter}).status, 0);
  ProgramOutcome compiled = Run({"compile", counter});
  ASSERT_EQ(compiled.status, 0);
  const std::string releasedFile = testsupport::ReadHostFile(c_ / "counter.csc");

  // Each variant compiles to c:\counter.csc too, so a compile of it checks against that file.
  const std::string kPage = ": Release Order Section Page 1: ";
  struct Case {
    const char* folder;
    std::string names;
    std::string fragment;  // of the error it gives
  } cases[] = {
      {"Reordered", "count, Increment, Reset",
       "\"count\" moved from entry 2 of c:\\counter.csc to entry 1"},
      {"Shortened", "Increment",
       "\"count\" was entry 2 of the release order of c:\\counter.csc and is no longer in it"},
      {"Extended", "Increment, Reset, count",
       "\"Reset\" is added as entry 2 of the release order, before entries of c:\\counter.csc"},
  };
  for (const Case& c : cases) {
    std::string path = Import(c.folder, CounterReleasing(c.names));
    ProgramOutcome checked = Run({"check", path});
    EXPECT_EQ(checked.status, 1) << c.folder;
    bool found = false;
    for (const std::string& line : checked.out)
      found = found || (line.rfind(path + kPage, 0) == 0 && line.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << c.folder << ": " << ::testing::PrintToString(checked.out);

    // Against the file given, the same.
    ProgramOutcome against = Run({"check", path, "--against", Released().string()});
    EXPECT_EQ(against.status, 1) << c.folder;

    ProgramOutcome refused = Run({"compile", path});
    EXPECT_EQ(refused.status, 1) << c.folder;
    EXPECT_EQ(refused.out, Lines{}) << c.folder;
    ASSERT_FALSE(refused.err.empty());
    EXPECT_EQ(Lines(refused.err.begin(), refused.err.end() - 1), checked.out) << c.folder;
    EXPECT_EQ(refused.err.back(), "classwright: " + path +
                                      ": not compiled: the check found errors (--no-check "
                                      "compiles it all the same)");
    EXPECT_EQ(testsupport::ReadHostFile(c_ / "counter.csc"), releasedFile) << c.folder;
  }
  ProgramOutcome forced = Run({"compile", "--no-check", "C:\\DESKTOP\\Reordered\\WPObject\\Counter"});
  EXPECT_EQ(forced.status, 0);
  EXPECT_EQ(forced.out, kCounterCompiled);
  EXPECT_NE(testsupport::ReadHostFile(c_ / "counter.csc").find("release order: count, Increment, Reset;"),
            std::string::npos);
}

TEST_F(CheckProgramTest, OidlPrintsWhatTheCompileWrites) {
  std::string counter = Import("", kCounterOidl);
  ProgramOutcome printed = Run({"oidl", counter});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.err, Lines{});
  EXPECT_FALSE(std::filesystem::exists(c_ / "counter.csc"));
  ASSERT_EQ(Run({"compile", counter}).status, 0);
  EXPECT_EQ(printed.outBytes, testsupport::ReadHostFile(c_ / "counter.csc"));
  EXPECT_NE(printed.outBytes.find("\r\nclass:Counter,\r\n"), std::string::npos);

  ASSERT_TRUE(RunScript("create ClassNotebook \"Unfinished\" in C:\\DESKTOP\n"));
  ProgramOutcome failed = Run({"oidl", "C:\\DESKTOP\\Unfinished"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.outBytes, "");
  EXPECT_EQ(failed.err, Lines{"Compilation error. Unable to invoke the SOM compiler. Check that "
                              "an OIDL filename has been entered on the first page of the "
                              "settings notebook."});
}

TEST_F(CheckProgramTest, IdlWritesTheFileBesideTheOidlFileOrWhereItIsTold) {
  std::string counter = Import("", kCounterOidl);
  ProgramOutcome beside = Run({"idl", counter});
  EXPECT_EQ(beside.status, 0);
  EXPECT_EQ(beside.out, Lines{"written \"c:\\\\counter.idl\""});
  EXPECT_EQ(beside.err, Lines{});
  EXPECT_EQ(testsupport::ReadHostFile(c_ / "counter.idl"), kCounterIdl);

  // "-" prints the file and writes nothing.
  const std::map<std::string, std::string> before = Drive();
  ProgramOutcome printed = Run({"idl", counter, "--output", "-"});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.outBytes, kCounterIdl);
  EXPECT_EQ(printed.err, Lines{});
  EXPECT_EQ(Drive(), before);

  // A host directory on the drive, every notebook of a tree, each once; a passthru that IDL
  // has no target for is a warning with the notebook's path.
  std::string tally =
      Import("Tally", Replaced(kCounterOidl, "passthru: C.H, before;", "passthru: C.C, before;"));
  std::filesystem::create_directories(c_ / "OUT");
  ProgramOutcome all =
      Run({"idl", "--all", "C:\\DESKTOP", counter, "--output", (c_ / "OUT").string()});
  EXPECT_EQ(all.status, 0);
  const std::string written = "written \"C:\\\\OUT\\\\counter.idl\"";
  EXPECT_EQ(all.out, (Lines{written, written}));
  EXPECT_EQ(all.err, Lines{tally + ": warning: the *.C passthru has no IDL target; it is left out"});
  // The tree's Tally came after the Counter named first, which the tree gave again.
  EXPECT_EQ(testsupport::ReadHostFile(c_ / "OUT" / "counter.idl").find("passthru"),
            std::string::npos);

  // A notebook without a class name or a file name: errors, exit status 1, nothing written.
  ASSERT_TRUE(RunScript("create ClassNotebook \"Unfinished\" in C:\\DESKTOP\n"));
  ProgramOutcome unfinished = Run({"idl", "C:\\DESKTOP\\Unfinished"});
  EXPECT_EQ(unfinished.status, 1);
  EXPECT_EQ(unfinished.out, Lines{});
  const std::string unfinishedPath = "C:\\DESKTOP\\Unfinished: ";
  EXPECT_EQ(unfinished.err,
            (Lines{unfinishedPath + "error: no parent class file is specified in the Include Section",
                   unfinishedPath + "error: no class name is specified in the Class Section",
                   unfinishedPath + "warning: the class has no file stem and page 1 no OIDL file "
                                    "name, so no dllname is written",
                   unfinishedPath + "error: the IDL file has no name: give the class a file stem "
                                    "on Class Section page 1 or an OIDL file name on page 1"}));
}

TEST_F(CheckProgramTest, BadInputWritesNothing) {
  std::string counter = Import("", kCounterOidl);
  ASSERT_TRUE(testsupport::WriteHostFile(base_ / "bad.csc", "class: Counter\nparent: ;\n"));
  const std::map<std::string, std::string> before = Drive();
  const std::string bad = (base_ / "bad.csc").string();
  const std::string missing = (base_ / "missing.csc").string();
  struct Case {
    Lines arguments;
    int status;
    Lines err;  // the first line, when one is expected
  } cases[] = {
      {{"check"}, 2, {"classwright: check: name a class notebook, or a folder tree with --all"}},
      {{"check", "C:\\DESKTOP\\Nothing", counter}, 2,
       {"classwright: C:\\DESKTOP\\Nothing: no such object"}},
      {{"check", "C:\\DESKTOP"}, 2, {"classwright: C:\\DESKTOP: not a class notebook"}},
      {{"check", "--all", "C:\\NOPE"}, 2, {"classwright: C:\\NOPE: no such object"}},
      {{"check", counter, "--against", missing}, 1,
       {missing + ": the file cannot be opened: No such file or directory"}},
      {{"check", counter, "--against", bad}, 1, {}},
      {{"check", counter}, 0, {}},
      {{"check", "--all", "C:\\DESKTOP"}, 0, {}},
      {{"check", counter, "--against", Released().string()}, 0, {}},
      {{"oidl", "C:\\DESKTOP\\Nothing"}, 2, {"classwright: C:\\DESKTOP\\Nothing: no such object"}},
      {{"oidl", counter}, 0, {}},
      {{"idl"}, 2, {"classwright: idl: name a class notebook, or a folder tree with --all"}},
      {{"idl", "C:\\DESKTOP\\Nothing", counter}, 2,
       {"classwright: C:\\DESKTOP\\Nothing: no such object"}},
      {{"idl", "--all", "C:\\NOPE"}, 2, {"classwright: C:\\NOPE: no such object"}},
      {{"idl", counter, "--output", "/"}, 2, {"classwright: idl: / lies on no drive (error 3)"}},
      {{"idl", counter, "--output", "D:\\OUT"}, 1, {}},
  };
  for (const Case& c : cases) {
    ProgramOutcome outcome = Run(c.arguments);
    std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << what;
    if (!c.err.empty()) {
      ASSERT_FALSE(outcome.err.empty()) << what;
      EXPECT_EQ(outcome.err[0], c.err[0]) << what;
    }
    if (c.arguments[0] != "oidl") {
      EXPECT_EQ(outcome.out, Lines{}) << what;
    }
  }
  // The invalid file is told with the reader's lines.
  ProgramOutcome invalid = Run({"check", counter, "--against", bad});
  ASSERT_FALSE(invalid.err.empty());
  for (const std::string& line : invalid.err) EXPECT_EQ(line.rfind(bad + ":", 0), 0u) << line;
  EXPECT_EQ(Drive(), before);
}

}  // namespace

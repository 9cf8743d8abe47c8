// The import of IDL beside the IDL writer, both ways round, on the writer's table of classes
// within IDL's reach and on random ones (random_class.h, fixed seeds): a notebook's IDL file
// imported gives a notebook whose OIDL file is the original's byte for byte, and which writes
// the same IDL file again.
#include "quillery/generate/makeidl.h"
#include "quillery/generate/makeoidl.h"
#include "tests/quillery/generate/idl_classes.h"
#include "tests/quillery/import/random_class.h"

namespace {

constexpr unsigned kSeeds = 24;

class IdlRoundTripTest : public ImportTest {
 protected:
  // The notebook's OIDL file (page 1 names it) and IDL file, its IDL file imported, and the
  // imported notebook's files beside them (page 1 of an import names the IDL file's stem with
  // ".csc"); the imported notebook is deleted again.
  void RoundTrip(TestNotebook* original, const std::string& oidlFile) {
    ASSERT_TRUE(makeoidl(original));
    std::string oidl = ReadHost(Host(oidlFile));
    std::filesystem::remove(Host(oidlFile));
    IdlExport exported = makeidl(original);
    ASSERT_TRUE(exported.written);
    EXPECT_EQ(IdlLines(exported), std::vector<std::string>{});
    std::string idlHost;
    ASSERT_EQ(DosPathToHost(exported.path.c_str(), &idlHost), NO_ERROR);
    std::string idl = ReadHost(idlHost);

    ImportProblems problems;
    WPObject* imported = Import(exported.path, WPObjectFolder(), &problems);
    ASSERT_NE(imported, nullptr) << testing::PrintToString(ProblemLines(problems)) << idl;
    EXPECT_EQ(ProblemLines(problems), std::vector<std::string>{}) << idl;
    std::filesystem::remove(idlHost);
    std::string importedOidl = idlHost.substr(0, idlHost.size() - 4) + ".csc";
    EXPECT_TRUE(makeoidl(imported));
    EXPECT_EQ(ReadHost(importedOidl), oidl) << idl;
    EXPECT_TRUE(makeidl(imported).written);
    EXPECT_EQ(ReadHost(idlHost), idl);
    EXPECT_EQ(Journal(), std::vector<std::string>{});
    std::filesystem::remove(importedOidl);
    std::filesystem::remove(idlHost);

    const ClassNotebookData& data = Data(imported);
    DeletePageSet(std::string(DataText(data.notebookDirectory)),
                  std::string(DataText(data.notebookId)));
    imported->wpDelete(0);
  }

  static std::vector<std::string> IdlLines(const IdlExport& exported) {
    std::vector<std::string> lines;
    for (const IdlProblem& problem : exported.problems)
      lines.push_back(IdlProblemLine("f.idl", problem));
    return lines;
  }
};

TEST_F(IdlRoundTripTest, ANotebooksIdlFileImportedWritesItsOidlAndIdlAgain) {
  for (const GoldenClass& golden : kIdlGoldens) {
    SCOPED_TRACE(golden.name);
    TestNotebook* original = Counter();
    ASSERT_NE(original, nullptr);
    if (golden.change) golden.change(original);
    ClosePages(original);
    IdlExport exported = makeidl(original);
    ASSERT_EQ(exported.path, "c:\\counter.idl");  // page 1's output directory as typed
    ASSERT_EQ(ReadHost(Host("counter.idl")), golden.text);
    RoundTrip(original, "counter.csc");
    if (HasFailure()) break;
  }
}

TEST_F(IdlRoundTripTest, RandomClassesWithinIdlsReachGoThroughItUnchanged) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestNotebook* original = InWPObject();
    ASSERT_NE(original, nullptr);
    RandomClass(seed, RandomReach::OidlAndIdl).fill(original);
    ClosePages(original);
    RoundTrip(original, "random.csc");
    if (HasFailure()) break;
  }
}

}  // namespace

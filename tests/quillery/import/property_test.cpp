// Random classes within the pages' limits (random_class.h), both ways round: each notebook's OIDL
// file imported gives its page files again, and the imported notebook writes the same file. The
// seeds are fixed, so a failure names the seed that shows it.
#include "quillery/generate/makeoidl.h"
#include "tests/quillery/import/random_class.h"

namespace {

constexpr unsigned kSeeds = 24;

const int kClassPages[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

using PropertyTest = ImportTest;

TEST_F(PropertyTest, RandomClassesGoThroughTheirFileUnchanged) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestNotebook* original = InWPObject();
    ASSERT_NE(original, nullptr);
    RandomClass(seed).fill(original);
    ClosePages(original);
    ASSERT_TRUE(makeoidl(original));
    std::string file = ReadHost(Host("random.csc"));

    ImportProblems problems;
    WPObject* imported = Import("C:\\random.csc", WPObjectFolder(), &problems);
    ASSERT_NE(imported, nullptr) << testing::PrintToString(ProblemLines(problems));
    EXPECT_EQ(ProblemLines(problems), std::vector<std::string>{});
    for (int page : kClassPages)
      EXPECT_EQ(PageText(imported, page), PageText(original, page)) << "page " << page;
    EXPECT_EQ(DataText(Data(imported).classPrefix), DataText(original->data.classPrefix));
    EXPECT_TRUE(makeoidl(imported));
    EXPECT_EQ(ReadHost(Host("random.csc")), file);

    const ClassNotebookData& data = Data(imported);
    DeletePageSet(std::string(DataText(data.notebookDirectory)),
                  std::string(DataText(data.notebookId)));
    imported->wpDelete(0);
    if (HasFailure()) break;
  }
  EXPECT_EQ(Journal(), std::vector<std::string>{});
}

}  // namespace

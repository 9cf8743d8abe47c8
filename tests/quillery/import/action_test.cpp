// What the import does when the file's names do not fit the notebook as they stand, and when
// the disk takes no page file: the notebook leaves nothing of itself behind.
#include <cstdio>

#include "tests/quillery/import/import_fixture.h"

namespace {

using ImportActionTest = ImportTest;

// A file name without a period gets ".csc" as page 1 gives it to a typed name; a class name
// that no title can be (longer than 255 characters) leaves the notebook its class's title, as
// naming the class on the Class page does.
TEST_F(ImportActionTest, NamesThatThePagesCannotTakeAsTheyStand) {
  std::string name(256, 'N');
  WriteHost(Host("LONG"),
            "include <wpobject.sc>\nclass: " + name + ", local;\nparent: WPObject;\n");
  ImportProblems problems;
  WPObject* notebook = Import("C:\\LONG", WPObjectFolder(), &problems);
  ASSERT_NE(notebook, nullptr);
  std::string title = Class("ClassNotebook")->wpclsQueryTitle();
  EXPECT_EQ(ProblemLines(problems),
            (std::vector<std::string>{
                "f.csc: warning: page 1 takes the OIDL file name \"LONG\" as \"LONG.csc\", as "
                "for a typed name without a period",
                "f.csc:2: warning: the notebook keeps the title " + Quoted(title) +
                    ": the class name is no title (A name cannot be longer than 255 "
                    "characters.)"}));
  EXPECT_EQ(notebook->wpQueryTitle(), title);
  EXPECT_EQ(PageText(notebook, 1), Dos("c:\\\n1\n0\nc:\\\nc:\\\nLONG.csc\n32767\n32767\n"));
  EXPECT_EQ(PageText(notebook, 5).substr(0, 256), name);
}

TEST_F(ImportActionTest, APageThatCannotBeWrittenLeavesNothingBehind) {
  WPFolder* folder = WPObjectFolder();
  ASSERT_NE(folder, nullptr);
  WriteHost(Host("counter.csc"), Dos(kCounterOidl));
  std::vector<std::string> drive = HostNames(c_);
  std::vector<WPObject*> filed = shell_->contents(folder, true);

  // Room for the first pages, not for all of them.
  DosSimulateDiskFull(300);
  ImportProblems problems;
  EXPECT_EQ(Import("C:\\counter.csc", folder, &problems), nullptr);
  DosSimulateDiskFull(-1);
  ASSERT_EQ(problems.all().size(), 1u);
  const std::string& text = problems.all()[0].text;
  int page = 0;
  std::sscanf(text.c_str(), "page %d", &page);
  EXPECT_GT(page, 1) << text;
  EXPECT_EQ(text, "page " + std::to_string(page) + " of the notebook cannot be written");
  EXPECT_EQ(HostNames(c_), drive);
  EXPECT_EQ(shell_->contents(folder, true), filed);
}

}  // namespace

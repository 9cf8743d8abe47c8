// The example class Counter entered through the pages of a new notebook filed in a folder
// titled WPObject, and compiled from the notebook's menu: the OIDL file is the one the OIDL
// writer's example gives, byte for byte.
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

using CounterTest = PageTest;

TEST_F(CounterTest, CompiledFromTheMenuWhileTheNotebookIsOpen) {
  WPObject* notebook = NewNotebook({"WPObject"});
  EnterCounter(notebook);
  Journal();
  // The compile takes the values just typed from the open pages.
  notebook->wpMenuItemSelected(NULLHANDLE, 1);
  EXPECT_EQ(ReadDosFile("C:\\counter.csc"), Dos(kCounterOidl));
  // No SC.EXE in C:\: the compile stops after the OIDL file, with its message.
  std::vector<std::string> boxes = Journal("message");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\"Compilation error.\""), std::string::npos) << boxes[0];
  Close();
  EXPECT_STREQ(notebook->wpQueryTitle(), "Counter");
}

TEST_F(CounterTest, CompiledFromThePageFilesAfterAReopen) {
  WPObject* notebook = NewNotebook({"WPObject"});
  EnterCounter(notebook);
  Close();
  Restart();
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Counter");
  ASSERT_NE(again, nullptr);
  again->wpMenuItemSelected(NULLHANDLE, 1);
  EXPECT_EQ(ReadDosFile("C:\\counter.csc"), Dos(kCounterOidl));
}

}  // namespace

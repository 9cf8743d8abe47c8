// The example class Counter entered through the pages of a new notebook filed in a folder
// titled WPObject, and compiled from the notebook's menu: the OIDL file is the one the OIDL
// writer's example gives, byte for byte.
#include <algorithm>

#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

class CounterTest : public PageTest {
 protected:
  // The text with CR LF line ends, as the OIDL writer writes it.
  static std::string Dos(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }
  LONG IndexOf(USHORT list, const std::string& text) {
    std::vector<std::string> items = Items(list);
    auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? LIT_NONE : static_cast<LONG>(found - items.begin());
  }
  void EnterCounter(WPObject* notebook) {
    Open(notebook, 1);
    ASSERT_EQ(TypeAndLeave(17, "counter"), Result::Done);  // OIDL file name: counter.csc
    Turn(4);
    ASSERT_EQ(TypeAndLeave(73, "wpobject.sc"), Result::Done);
    Turn(5);
    ASSERT_EQ(TypeAndLeave(108, "Counter"), Result::Done);  // proposes the stems "counter"
    ASSERT_EQ(TypeAndLeave(105, ""), Result::Done);         // no external stem
    ASSERT_EQ(Click(113), Result::Done);                    // function prefix
    ASSERT_EQ(TypeAndLeave(115, "cnt_"), Result::Done);
    Turn(6);
    ASSERT_EQ(TypeAndLeave(203, "1"), Result::Done);
    ASSERT_EQ(TypeAndLeave(204, "1"), Result::Done);
    ASSERT_EQ(Click(207), Result::Done);  // local
    Turn(7);
    ASSERT_EQ(TypeAndLeave(252, "A counter."), Result::Done);
    Turn(11);
    ASSERT_EQ(TypeAndLeave(604, "#include <os2.h>"), Result::Done);
    Turn(18);
    ASSERT_EQ(Type(703, "int count"), Result::Done);
    ASSERT_EQ(Click(704), Result::Done);  // private
    ASSERT_EQ(Click(716), Result::Done);  // Add
    Turn(19);
    ASSERT_EQ(Type(803, "void Increment"), Result::Done);
    ASSERT_EQ(Click(818), Result::Done);  // Add: public, method, offset
    Turn(20);
    LONG known = IndexOf(855, "wpInitData");
    ASSERT_NE(known, LIT_NONE);
    ASSERT_EQ(Select(855, known), Result::Done);  // its flags and description from WPOBJECT.MTH
    EXPECT_FALSE(Text(857).empty());
    ASSERT_EQ(TypeAndLeave(857, ""), Result::Done);  // no description comment
    ASSERT_EQ(Click(861), Result::Done);
    Turn(8);
    ASSERT_EQ(Select(304, IndexOf(304, "Increment")), Result::Done);
    ASSERT_EQ(Click(306), Result::Done);
    ASSERT_EQ(Select(305, IndexOf(305, "count")), Result::Done);
    ASSERT_EQ(Click(306), Result::Done);
    EXPECT_EQ(Items(312), (std::vector<std::string>{"(Method) Increment", "(Data) count"}));
  }
};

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

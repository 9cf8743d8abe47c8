// The notebook's instance data: found through the class data token, created cleared, text
// fields cut to their widths.
#include <cstddef>
#include <cstring>

#include "tests/quillery/notebook_fixture.h"

namespace {

// One test checks a live notebook's record as creation leaves it; the other fills a bare record
// with a pattern to see exactly which bytes the text setter writes.
class NotebookDataTest : public NotebookTest {};

TEST_F(NotebookDataTest, NewObjectHasEmptyFieldsAndEmptySlots) {
  TestNotebook* notebook = Notebook(shell_->desktop(), "Fresh");
  ClassNotebookData* data = ClassNotebookGetData(notebook);
  // Stops the test here on a mismatch, since every later check reads through this pointer.
  ASSERT_EQ(data, &notebook->data);
  EXPECT_STREQ(data->classPrefix, "");
  EXPECT_STREQ(data->parentClassName, "");
  EXPECT_STREQ(data->ownMethodListFile, "");
  EXPECT_STREQ(data->ancestorChain[0], "");
  // Views the slots struct as a plain pointer array, which holds only while it consists of
  // kRecordSlots object pointers and nothing else.
  const void* const* slots = reinterpret_cast<const void* const*>(&data->slots);
  for (int slot = 0; slot < kRecordSlots; ++slot) EXPECT_EQ(slots[slot], nullptr) << slot;
  EXPECT_EQ(data->parentMethodList, nullptr);
}

TEST(NotebookDataFields, TextsAreCutToTheirWidthLessOne) {
  ClassNotebookData data{};
  // A non-zero fill makes any stray write visible, even a terminating zero.
  std::memset(&data, 0x5A, sizeof data);
  std::string longer(300, 'L');
  SetDataText(data.ownMethodListFile, longer);
  SetDataText(data.parentClassName, longer);
  // Twenty characters into 13 bytes: twelve stay plus the terminator, so the extension is lost
  // too.
  SetDataText(data.ancestorChain[3], "ABCDEFGHIJKLMNOP.MTH");
  SetDataText(data.notebookId, "0471899999");
  EXPECT_EQ(DataText(data.ownMethodListFile), std::string(12, 'L'));
  EXPECT_EQ(DataText(data.parentClassName), std::string(255, 'L'));
  EXPECT_EQ(DataText(data.ancestorChain[3]), "ABCDEFGHIJKL");
  EXPECT_EQ(DataText(data.notebookId), "0471899");
  // The neighbours keep every byte.
  auto untouched = [](const void* field, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(field);
    for (std::size_t i = 0; i < size; ++i)
      if (bytes[i] != 0x5A) return false;
    return true;
  };
  EXPECT_TRUE(untouched(&data.somVersionFlag, sizeof data.somVersionFlag));
  // Rows 2 and 4 border the written row 3, so an overrun or underrun shows here.
  EXPECT_TRUE(untouched(data.ancestorChain[2], 13));
  EXPECT_TRUE(untouched(data.ancestorChain[4], 13));
  EXPECT_TRUE(untouched(data.notebookDirectory, sizeof data.notebookDirectory));
  EXPECT_TRUE(untouched(data.methodListDirectory, sizeof data.methodListDirectory));
}

}  // namespace
